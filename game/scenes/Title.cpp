#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/frame/Data.hpp"
#include "game/home/LoadingAnim.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/services/CtrTitle.hpp"

using namespace SceneKit;

void BuildTitle(dv::Scene& scene) {
    AddMainCamera(scene);
    auto* title = scene.CreateGameObject("CtrTitle")->AddComponent<CtrTitle>();

    dv::RectTransform* canvas = AddCanvas(scene);
    AddTitleCard(*canvas, "Dragon Volley", "Version " + Data::version);

    dv::RectTransform* spinner = AddRect(*canvas, "Loading", kBottom, {0, 420}, {160, 160});
    auto* group = spinner->gameObject().AddComponent<dv::CanvasGroup>();
    group->setAlpha(0);
    dv::RectTransform* icon = AddRect(*spinner, "Icon", kCentre, {0, 0}, {140, 140});
    auto* arc = icon->gameObject().AddComponent<dv::Image>();
    arc->sprite = dv::SpriteAtlas::Get("ring");
    arc->type = dv::Image::Type::Filled;
    arc->fillMethod = dv::Image::FillMethod::Radial360;
    arc->setFillAmount(0.75f);
    arc->setColor(kMint);
    arc->raycastTarget = false;

    auto* loadingAnim = spinner->gameObject().AddComponent<LoadingAnim>();
    loadingAnim->canvasGroupLoading = group;
    loadingAnim->loading = icon;
    title->loadingAnim = loadingAnim;
}
