/*
 * Turns an EnemyLook into a prefab whose builder puts together a shadow, a body with a white flash
 * picture over it, the animation parts and, for a boss, two attack bursts. Make wraps Build with
 * its own copy of the look. Positions and the shadow's size follow the picture's height, so
 * sprites of different sizes need no settings of their own. The flash picture is painted once per
 * sprite and then taken from the atlas.
 */
#include "game/stages/EnemyTemplate.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/ProceduralAnimations.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Canvas32.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/art/Palette.hpp"
#include "game/stages/BossEnemy.hpp"
#include "game/stages/HitFlash.hpp"

namespace {

using dv::Color;
using dv::GameObject;

GameObject* Child(GameObject& parent, const char* name, dv::Vec3 localPosition = {}) {
    GameObject* child = GameObject::Create(name, &parent.transform());
    child->transform().setLocalPosition(localPosition);
    return child;
}

// A burst that waits to be played: shards thrown down at the field from the enemy's feet.
dv::ParticleSystem* AddAttackBurst(GameObject& on, Color color, int count, float speed, float spread) {
    auto* fx = on.AddComponent<dv::ParticleSystem>();
    fx->playOnAwake = false;
    fx->looping = false;
    fx->duration = 0.05f;
    fx->bursts = {{0.0f, count}};
    // Room for two bursts at once: 36 shards for the attack and 80 for the special one.
    fx->maxParticles = count * 2;
    fx->shape = dv::ParticleShape::Cone;
    fx->angle = spread;
    fx->radius = 0.4f;
    // The slowest shards go at 60 percent of the top speed, so a speed of 7 spreads from 4.2 to 7
    // and the burst does not travel as one ring.
    fx->startSpeed = {speed * 0.6f, speed};
    fx->startLifetime = {0.45f, 0.8f};
    fx->startSize = {0.14f, 0.3f};
    fx->startColor = dv::MinMaxColor(color, Color::Lerp(color, Color::White(), 0.5f));
    fx->sprite = dv::SpriteAtlas::Get("fx_shard");
    fx->sortingOrder = EnemyTemplate::kAttackEffectOrder;
    fx->colorOverLifetimeEnabled = true;
    fx->colorOverLifetime.SetKeys({}, {{1, 0}, {1, 0.6f}, {0, 1}});
    fx->sizeOverLifetimeEnabled = true;
    fx->sizeEndMultiplier = 0.4f;
    // The cone opens along the object's up: turned over, it throws at the field below.
    on.transform().setLocalEulerZ(180);
    return fx;
}

// "<sprite>_flash": the picture's shape in white, painted from the picture's own pixels.
const dv::Sprite* Silhouette(const std::string& source) {
    const std::string name = source + "_flash";
    // A second template with the same sprite finds the silhouette already registered and does not
    // register the name again.
    if (dv::SpriteAtlas::Has(name)) return dv::SpriteAtlas::Get(name);
    if (!dv::SpriteAtlas::Has(source)) return nullptr;
    const dv::Sprite* picture = dv::SpriteAtlas::Get(source);
    // Same size, pixelsPerUnit and pivot as the source, so the silhouette covers the body exactly
    // when both stand at the same place.
    dv::SpriteAtlas::Register(
        name, picture->rect.w, picture->rect.h,
        [picture](dv::Canvas32& canvas) {
            // The atlas paints in registration order, so the picture's pixels are there already.
            auto pixels = dv::SpriteAtlas::PixelsOf(*picture);
            // The loop indexes the pixels by the canvas size, so a different count would read past
            // the end; the silhouette then stays blank.
            if (pixels.size() !=
                static_cast<std::size_t>(canvas.width()) * static_cast<std::size_t>(canvas.height()))
                return;
            for (int y = 0; y < canvas.height(); ++y) {
                for (int x = 0; x < canvas.width(); ++x) {
                    // The top byte is the alpha. It is kept, so soft edges stay soft: 128 becomes
                    // about 0.5, and fully clear pixels are skipped.
                    const std::uint32_t alpha =
                        pixels[static_cast<std::size_t>(y) * canvas.width() + x] >> 24;
                    if (alpha) canvas.SetPixel(x, y, Color(1, 1, 1, static_cast<float>(alpha) / 255.0f));
                }
            }
        },
        picture->pixelsPerUnit, picture->pivot);
    return dv::SpriteAtlas::Get(name);
}

void Build(GameObject& root, const EnemyLook& look) {
    const dv::Sprite* picture = dv::SpriteAtlas::Get(look.sprite);
    // Without a picture a height of 2 keeps the layout usable. At that height the shadow sits at y
    // = -0.88 and is scaled to 1.6 by 0.36.
    const float height = picture ? picture->worldSize().y : 2.0f;

    GameObject* shadow = Child(root, "Shadow", {0, -0.44f * height});
    auto* shade = shadow->AddComponent<dv::SpriteRenderer>();
    shade->sprite = dv::SpriteAtlas::Get("shadow_soft");
    shade->color = palette::kDeep.withAlpha(0.45f);
    shade->sortingOrder = EnemyTemplate::kShadowOrder;
    shadow->transform().setLocalScale({0.8f * height, 0.18f * height, 1});

    GameObject* body = Child(root, "Body");
    auto* renderer = body->AddComponent<dv::SpriteRenderer>();
    renderer->sprite = picture;
    renderer->sortingOrder = EnemyTemplate::kBodyOrder;

    // A child of the body, so it follows the body's movement and stays in register with it.
    GameObject* flash = Child(*body, "Flash");
    auto* silhouette = flash->AddComponent<dv::SpriteRenderer>();
    silhouette->sprite = Silhouette(look.sprite);
    // White but fully transparent: nothing shows until the alpha is raised.
    silhouette->color = Color::White().withAlpha(0);
    silhouette->sortingOrder = EnemyTemplate::kFlashOrder;

    auto* clips = root.AddComponent<dv::ProceduralAnimations>();
    if (look.boss) clips->motionUnit = EnemyTemplate::kBossMotionUnit;
    auto* animator = root.AddComponent<dv::Animator>();
    auto* flashing = root.AddComponent<HitFlash>();
    flashing->animator = animator;
    flashing->silhouette = silhouette;

    if (look.boss) {
        auto* boss = root.AddComponent<BossEnemy>();
        // Each burst needs an object of its own, because AddAttackBurst turns the object it is
        // given upside down; on the root it would turn the whole enemy over.
        GameObject* attack = Child(root, "AttackEffect", {0, -0.35f * height});
        boss->AttackEffect = AddAttackBurst(*attack, look.attackColor, 18, 7, 35);
        GameObject* special = Child(root, "SpecialEffect", {0, -0.35f * height});
        boss->SpecialEffect = AddAttackBurst(*special, look.specialColor, 40, 10, 70);
    }
}

}  // namespace

// The look is captured by copy, so the template stays valid when the caller moves its list away,
// as EnemyDatabase::FromLooks does. A boss named "King Gloop" gives the prefab name "Boss_King
// Gloop".
dv::PrefabRef EnemyTemplate::Make(const EnemyLook& look) {
    return dv::Prefab::Make((look.boss ? "Boss_" : "Enemy_") + look.name,
                            [look](GameObject& root) { Build(root, look); });
}
