/*
 * Adds earned coins, gems and books to the stored totals and shows the flight of their icons to
 * the currency bar. Each grant changes GameData first and then hands the amount to the emitter of
 * its kind, which calls UpdateTargets back before it aims. LateUpdate registers DrawIcons once as
 * an overlay pass, and OnDestroy removes it through the id kept in overlayPass_.
 */
#include "game/home/GetItem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/frame/GameData.hpp"
#include "game/home/GetItemObject.hpp"

namespace {

void Follow(const dv::Ref<dv::Transform>& target, const dv::Ref<dv::RectTransform>& icon,
            const dv::Camera& camera) {
    // A missing target or icon skips just that kind; the others still move.
    if (!target || !icon) return;
    // The icon's rect on the canvas is taken as screen pixels, which the camera turns into a world
    // point.
    const dv::Vec2 screen = icon->worldRect().center();
    target->setPosition(camera.ScreenToWorldPoint(screen));
}

}  // namespace

void GetItem::GetCoin(int value, float x, float y) {
    GameData::Coin += value;
    if (_itemCoin) _itemCoin->GetItem(value, x, y);
}

void GetItem::GetGem(int value, float x, float y) {
    GameData::Gem += value;
    if (_itemGem) _itemGem->GetItem(value, x, y);
}

void GetItem::GetBook(int value, float x, float y) {
    GameData::Book += value;
    if (_itemBook) _itemBook->GetItem(value, x, y);
}

void GetItem::UpdateTargets() {
    const dv::Camera* camera = dv::Camera::main();
    if (!camera) return;
    // Lays the canvases out now, as the icon rects read below could otherwise still be those of an
    // earlier layout.
    dv::CanvasSystem::ForceUpdateCanvases();
    Follow(posCoin, barCoin, *camera);
    Follow(posGem, barGem, *camera);
    Follow(posBook, barBook, *camera);
}

void GetItem::LateUpdate() {
    // The icons' renderers stay disabled so the world pass, which runs under the canvases, skips them;
    // this pass, added after the canvas pass, draws them on top instead.
    if (overlayPass_ != 0 || !dv::Engine::exists()) return;
    auto* render = dv::Engine::get().system<dv::RenderSystem>();
    if (!render) return;
    dv::CanvasSystem::install(dv::Engine::get());
    // The pass holds a reference it tests on each call, not a bare this.
    dv::Ref<GetItem> self(this);
    overlayPass_ = render->AddOverlayPass([self] {
        if (self) self->DrawIcons();
    });
}

void GetItem::OnDestroy() {
    if (overlayPass_ == 0 || !dv::Engine::exists()) return;
    if (auto* render = dv::Engine::get().system<dv::RenderSystem>()) render->RemoveOverlayPass(overlayPass_);
    overlayPass_ = 0;
}

void GetItem::DrawIcons() {
    const dv::Camera* camera = dv::Camera::main();
    if (!camera || !gameObject().activeInHierarchy()) return;
    const dv::WorldView view = camera->viewFor(dv::Graphics::width(), dv::Graphics::height());
    // Also keeps the division by pixelsPerUnit below from dividing by zero.
    if (view.pixelsPerUnit <= 0) return;
    // Every scene has a camera of its own size: the icons are sized on screen, like the bar's icons
    // they fly into, not in world units.
    const float iconPixels = barCoin ? barCoin->worldRect().height * kIconToBarIcon : kFallbackIconPixels;
    for (const dv::Ref<GetItemObject>& emitter : {_itemCoin, _itemGem, _itemBook}) {
        if (!emitter || !emitter->gameObject().activeInHierarchy()) continue;
        for (dv::Transform* icon : emitter->transform().children()) {
            if (!icon->gameObject().activeInHierarchy()) continue;
            for (dv::SpriteRenderer* sprite :
                 icon->gameObject().GetComponentsInChildren<dv::SpriteRenderer>()) {
                // The sprite on the icon's own object is the halo, the ones on its children are
                // the picture. With a bar icon 100 high and 40 pixels per unit, the picture is 100
                // * 0.8 / 40 = 2 units wide and the halo 3.4.
                const float factor = &sprite->gameObject() == &icon->gameObject() ? kHaloToIcon : 1.0f;
                const float side = iconPixels * factor / view.pixelsPerUnit;
                sprite->size = dv::Vec2{side, side};
                sprite->Render(view);
            }
        }
    }
}
