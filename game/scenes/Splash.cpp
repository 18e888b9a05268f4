#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/home/OverlayTemplates.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/services/CtrSplash.hpp"

using namespace SceneKit;

void BuildSplash(dv::Scene& scene) {
    AddMainCamera(scene);
    auto* splash = scene.CreateGameObject("CtrSplash")->AddComponent<CtrSplash>();

    dv::RectTransform* canvas = AddCanvas(scene);
    dv::RectTransform* mark = AddRect(*canvas, "Splash", kCentre, {0, 0}, {0, 0});
    mark->Stretch();
    splash->splash = mark->gameObject().AddComponent<dv::CanvasGroup>();

    dv::RectTransform* logo = AddRect(*mark, "Logo", kCentre, {0, 180}, {300, 300});
    auto* ring = logo->gameObject().AddComponent<dv::Image>();
    ring->sprite = dv::SpriteAtlas::Get("ring");
    ring->setColor(kMint);
    dv::RectTransform* core = AddRect(*logo, "Core", kCentre, {0, 0}, {170, 170});
    auto* disc = core->gameObject().AddComponent<dv::Image>();
    disc->sprite = dv::SpriteAtlas::Get("circle");
    disc->setColor(kGold);

    AddLabel(*mark, "Studio", "Dragon Volley", 110, {0, -80}, {1000, 150});
    AddLabel(*mark, "Tagline", "a little dragon studio", 46, {0, -190}, {1000, 80}, kTextOnDark);

    // Every load starts by closing the cover, and the first load is the splash's own: the cover is
    // placed here, and survives the loads from then on.
    if (dv::PrefabRef cover = dv::Resources::Load(kLoadingAnimationTemplate)) dv::Instantiate(*cover);
}
