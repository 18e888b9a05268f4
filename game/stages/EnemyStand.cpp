/*
 * Builds the enemy's part of a play scene in code and wires it to one CtrEnemy. BuildEnemyStand
 * creates the controller first, because the tutorial button and the hit area need it, then fills
 * in its data, number templates, hit bursts and sounds, and last the canvas pieces and the
 * ceiling. Small helpers make the rectangles, pictures and labels from which the health bar,
 * warning and tutorial card are put together. Listeners that outlive the build hold dv::Ref
 * handles and test them before use, so a destroyed target is skipped.
 */
#include "game/stages/EnemyStand.hpp"

#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/FloatingNumber.hpp"
#include "engine/anim/ProceduralAnimations.hpp"
#include "engine/audio/AudioClips.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/art/Palette.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/UiKit.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/stages/CtrEnemy.hpp"
#include "game/stages/EnemyDatabase.hpp"
#include "game/stages/EnemyHitPoint.hpp"

#include <cmath>
#include <string>

namespace {

using dv::Color;
using dv::GameObject;
using dv::Vec2;

constexpr Color kDeep = palette::kDeep;
constexpr Color kPanel = palette::kPanel;
constexpr Color kTextOnDark = palette::kText;
constexpr Color kDanger = palette::kDanger;
constexpr Color kGold = palette::kGold;
// The hit bursts of the four stage looks (stage number mod 4): ordinary sparks, then critical ones.
constexpr Color kHitColours[4] = {palette::kMint, palette::kGem, palette::kBook, palette::kGold};
constexpr Color kCriticalColours[4] = {Color::Hex(0xff9a2e), palette::kDanger, palette::kGold,
                                       Color::Hex(0xff7a3d)};
// Over the enemy, under the floating numbers.
constexpr int kHitEffectOrder = 45;
// Both the clip's length and the divisor of its phases, so a change stretches the pulses and the
// fade with it; the opening stretch keeps its own 0.25 seconds.
constexpr float kWarningSeconds = 2.4f;

// --- world pieces ---------------------------------------------------------------------------------

dv::PrefabRef NumberTemplate(const char* name, Color colour, float size, float popScale) {
    // The values are captured by copy, so the builder does not depend on this call's arguments
    // still being there when it runs.
    return dv::Prefab::Make(name, [colour, size, popScale](GameObject& root) {
        auto* label = root.AddComponent<dv::TextMesh>();
        label->fontSize = size;
        label->color = colour;
        label->outline = true;
        // Grows with the text to keep the same look at each size: 0.5 gives an outline of 0.06,
        // 0.78 gives about 0.094.
        label->outlineWidth = size * 0.12f;
        label->outlineColor = kDeep;
        label->sortingOrder = EnemyNumbers::kSortingOrder;
        auto* number = root.AddComponent<dv::FloatingNumber>();
        number->style.rise = 1.1f;
        number->style.lifetime = 0.75f;
        number->style.popScale = popScale;
    });
}

// Makes a burst that stays still until it is played. A critical one throws twice as many sparks,
// larger and faster, so the two kinds can be told apart by more than colour.
dv::ParticleSystem* AddHitBurst(GameObject& parent, const std::string& name, Color colour, bool critical) {
    GameObject* go = GameObject::Create(name, &parent.transform());
    auto* fx = go->AddComponent<dv::ParticleSystem>();
    fx->playOnAwake = false;
    fx->looping = false;
    fx->duration = 0.05f;
    const int count = critical ? 16 : 8;
    fx->bursts = {{0.0f, count}};
    // Room for eight bursts at once, 64 sparks or 128 for a critical one, so quick hits in a row
    // can overlap while earlier sparks are still alive.
    fx->maxParticles = count * 8;
    fx->shape = dv::ParticleShape::Circle;
    fx->radius = 0.15f;
    fx->startSpeed = critical ? dv::MinMax{2.5f, 4.5f} : dv::MinMax{1.5f, 3.0f};
    fx->startLifetime = {0.25f, 0.5f};
    fx->startSize = critical ? dv::MinMax{0.18f, 0.34f} : dv::MinMax{0.1f, 0.2f};
    fx->startColor = dv::MinMaxColor(colour, Color::Lerp(colour, Color::White(), 0.6f));
    fx->sprite = dv::SpriteAtlas::Get("fx_sparkle");
    fx->sortingOrder = kHitEffectOrder;
    fx->colorOverLifetimeEnabled = true;
    // No colour keys, only alpha: full until half of the spark's life, then down to nothing at its
    // end.
    fx->colorOverLifetime.SetKeys({}, {{1, 0}, {1, 0.5f}, {0, 1}});
    fx->sizeOverLifetimeEnabled = true;
    fx->sizeEndMultiplier = 0.2f;
    return fx;
}

// A name that does not load is left out, so the result holds no null clip but may be shorter than
// the list of names, or empty.
std::vector<std::shared_ptr<dv::AudioClip>> Clips(std::initializer_list<const char*> names) {
    std::vector<std::shared_ptr<dv::AudioClip>> clips;
    for (const char* name : names) {
        if (auto clip = dv::AudioClips::Load(name)) clips.push_back(std::move(clip));
    }
    return clips;
}

// --- UI pieces ------------------------------------------------------------------------------------

dv::RectTransform* Rect(dv::Transform& parent, std::string_view name, Vec2 anchor, Vec2 position, Vec2 size) {
    // The object is created with a RectTransform as its transform, which is what makes the
    // static_cast below valid.
    GameObject* go = parent.gameObject().scene().CreateGameObject<dv::RectTransform>(name, &parent);
    auto* rect = static_cast<dv::RectTransform*>(&go->transform());
    // Both anchors are the same point, so `size` is the real size and does not follow the
    // parent's. `position` runs from that point to the rectangle's centre.
    rect->Set(anchor, anchor, {0.5f, 0.5f}, position, size);
    return rect;
}

dv::RectTransform* Stretch(dv::Transform& parent, std::string_view name, float inset = 0) {
    GameObject* go = parent.gameObject().scene().CreateGameObject<dv::RectTransform>(name, &parent);
    auto* rect = static_cast<dv::RectTransform*>(&go->transform());
    rect->Stretch();
    // The upper offset is negative because it is measured from the parent's far corner. An inset
    // of 5 in a 620 by 46 bar leaves 610 by 36.
    rect->setOffsetMin({inset, inset});
    rect->setOffsetMax({-inset, -inset});
    return rect;
}

dv::Image* Picture(dv::RectTransform& rect, std::string_view sprite, Color tint = Color::White()) {
    auto* image = rect.gameObject().AddComponent<dv::Image>();
    // An unknown name gives an image without a sprite instead of a lookup that fails; callers that
    // need a fallback test `sprite` on the result.
    image->sprite = dv::SpriteAtlas::Has(sprite) ? dv::SpriteAtlas::Get(sprite) : nullptr;
    if (image->sprite && image->sprite->sliced()) image->type = dv::Image::Type::Sliced;
    image->setColor(tint);
    // Off by default so that decoration does not take touches from what lies under it. The
    // tutorial's dim and its button switch it on again.
    image->raycastTarget = false;
    return image;
}

dv::Text* Label(dv::RectTransform& rect, std::string text, float size, Color colour, bool outline = false) {
    auto* label = rect.gameObject().AddComponent<dv::Text>();
    label->setText(std::move(text));
    label->fontSize = size;
    label->alignment = dv::TextAnchor::MiddleCenter;
    label->setColor(colour);
    if (outline) UiKit::Outline(*label);
    label->raycastTarget = false;
    return label;
}

// Nests the fill in an inset area so that the background shows as a frame around it. The slider
// drives the fill, and its change event drives the number on top.
dv::Slider* BuildHealthBar(dv::Transform& canvas, const EnemyStandSettings& settings) {
    dv::RectTransform* root =
        Rect(canvas, "EnemyHealthBar", {0.5f, 1}, settings.healthBarPosition, settings.healthBarSize);
    Picture(*root, "bar_bg", Color::White());
    dv::RectTransform* area = Stretch(*root, "Fill Area", 5);
    dv::RectTransform* fill = Stretch(*area, "Fill");
    Picture(*fill, "bar_fill_hp");

    auto* bar = root->gameObject().AddComponent<dv::Slider>();
    bar->fillRect = fill;
    // It shows the enemy's health; the finger must not set it.
    bar->interactable = false;
    bar->transition = dv::Selectable::Transition::None;
    bar->minValue = 0;
    bar->maxValue = 1;
    bar->wholeNumbers = true;
    // Starts full without raising the event. The number stays blank until the first change that
    // does raise it.
    bar->SetValueWithoutNotify(1);

    dv::RectTransform* valueRect = Stretch(*root, "Value");
    dv::Text* value = Label(*valueRect, "", settings.healthBarSize.y * 0.72f, Color::White(), true);
    value->outlineWidth = 3;
    // The listener lives in the slider, so it holds a Ref and not a bare pointer to the label.
    dv::Ref<dv::Text> valueRef(value);
    // Rounds to the nearest whole number before formatting, so 1234.6 is shown as 1235 and not cut
    // to 1234.
    bar->onValueChanged.AddListener([valueRef](float hp) {
        if (valueRef) valueRef->setText(Utility::ChangeThousandsSeparator(static_cast<int>(std::lround(hp))));
    });
    return bar;
}

// A red band across the screen that flashes "WARNING" three times and goes away by itself.
GameObject* BuildBossWarning(dv::Transform& canvas) {
    dv::RectTransform* root = Rect(canvas, "BossWarning", {0.5f, 0.5f}, {0, 260}, {1080, 260});
    Picture(*root, "white", kDanger.withAlpha(0.82f));
    dv::RectTransform* edgeTop = Rect(*root, "EdgeTop", {0.5f, 1}, {0, -8}, {1080, 12});
    Picture(*edgeTop, "white", kGold);
    dv::RectTransform* edgeBottom = Rect(*root, "EdgeBottom", {0.5f, 0}, {0, 8}, {1080, 12});
    Picture(*edgeBottom, "white", kGold);
    dv::RectTransform* title = Rect(*root, "Title", {0.5f, 0.5f}, {0, 28}, {1000, 130});
    Label(*title, "WARNING", 112, Color::White(), true)->outlineWidth = 6;
    dv::RectTransform* line = Rect(*root, "Subtitle", {0.5f, 0.5f}, {0, -72}, {1000, 60});
    Label(*line, "A boss is approaching!", 46, Color::Hex(0xfff1d6), true);

    auto* clips = root->gameObject().AddComponent<dv::ProceduralAnimations>();
    dv::AnimationClip warning;
    warning.name = "Warning";
    warning.duration = kWarningSeconds;
    warning.evaluate = [](float seconds) {
        dv::AnimationPose pose;
        // Progress from 0 to 1. The sine below runs through three full turns and its negative
        // halves are cut off, so the light peaks at 0.35 after 0.2, 1.0 and 1.8 seconds and is
        // dark in between.
        const float p = seconds / kWarningSeconds;
        // Three pulses of light; a quick stretch in, a fade out at the end.
        pose.flash = 0.35f * std::max(0.0f, std::sin(p * 3 * 2 * dv::kPi));
        // OutBack shoots a little past 1 before it settles, so the band opens slightly too tall
        // and springs back. After 0.25 seconds the min holds it at full height.
        const float in = dv::Evaluate(dv::Ease::OutBack, std::min(1.0f, seconds / 0.25f));
        pose.scale = {1, std::max(0.0f, in)};
        // Opaque until 2.04 seconds, then a straight fade over the last 15 percent: at p = 0.925
        // the alpha is one half.
        pose.tint.a = p < 0.85f ? 1 : std::max(0.0f, 1 - (p - 0.85f) / 0.15f);
        return pose;
    };
    clips->Add(std::move(warning));
    auto* animator = root->gameObject().AddComponent<dv::Animator>();
    animator->defaultState = "Warning";
    // Shown over the paused game too (the boss tutorial's end shows it).
    animator->useUnscaledTime = true;
    dv::Ref<GameObject> self(&root->gameObject());
    // Hides the band once its clip has run, so whoever shows it need not time its end.
    animator->onStateFinished([self](std::string_view state) {
        if (state == "Warning" && self) self->SetActive(false);
    });
    // Built hidden; the controller receives it as BossWarningObject and it has to be activated to
    // be seen.
    root->gameObject().SetActive(false);
    return &root->gameObject();
}

// The boss tutorial of stage 6: a card over a dimmed screen; its button ends the step and brings the
// boss warning in.
TutorialSystem* BuildBossTutorial(dv::Transform& canvas, CtrEnemy* ctrEnemy) {
    // The step component sits on an outer object and the visible card on a child panel, so the
    // panel can be hidden without switching off the component.
    GameObject* stepObject =
        canvas.gameObject().scene().CreateGameObject<dv::RectTransform>("BossTutorial", &canvas);
    static_cast<dv::RectTransform&>(stepObject->transform()).Stretch();
    auto* step = stepObject->AddComponent<TutorialSystem>();

    dv::RectTransform* panel = Stretch(stepObject->transform(), "TutorialPanel");
    auto* dim = Picture(*panel, "white", kDeep.withAlpha(0.72f));
    // The dim takes the touches, so the field cannot be aimed at under the card.
    dim->raycastTarget = true;

    dv::RectTransform* card = Rect(*panel, "Card", {0.5f, 0.5f}, {0, 80}, {900, 620});
    // Without the panel sprite the image would be a plain white block with pale text on it, so it
    // is tinted with the panel colour instead.
    if (!Picture(*card, "panel_dark")->sprite) card->gameObject().GetComponent<dv::Image>()->setColor(kPanel);
    dv::RectTransform* heading = Rect(*card, "Heading", {0.5f, 1}, {0, -90}, {820, 100});
    Label(*heading, "Boss Stage!", 76, kGold, true)->outlineWidth = 5;
    dv::RectTransform* body = Rect(*card, "Body", {0.5f, 0.5f}, {0, 10}, {780, 260});
    dv::Text* text = Label(*body,
                           "Bosses have twice the health. Each time one falls below 75%, 50% and 25%, "
                           "its next row of blocks comes in hardened.",
                           44, kTextOnDark);
    text->lineSpacing = 1.15f;

    dv::RectTransform* buttonRect = Rect(*card, "OkButton", {0.5f, 0}, {0, 110}, {420, 128});
    auto* face = Picture(*buttonRect, "btn_pill_mint");
    face->raycastTarget = true;
    // The test guards both the sprite pointer and the division. The ratio fits the sliced picture
    // to the button's height: a sprite 192 pixels high on this 128 high button would give 1.5.
    if (face->sprite && buttonRect->size().y > 0) {
        face->pixelsPerUnitMultiplier = static_cast<float>(face->sprite->rect.h) / buttonRect->size().y;
    }
    dv::RectTransform* caption = Stretch(*buttonRect, "Label");
    Label(*caption, "Let's go!", 52, Color::White(), true);
    auto* button = buttonRect->gameObject().AddComponent<ButtonBase>();
    dv::Ref<TutorialSystem> stepRef(step);
    dv::Ref<CtrEnemy> enemyRef(ctrEnemy);
    // The step is ended before the enemy is told, so the controller carries on with the tutorial
    // already closed. Each Ref is tested by itself, so the loss of one target does not stop the
    // other call.
    button->onClick.AddListener([stepRef, enemyRef] {
        if (stepRef) stepRef->EndTutorial();
        if (enemyRef) enemyRef->BossTuroialEnd();
    });

    step->TutorialPanel = &panel->gameObject();
    // Hides the panel only; the step object stays active.
    panel->gameObject().SetActive(false);
    return step;
}

}  // namespace

namespace EnemyNumbers {

dv::PrefabRef Normal() {
    // Made on the first call and kept, so every stand shares the same template. The other two
    // kinds work the same way.
    static const dv::PrefabRef prefab = NumberTemplate("NormalNumber", kNormal, kNormalSize, 1.3f);
    return prefab;
}

dv::PrefabRef Critical() {
    static const dv::PrefabRef prefab = NumberTemplate("CriticalNumber", kCritical, kCriticalSize, 1.7f);
    return prefab;
}

dv::PrefabRef Skill() {
    static const dv::PrefabRef prefab = NumberTemplate("SkillNumber", kSkill, kSkillSize, 1.5f);
    return prefab;
}

}  // namespace EnemyNumbers

EnemyStand BuildEnemyStand(dv::Scene& scene, dv::Transform& canvas, dv::GameObject* ceiling,
                           const EnemyStandSettings& settings) {
    EnemyStand stand;
    GameObject* root = scene.CreateGameObject("CtrEnemy");
    root->transform().setPosition({settings.position.x, settings.position.y, 0});
    CtrEnemy* enemy = root->AddComponent<CtrEnemy>();
    SceneRegistry::Register(*enemy);
    stand.ctrEnemy = enemy;

    // The start-up loads the lists; a scene built without it (a tool, a test) loads them here.
    if (!settings.database && !EnemyDatabase::Asset()) EnemyDatabase::LoadAsset();
    // A database or character set given in the settings wins over the loaded asset. The pointer is
    // still null here when none was given and loading failed.
    enemy->database = settings.database ? settings.database : EnemyDatabase::Asset();
    enemy->CharacterData = settings.characters ? settings.characters : CharacterDatas::Asset();
    enemy->normalNumberPrefab = EnemyNumbers::Normal();
    enemy->criticalNumberPrefab = EnemyNumbers::Critical();
    enemy->skillNumberPrefab = EnemyNumbers::Skill();

    // A scene object of its own, not a child of the enemy, so the bursts do not move or scale with
    // it.
    GameObject* effects = scene.CreateGameObject("HitEffects");
    // The order matters: slot i takes colour i in both lists, and the colours are laid out by
    // stage number mod 4. The bound must match the length of both colour arrays.
    for (int i = 0; i < 4; ++i) {
        enemy->defaultHitEffects.emplace_back(
            AddHitBurst(*effects, "Hit" + std::to_string(i), kHitColours[i], false));
        enemy->CriticalHitEffects.emplace_back(
            AddHitBurst(*effects, "Critical" + std::to_string(i), kCriticalColours[i], true));
    }
    enemy->normalSpellSound = Clips({"sound_boss_sfx_attack0", "sound_boss_sfx_attack1"});
    enemy->specialSpellSound = Clips({"sound_boss_sfx_special0", "sound_boss_sfx_special1"});

    stand.healthBar = BuildHealthBar(canvas, settings);
    enemy->HealthBar = stand.healthBar;
    stand.bossWarning = BuildBossWarning(canvas);
    enemy->BossWarningObject = stand.bossWarning;
    // Takes the controller because the card's button reports back to it.
    stand.bossTutorial = BuildBossTutorial(canvas, enemy);
    enemy->bossTutroial = stand.bossTutorial;

    if (ceiling) {
        ceiling->setTag(EnemyHitPoint::kTag);
        // The link must be set here: without a ctrEnemy the hit area ignores every hit.
        ceiling->AddComponent<EnemyHitPoint>()->ctrEnemy = enemy;
    }
    return stand;
}
