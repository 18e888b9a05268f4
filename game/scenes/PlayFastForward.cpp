#include "game/scenes/PlayFastForward.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/art/Palette.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/play/FastForward.hpp"

namespace {

// The return-ball button's centre is 130 units in from the right edge and 190 up, 170 across; this
// one stands to its left on the same line, a little smaller, so the two read as a pair.
constexpr dv::Vec2 kBottomRight{1, 0};
constexpr dv::Vec2 kCentre{0.5f, 0.5f};
constexpr dv::Vec2 kPosition{-330, 190};
constexpr float kSize = 140;

const dv::Sprite* Art(const char* name, const char* fallback) {
    return dv::SpriteAtlas::Has(name) ? dv::SpriteAtlas::Get(name) : dv::SpriteAtlas::Get(fallback);
}

}  // namespace

FastForward* BuildFastForward(dv::Scene& scene, dv::Transform& hud) {
    auto* speed = scene.CreateGameObject("FastForward")->AddComponent<FastForward>();
    SceneRegistry::Register(*speed);

    dv::RectTransform* rect =
        UiKit::AddRect(hud, "Button FastForward", kBottomRight, kCentre, kPosition, {kSize, kSize});
    UiKit::AddImage(*rect, Art("btn_round", "circle"), palette::kGold, true);
    dv::RectTransform* labelRect = UiKit::AddRect(*rect, "Label", kCentre, kCentre, {0, 4}, {kSize, 80});
    dv::Text* label = UiKit::AddText(*labelRect, "1x", 58, dv::Color::White());
    UiKit::Outline(*label, 4);
    // Says what the button does, as the recall's caption does.
    dv::RectTransform* captionRect = UiKit::AddRect(*rect, "Caption", kCentre, kCentre, {0, -96}, {220, 44});
    dv::Text* caption = UiKit::AddText(*captionRect, "SPEED", 32, dv::Color::White());
    UiKit::Outline(*caption, 3);

    auto* button = rect->gameObject().AddComponent<ButtonBase>();
    dv::Ref<FastForward> self(speed);
    button->onClick.AddListener([self] {
        if (self) self->Click_FastForward();
    });
    speed->button = &rect->gameObject();
    speed->label = label;
    rect->gameObject().SetActive(false);
    return speed;
}
