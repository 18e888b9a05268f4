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

    // The studio's mark, not the game's: the game's wordmark first shows on the cover that leads to
    // the title, and stays from there to home.
    dv::RectTransform* canvas = AddCanvas(scene);
    dv::RectTransform* mark = AddRect(*canvas, "Splash", kCentre, {0, 0}, {0, 0});
    mark->Stretch();
    splash->splash = mark->gameObject().AddComponent<dv::CanvasGroup>();

    dv::RectTransform* emblem = AddRect(*mark, "Emblem", kCentre, {0, 170}, {360, 360});
    auto* ring = emblem->gameObject().AddComponent<dv::Image>();
    ring->sprite = dv::SpriteAtlas::Get("ring");
    ring->setColor(kMint);
    ring->raycastTarget = false;
    dv::RectTransform* face = AddRect(*emblem, "Dragon", kCentre, {0, -6}, {260, 260});
    auto* dragon = face->gameObject().AddComponent<dv::Image>();
    dragon->sprite =
        dv::SpriteAtlas::Has("dragon_0") ? dv::SpriteAtlas::Get("dragon_0") : dv::SpriteAtlas::Get("circle");
    dragon->preserveAspect = true;
    dragon->raycastTarget = false;

    AddLabel(*mark, "Studio", "little dragon", 96, {0, -90}, {1000, 130});
    AddLabel(*mark, "Tagline", "S T U D I O", 44, {0, -185}, {1000, 70}, kTextOnDark);

    // Every load starts by closing the cover, and the first load is the splash's own: the cover is
    // placed here, and survives the loads from then on.
    if (dv::PrefabRef cover = dv::Resources::Load(kLoadingAnimationTemplate)) dv::Instantiate(*cover);
}
