/*
 * Builds the templates of the block field in code: the row, the two kinds of cell and the one-shot
 * effects. The builders attach components to a root object and store the parts in the fields that
 * Block and BlockBall later animate, so a part left out here is a part those classes skip. Each
 * public accessor makes its prefab on the first call and keeps it in a static. Effects are built
 * silent, and PlayEffect starts them after a copy is spawned.
 */
#include "game/play/block/BlockTemplates.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/Palette.hpp"
#include "game/play/block/Block.hpp"
#include "game/play/block/BlockBall.hpp"
#include "game/play/block/BlockGroup.hpp"

#include <string>

namespace {

using dv::Color;
using dv::GameObject;
using dv::ParticleSystem;

constexpr Color kMint = palette::kMint;
constexpr Color kInk = palette::kDeep;

// One special frame per stage band (the stage's cycle of six picks it); the sparkles set them apart.
constexpr Color kSpecialSparkles[] = {palette::kGold, palette::kBook, palette::kGem, Color::Hex(0xb98cff)};

// Looks that are painted lazily answer null until the atlas exists; the renderer keeps the name's
// sprite either way, so looking it up once per template is enough.
const dv::Sprite* Look(const char* name) {
    return dv::SpriteAtlas::Get(name);
}

GameObject* Child(GameObject& parent, const char* name, dv::Vec3 localPosition = {}) {
    GameObject* child = GameObject::Create(name, &parent.transform());
    child->transform().setLocalPosition(localPosition);
    return child;
}

dv::SpriteRenderer* AddSprite(GameObject& on, const char* sprite, int order, Color color = Color::White()) {
    auto* renderer = on.AddComponent<dv::SpriteRenderer>();
    renderer->sprite = Look(sprite);
    renderer->sortingOrder = order;
    renderer->color = color;
    return renderer;
}

// A one-shot burst that waits to be played.
ParticleSystem* AddBurst(GameObject& on, int count, const char* sprite) {
    auto* fx = on.AddComponent<ParticleSystem>();
    fx->playOnAwake = false;
    fx->looping = false;
    // The burst fires whole at time 0, so the short duration only closes the cycle; how long the
    // effect is seen depends on the particles' lifetime.
    fx->duration = 0.05f;
    fx->bursts = {{0.0f, count}};
    // Twice the count leaves room for a replay while the first burst is still alive: 5 sparkles
    // give a limit of 10.
    fx->maxParticles = count * 2;
    fx->sprite = sprite ? Look(sprite) : nullptr;
    fx->sortingOrder = BlockTemplates::kEffectOrder;
    fx->colorOverLifetimeEnabled = true;
    // The pairs are alpha and time: fully opaque for the first half of a particle's life, then
    // fading to nothing at its end.
    fx->colorOverLifetime.SetKeys({}, {{1, 0}, {1, 0.5f}, {0, 1}});
    fx->sizeOverLifetimeEnabled = true;
    fx->sizeStartMultiplier = 1;
    fx->sizeEndMultiplier = 0.3f;
    return fx;
}

void BuildRow(GameObject& root) {
    root.AddComponent<BlockGroup>();
}

void BuildNumberedBlock(GameObject& root) {
    root.setTag("Block");
    root.AddComponent<dv::BoxCollider2D>(dv::Vec2{BlockTemplates::kBodySize, BlockTemplates::kBodySize});
    auto* block = root.AddComponent<Block>();

    // The shadow, picture, special frames, flash and label all hang under this part, so the drop
    // moves them together.
    GameObject* body = Child(root, "Body");
    block->body = &body->transform();
    block->shadow =
        AddSprite(*Child(*body, "Shadow"), "block_shadow", BlockTemplates::kShadowOrder, Color(1, 1, 1, 0));
    GameObject* picture = Child(*body, "Picture");
    // Starts invisible like the shadow, because Block::SetData fades both in. It also replaces
    // this first picture whenever the field supplies a sprite.
    block->mySprite = AddSprite(*picture, "block_0", BlockTemplates::kPictureOrder, Color(1, 1, 1, 0));

    // The order of SpecialEffects follows kSpecialSparkles. Block::SpecialEffect wraps its index
    // around the list's size, so with four entries index 4 shows the first one again.
    for (std::size_t i = 0; i < std::size(kSpecialSparkles); ++i) {
        GameObject* special = Child(*body, ("Special" + std::to_string(i)).c_str());
        AddSprite(*special, "block_special", BlockTemplates::kSpecialOrder);
        auto* sparkles = special->AddComponent<ParticleSystem>();
        sparkles->playOnAwake = false;
        sparkles->looping = true;
        sparkles->duration = 1;
        sparkles->rateOverTime = 5;
        sparkles->shape = dv::ParticleShape::Circle;
        sparkles->radius = 0.42f;
        sparkles->startSpeed = {0.05f, 0.2f};
        sparkles->startLifetime = {0.5f, 0.9f};
        sparkles->startSize = {0.1f, 0.18f};
        sparkles->startColor = dv::MinMaxColor(kSpecialSparkles[i], Color::White());
        sparkles->sprite = Look("fx_sparkle");
        sparkles->sortingOrder = BlockTemplates::kFlashOrder;
        // The sparkles ride with the block as its row steps down.
        sparkles->simulationSpace = dv::ParticleSpace::Local;
        sparkles->colorOverLifetimeEnabled = true;
        sparkles->colorOverLifetime.SetKeys({}, {{0, 0}, {1, 0.3f}, {0, 1}});
        block->SpecialEffects.emplace_back(sparkles);
        // All frames start hidden; Block::SetData switches on the chosen one for a special block.
        special->SetActive(false);
    }

    // Invisible at rest: Block::ShowHit drives its alpha from 0.55 down to 0 after a hit. Slicing
    // lets it take the body's size without stretching its rounded corners.
    auto* flash =
        AddSprite(*Child(*body, "Flash"), "rounded_rect", BlockTemplates::kFlashOrder, Color(1, 1, 1, 0));
    flash->drawMode = dv::SpriteDrawMode::Sliced;
    flash->size = dv::Vec2{BlockTemplates::kBodySize, BlockTemplates::kBodySize};
    block->flash = flash;

    auto* label = Child(*body, "Label", {0, 0.02f})->AddComponent<dv::TextMesh>();
    label->color = Color::White();
    label->outline = true;
    label->outlineWidth = 0.035f;
    label->outlineColor = kInk;
    label->sortingOrder = BlockTemplates::kLabelOrder;
    // More than a display: BlockBase::SetData returns before storing the health when there is no
    // label, so a numbered block needs one to have a health at all. The text and its font size are
    // written there too.
    block->textHealht = label;

    ParticleSystem* hit = AddBurst(*Child(*body, "FxHit"), 5, "fx_sparkle");
    hit->shape = dv::ParticleShape::Circle;
    hit->radius = 0.3f;
    hit->startSpeed = {0.6f, 1.4f};
    hit->startLifetime = {0.15f, 0.3f};
    hit->startSize = {0.1f, 0.18f};
    block->fxHit = hit;
}

void BuildAddBall(GameObject& root) {
    root.setTag("AddBall");
    auto* trigger = root.AddComponent<dv::CircleCollider2D>(BlockTemplates::kAddBallRadius);
    // As a trigger the cell lets balls pass through instead of bouncing them, and its collection
    // runs through OnTriggerEnter2D.
    trigger->setIsTrigger(true);
    auto* cell = root.AddComponent<BlockBall>();
    // Keeps BlockBase::Destory from playing the break effect and raising the break counters for
    // this cell.
    cell->isBall = true;

    GameObject* body = Child(root, "Body");
    cell->body = &body->transform();
    // The picture sits on the pulsing part itself, while both particle children hang on the root,
    // so the pulse does not scale them.
    cell->mySprite = AddSprite(*body, "block_addball", BlockTemplates::kPictureOrder);

    auto* glow = Child(root, "FxLoop")->AddComponent<ParticleSystem>();
    glow->playOnAwake = false;
    glow->looping = true;
    glow->duration = 1;
    glow->rateOverTime = 6;
    glow->shape = dv::ParticleShape::Circle;
    glow->radius = 0.22f;
    glow->startSpeed = {0.1f, 0.3f};
    glow->startLifetime = {0.6f, 1.0f};
    glow->startSize = {0.12f, 0.22f};
    glow->startColor = dv::MinMaxColor(kMint, Color::White());
    // Drawn with the special frames' order. BlockBall::SetData starts this glow and AddBall stops
    // and hides it.
    glow->sortingOrder = BlockTemplates::kSpecialOrder;
    glow->simulationSpace = dv::ParticleSpace::Local;
    glow->colorOverLifetimeEnabled = true;
    glow->colorOverLifetime.SetKeys({}, {{0, 0}, {0.8f, 0.3f}, {0, 1}});
    cell->fxLoop = glow;

    // The cell's own burst, which BlockBall::AddBall plays in addition to the sparkle it spawns
    // from the pool.
    ParticleSystem* get = AddBurst(*Child(root, "FxGet"), 10, "fx_sparkle");
    get->shape = dv::ParticleShape::Circle;
    get->radius = 0.2f;
    get->startSpeed = {1.0f, 2.0f};
    get->startLifetime = {0.25f, 0.45f};
    get->startSize = {0.12f, 0.2f};
    get->startColor = dv::MinMaxColor(kMint, Color::White());
    cell->fxGet = get;
}

void BuildHitEffect(GameObject& root) {
    ParticleSystem* fx = AddBurst(root, 6, "fx_sparkle");
    fx->startSpeed = {0.8f, 1.6f};
    fx->startLifetime = {0.15f, 0.3f};
    fx->startSize = {0.1f, 0.16f};
}

void BuildBreakEffect(GameObject& root) {
    // The chips are on the root and the puff on a child because PlayEffect tints only the first
    // system it meets: the chips take the block's colour and the puff stays white.
    ParticleSystem* chips = AddBurst(root, 14, "fx_shard");
    chips->shape = dv::ParticleShape::Circle;
    chips->radius = 0.3f;
    chips->startSpeed = {2.5f, 4.5f};
    // The last chip is gone within about 0.7 seconds. BlockBase::Destory takes its break effect
    // back after one second, so a much longer lifetime would be cut off.
    chips->startLifetime = {0.4f, 0.65f};
    chips->startSize = {0.09f, 0.17f};
    chips->gravityModifier = 0.5f;

    // A quick bright pop under the chips.
    ParticleSystem* puff = AddBurst(*Child(root, "Puff"), 4, nullptr);
    puff->shape = dv::ParticleShape::Circle;
    puff->radius = 0.15f;
    puff->startSpeed = {0.3f, 0.8f};
    puff->startLifetime = {0.12f, 0.2f};
    puff->startSize = {0.5f, 0.75f};
    puff->startColor = Color(1, 1, 1, 0.6f);
    // Replaces the keys from AddBurst, so the puff fades from the very start instead of staying
    // opaque for half its life.
    puff->colorOverLifetime.SetKeys({}, {{1, 0}, {0, 1}});
    // Grows where the other bursts shrink: a puff that starts at 0.5 ends at 0.65.
    puff->sizeEndMultiplier = 1.3f;
}

void BuildCollectEffect(GameObject& root) {
    ParticleSystem* fx = AddBurst(root, 12, "fx_sparkle");
    fx->shape = dv::ParticleShape::Circle;
    fx->radius = 0.25f;
    fx->startSpeed = {1.5f, 3.0f};
    fx->startLifetime = {0.35f, 0.6f};
    fx->startSize = {0.12f, 0.22f};
    // BlockBall::AddBall plays its sparkle without a tint, so a colour set here is the one that
    // shows.
    fx->startColor = dv::MinMaxColor(kMint, Color::White());
}

dv::PrefabRef Made(const char* name, void (*build)(GameObject&)) {
    return dv::Prefab::Make(name, build);
}

}  // namespace

dv::PrefabRef BlockTemplates::Row() {
    static const dv::PrefabRef prefab = Made("BlockGroup", BuildRow);
    return prefab;
}

dv::PrefabRef BlockTemplates::NumberedBlock() {
    static const dv::PrefabRef prefab = Made("Block", BuildNumberedBlock);
    return prefab;
}

dv::PrefabRef BlockTemplates::AddBall() {
    static const dv::PrefabRef prefab = Made("BlockAddBall", BuildAddBall);
    return prefab;
}

dv::PrefabRef BlockTemplates::HitEffect() {
    static const dv::PrefabRef prefab = Made("FxBlockHit", BuildHitEffect);
    return prefab;
}

dv::PrefabRef BlockTemplates::BreakEffect() {
    static const dv::PrefabRef prefab = Made("FxBlockBoom", BuildBreakEffect);
    return prefab;
}

dv::PrefabRef BlockTemplates::CollectEffect() {
    static const dv::PrefabRef prefab = Made("FxBallGet", BuildCollectEffect);
    return prefab;
}

std::vector<const dv::Sprite*> BlockTemplates::BlockLookSprites() {
    std::vector<const dv::Sprite*> looks;
    for (int i = 0; i < GameArt::kBlockLookCount; ++i) {
        // Looks without a sprite are left out, so a position in the result is not always the
        // look's number: without block_2, block_3 would stand at index 2.
        if (const dv::Sprite* look = Look(("block_" + std::to_string(i)).c_str())) looks.push_back(look);
    }
    return looks;
}

// Takes the colour of the picture's middle pixel as the colour of the whole look. White is the
// answer when there is no sprite or its pixels do not cover its rectangle.
Color BlockTemplates::LookColor(const dv::Sprite* look) {
    if (!look) return Color::White();
    auto pixels = dv::SpriteAtlas::PixelsOf(*look);
    const int w = look->rect.w, h = look->rect.h;
    // This check must come before the read below: it proves the middle index lies inside the
    // pixels, even for a picture of one pixel, where the index is 0.
    if (w <= 0 || h <= 0 || pixels.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        return Color::White();
    }
    // Row first, then column: in a 64 by 64 picture this reads index 32 * 64 + 32 = 2080.
    const std::uint32_t argb = pixels[static_cast<std::size_t>(h / 2) * static_cast<std::size_t>(w) +
                                      static_cast<std::size_t>(w / 2)];
    // The mask drops the alpha byte, so 0xff3366cc becomes 0x3366cc.
    return Color::Hex(argb & 0xffffffu);
}

// Restarts every particle system of an effect, which the bursts need because they do not play on
// their own. Clearing first removes particles a pooled copy may still hold from its last use.
void BlockTemplates::PlayEffect(GameObject& effect, std::optional<Color> tint) {
    bool first = true;
    for (ParticleSystem* fx : effect.GetComponentsInChildren<ParticleSystem>()) {
        // The range runs from the tint to 45 % of the way to white, so a channel of 0.2 varies up
        // to 0.56. The colour is not put back afterwards, so a later call on the same copy without
        // a tint does not undo it.
        if (first && tint) fx->startColor = dv::MinMaxColor(*tint, Color::Lerp(*tint, Color::White(), 0.45f));
        first = false;
        fx->Stop();
        fx->Clear();
        fx->Play();
    }
}
