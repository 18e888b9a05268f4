/*
 * Builds UI elements in code, one game object at a time. The AddRect and AddStretch helpers create
 * a placed rect under a parent, and AddImage or AddText then attaches a graphic to that rect's
 * object. Art picks the sprite and tint to hand to AddImage, and PlayEffect passes a sound name on
 * to SoundManager.
 */
#include "game/frame/UiKit.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/frame/SoundManager.hpp"

namespace UiKit {

dv::RectTransform* AddRect(dv::Transform& parent, std::string_view name) {
    dv::GameObject* go = parent.gameObject().scene().CreateGameObject<dv::RectTransform>(name, &parent);
    // The cast holds because the object was created with a RectTransform as its transform.
    return static_cast<dv::RectTransform*>(&go->transform());
}

dv::RectTransform* AddRect(dv::Transform& parent, std::string_view name, dv::Vec2 anchor, dv::Vec2 pivot,
                           dv::Vec2 position, dv::Vec2 size) {
    dv::RectTransform* rect = AddRect(parent, name);
    // The anchor serves as both minimum and maximum, so the rect hangs from one point and does not
    // stretch with its parent.
    rect->Set(anchor, anchor, pivot, position, size);
    return rect;
}

dv::RectTransform* AddStretch(dv::Transform& parent, std::string_view name, dv::Vec2 insetMin,
                              dv::Vec2 insetMax) {
    dv::RectTransform* rect = AddRect(parent, name);
    rect->Stretch();
    rect->setOffsetMin(insetMin);
    // Offsets point right and up, so an inset from the top right corner is negative: insetMax {10,
    // 20} gives the offset {-10, -20}.
    rect->setOffsetMax({-insetMax.x, -insetMax.y});
    return rect;
}

dv::Image* AddImage(dv::RectTransform& rect, const dv::Sprite* sprite, dv::Color tint, bool catchesTouches) {
    auto* image = rect.gameObject().AddComponent<dv::Image>();
    image->sprite = sprite;
    image->setColor(tint);
    image->raycastTarget = catchesTouches;
    if (sprite && sprite->sliced()) image->type = dv::Image::Type::Sliced;
    return image;
}

dv::Text* AddText(dv::RectTransform& rect, std::string text, float size, dv::Color color,
                  dv::TextAnchor alignment) {
    auto* label = rect.gameObject().AddComponent<dv::Text>();
    label->setText(std::move(text));
    label->fontSize = size;
    label->setColor(color);
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

void Outline(dv::Text& label, float width) {
    label.outline = true;
    label.outlineWidth = width;
    label.outlineColor = kDeep;
}

Look Art(std::string_view name, std::string_view fallback, dv::Color fallbackTint) {
    // White leaves the painted sprite's own colours as they are; fallbackTint applies only to the
    // fallback shape.
    if (dv::SpriteAtlas::Has(name)) return {dv::SpriteAtlas::Get(name), dv::Color::White()};
    return {dv::SpriteAtlas::Get(fallback), fallbackTint};
}

void PlayEffect(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(name);
}

}  // namespace UiKit
