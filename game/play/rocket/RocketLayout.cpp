/*
 * Builds the rocket's controls and the rocket template in code. MakeRocketControls creates the
 * target area with its touch columns, then the round button with its gauge and the close button,
 * and last the launch points, joining them all through one ButtonRocket. A click on a column
 * passes its index to that component, and the launch points are stored in the same order, so both
 * loops must run over def.columnX alike. BuildRoket assembles the flying object, whose motion and
 * hits are left to Roket.
 */
#include "game/play/rocket/RocketLayout.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/play/player/ButtonRocket.hpp"
#include "game/play/rocket/RocketArea.hpp"
#include "game/play/rocket/Roket.hpp"

#include <string>
#include <string_view>

namespace {

using dv::Color;
using dv::Vec2;

using UiKit::AddImage;
using UiKit::AddRect;
using UiKit::kDanger;
using UiKit::kDeep;
using UiKit::kGold;
using UiKit::kMint;
using UiKit::kPanel;
using UiKit::PlayEffect;

constexpr Color kFlame = Color::Hex(0xff9a3d);

// An unlit arrow of the target area; the sequence lights it up to RocketArea::kArrowLitAlpha.
constexpr float kArrowRestAlpha = 0.22f;
// The rocket's body, a little narrower than a column so that it never clips the next one.
constexpr Vec2 kRocketSize{0.75f, 1.5f};
// Narrower than the sprite as well: with the default launch points one unit apart, a rocket at x =
// 0.5 touches only what lies between 0.25 and 0.75.
constexpr Vec2 kRocketTrigger{0.5f, 1.3f};
constexpr int kRocketOrder = 40;

// Looks up a sprite by name and takes the fallback when the atlas lacks it. The fallback is not
// tested first, so it has to be a name the atlas can serve.
const dv::Sprite* Art(std::string_view name, std::string_view fallback = "circle") {
    return dv::SpriteAtlas::Has(name) ? dv::SpriteAtlas::Get(name) : dv::SpriteAtlas::Get(fallback);
}

// Fills the parent with the same inset at both corners. A negative inset makes the child larger
// than its parent, which the button's glow relies on.
dv::RectTransform* MakeStretch(dv::Transform& parent, std::string_view name, float inset = 0) {
    return UiKit::AddStretch(parent, name, {inset, inset}, {inset, inset});
}

// A round button's body: shadow, dark disc; the caller adds what sits on it.
dv::RectTransform* MakeRoundBody(dv::RectTransform& root, Color face) {
    dv::RectTransform* body = MakeStretch(root, "Body");
    dv::RectTransform* shadow = MakeStretch(*body, "Shadow");
    // Moving both offsets by the same amount keeps the stretched shadow at full size and slides it
    // 10 units down, so it shows below the disc.
    shadow->setOffsetMin({0, -10});
    shadow->setOffsetMax({0, -10});
    AddImage(*shadow, Art("circle"), Color(0, 0, 0, 0.35f));
    // Added after the shadow so that it covers it. The last argument makes this disc the part of
    // the body that takes touches.
    AddImage(*MakeStretch(*body, "Back"), Art("circle"), face, true);
    return body;
}

// Makes a one-shot effect that stays silent until it is played: 26 sparkles leave at once and
// shrink to nothing within 0.35 to 0.7 s. The caller keeps the pointer to start it.
dv::ParticleSystem* MakeReadyBurst(dv::Transform& world, int order) {
    dv::GameObject* fx = world.gameObject().scene().CreateGameObject("FxRocketOn", &world);
    auto* burst = fx->AddComponent<dv::ParticleSystem>();
    burst->playOnAwake = false;
    burst->looping = false;
    burst->duration = 0.6f;
    burst->bursts = {{0.0f, 26}};
    burst->shape = dv::ParticleShape::Circle;
    burst->radius = 0.25f;
    burst->startSpeed = {2.0f, 4.5f};
    burst->startLifetime = {0.35f, 0.7f};
    burst->startSize = {0.18f, 0.34f};
    burst->startColor = dv::MinMaxColor(kGold, Color::White());
    burst->sizeOverLifetimeEnabled = true;
    burst->sizeStartMultiplier = 1;
    burst->sizeEndMultiplier = 0;
    burst->sprite = Art("fx_sparkle", "particle_soft");
    burst->sortingOrder = order;
    return burst;
}

void BuildRoket(dv::GameObject& root) {
    root.setTag("Skill");
    auto* look = root.AddComponent<dv::SpriteRenderer>();
    look->sprite = Art("rocket", "rounded_rect");
    look->size = kRocketSize;
    look->sortingOrder = kRocketOrder;

    // The exhaust trails behind in the world, so the flame stays where the rocket passed.
    dv::GameObject* flame = root.scene().CreateGameObject("Flame", &root.transform());
    // Half the body's height below the centre, 0.75 units for a height of 1.5, puts the flame at
    // the tail. The half turn then points it away from the nose.
    flame->transform().setLocalPosition({0, -kRocketSize.y * 0.5f, 0});
    flame->transform().setLocalEulerZ(180);
    auto* trail = flame->AddComponent<dv::ParticleSystem>();
    trail->looping = true;
    trail->duration = 1;
    trail->rateOverTime = 150;
    trail->shape = dv::ParticleShape::Cone;
    trail->angle = 12;
    trail->radius = 0.12f;
    trail->startSpeed = {1.0f, 2.5f};
    trail->startLifetime = {0.2f, 0.35f};
    trail->startSize = {0.35f, 0.6f};
    trail->startColor = dv::MinMaxColor(kGold, kFlame);
    trail->colorOverLifetimeEnabled = true;
    // The particles turn transparent as they shrink to a fifth of their size, so the trail thins
    // out instead of ending abruptly.
    trail->colorOverLifetime = dv::Gradient::Linear(Color::White(), kDanger.withAlpha(0));
    trail->sizeOverLifetimeEnabled = true;
    trail->sizeStartMultiplier = 1;
    trail->sizeEndMultiplier = 0.2f;
    // One step below the body, so the flame is drawn behind the rocket.
    trail->sortingOrder = kRocketOrder - 1;

    auto* body = root.AddComponent<dv::Rigidbody2D>();
    // Without gravity or drag the single impulse from Roket::SetRoket is enough for the whole
    // flight, and the frozen rotation keeps the rocket pointing along its column.
    body->setGravityScale(0);
    body->setFreezeRotation(true);
    body->setDrag(0);
    auto* trigger = root.AddComponent<dv::BoxCollider2D>(kRocketTrigger);
    trigger->setIsTrigger(true);
    auto* roket = root.AddComponent<Roket>();
    roket->rb = body;
}

}  // namespace

RocketControls MakeRocketControls(dv::Transform& canvas, dv::Transform& world, const RocketLayoutDef& def) {
    RocketControls controls;

    // The target area across the field, one column per launch point.
    dv::RectTransform* areaRect = AddRect(canvas, "RocketArea");
    // The rectangle stretches with the canvas height, so its size in y is negative: the sum of
    // both insets. On a canvas 1920 high, the defaults 300 and 430 give a height of 1190 and a
    // centre 65 below the middle, which puts the edges at 300 and 1490.
    areaRect->Set({0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, (def.areaBottom - def.areaTop) * 0.5f},
                  {def.areaWidth, -(def.areaBottom + def.areaTop)});
    auto* area = areaRect->gameObject().AddComponent<RocketArea>();
    area->backImage =
        AddImage(*MakeStretch(*areaRect, "Back"), Art("rocket_target", "rounded_rect"),
                 dv::SpriteAtlas::Has("rocket_target") ? Color::White() : kMint.withAlpha(0.25f));

    const int columns = static_cast<int>(def.columnX.size());
    dv::Ref<ButtonRocket> rocketRef;
    std::vector<dv::Button*> columnButtons;
    for (int i = 0; i < columns; ++i) {
        const float from = static_cast<float>(i) / static_cast<float>(columns);
        const float to = static_cast<float>(i + 1) / static_cast<float>(columns);
        dv::RectTransform* column = AddRect(*areaRect, "Column" + std::to_string(i));
        // The anchors split the area evenly for any number of columns, and the size of -8 leaves a
        // gap between neighbours. With six columns in a width of 918, each share is 153 and each
        // touch column 145 wide.
        column->Set({from, 0}, {to, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8});
        // Invisible, but it takes the touch for its whole column.
        AddImage(*column, nullptr, Color(1, 1, 1, 0), true);
        columnButtons.push_back(column->gameObject().AddComponent<dv::Button>());
        // The first column gets no line, so dividers stand only between columns: five for six
        // columns.
        if (i > 0) {
            dv::RectTransform* line = AddRect(*areaRect, "Divider");
            line->Set({from, 0}, {from, 1}, {0.5f, 0.5f}, {0, 0}, {4, -60});
            AddImage(*line, nullptr, kMint.withAlpha(0.3f));
        }
        dv::RectTransform* mark = AddRect(*column, "Arrow");
        mark->Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 120}, {120, 120});
        area->arrow.push_back(
            AddImage(*mark, Art("rocket_arrow"), Color::White().withAlpha(kArrowRestAlpha)));
    }
    dv::RectTransform* hint = AddRect(*areaRect, "Hint");
    hint->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -70}, {560, 96});
    AddImage(*hint, Art("pill"), kDeep.withAlpha(0.8f));
    auto* hintText = hint->gameObject().AddComponent<dv::Text>();
    hintText->setText("Choose a column");
    hintText->fontSize = 44;
    hintText->alignment = dv::TextAnchor::MiddleCenter;
    hintText->raycastTarget = false;

    // The button, its gauge round the icon, the ready glow behind the gauge's ring.
    dv::RectTransform* buttonRect = AddRect(canvas, "ButtonRocket");
    buttonRect->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, def.buttonPosition, {def.buttonSize, def.buttonSize});
    dv::RectTransform* body = MakeRoundBody(*buttonRect, kDeep);
    dv::RectTransform* gaugeRect = MakeStretch(*body, "Gauge", 6);
    dv::Image* gauge = AddImage(*gaugeRect, Art("circle"), kGold);
    gauge->type = dv::Image::Type::Filled;
    gauge->fillMethod = dv::Image::FillMethod::Radial360;
    gauge->fillOrigin = dv::Image::kRadialTop;
    gauge->fillClockwise = true;
    gauge->setFillAmount(0);
    // The negative inset lets the glow reach past the gauge on every side, by 53.2 units at a
    // button size of 190.
    dv::RectTransform* glow = MakeStretch(*gaugeRect, "Highlight", -def.buttonSize * 0.28f);
    AddImage(*glow, Art("particle_soft"), kGold.withAlpha(0.75f));
    glow->gameObject().SetActive(false);
    // Covers the middle of the filled disc so that the gauge reads as a ring. At a size of 190 the
    // gauge begins 6 units in and this disc 22.8, which leaves a ring 16.8 wide.
    AddImage(*MakeStretch(*body, "Inner", def.buttonSize * 0.12f), Art("circle"), kPanel);
    dv::Image* icon = AddImage(*MakeStretch(*body, "Icon", def.buttonSize * 0.15f), Art("icon_rocket"),
                               Color::White().withAlpha(ButtonRocket::kChargingAlpha));
    icon->preserveAspect = true;

    auto* press = buttonRect->gameObject().AddComponent<ButtonBase>();
    press->isOtherTarget = true;
    auto* rocket = buttonRect->gameObject().AddComponent<ButtonRocket>();
    rocketRef = rocket;
    // The handler holds its own copy of the reference, so rocketRef must be assigned before the
    // handler is made.
    press->onClick.AddListener([rocketRef] {
        if (rocketRef) rocketRef->Click_Rocket();
    });
    // The columns are wired here and not where they are built, because the handlers copy
    // rocketRef, which was still empty then. The index is copied too, so each button keeps its own
    // column number.
    for (int i = 0; i < columns; ++i) {
        columnButtons[static_cast<std::size_t>(i)]->onClick.AddListener([rocketRef, i] {
            if (rocketRef) rocketRef->Click_Rocket_Area(i);
        });
    }

    // The way out of aiming, where the rocket button was.
    dv::RectTransform* closeRect = AddRect(canvas, "ButtonRocketClose");
    closeRect->Set({0, 0}, {0, 0}, {0.5f, 0.5f}, def.buttonPosition, {def.buttonSize, def.buttonSize});
    dv::RectTransform* closeBody = MakeRoundBody(*closeRect, kDanger);
    AddImage(*MakeStretch(*closeBody, "Icon", def.buttonSize * 0.26f), Art("icon_close"), Color::White())
        ->preserveAspect = true;
    auto* close = closeRect->gameObject().AddComponent<ButtonBase>();
    close->isOtherTarget = true;
    close->onClick.AddListener([rocketRef] {
        PlayEffect(SoundList::sound_common_btn_close);
        if (rocketRef) rocketRef->Cancel();
    });

    rocket->rocketArea = &areaRect->gameObject();
    rocket->rocketFiilAmount = gauge;
    rocket->imageRocket = icon;
    rocket->buttonClose = &closeRect->gameObject();
    rocket->fxRocketOn = MakeReadyBurst(world, def.effectOrder);
    for (int i = 0; i < columns; ++i) {
        // Point i belongs to column i. With the defaults, column 0 launches from (-2.5, -5) and
        // column 5 from (2.5, -5), set as world positions whatever the parent's own placement.
        dv::GameObject* point =
            world.gameObject().scene().CreateGameObject("RocketShotPos" + std::to_string(i), &world);
        point->transform().setPosition({def.columnX[static_cast<std::size_t>(i)], def.launchY, 0});
        rocket->rokectShotPos.emplace_back(&point->transform());
    }

    // The area and the close button start hidden, which leaves only the rocket button on the
    // canvas until aiming begins.
    areaRect->gameObject().SetActive(false);
    closeRect->gameObject().SetActive(false);

    // These are plain pointers to objects that live in the scene, so they are good only as long as
    // those objects exist.
    controls.button = rocket;
    controls.area = area;
    controls.areaTransform = areaRect;
    controls.closeButton = &closeRect->gameObject();
    return controls;
}

// The template only assembles the parts. A spawned rocket stays still until SetRoket gives it its
// impulse and starts its timer.
dv::PrefabRef MakeRoketPrefab() {
    return dv::Prefab::Make("Roket", BuildRoket);
}
