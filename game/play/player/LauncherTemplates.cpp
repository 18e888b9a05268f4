/*
 * Assembles in code the objects a ball volley needs: physics layers, field walls, aim guide, aim
 * area, launcher and ball templates. DefineLayers has to run before BuildFieldEdges, because the
 * guide's walls look their layers up by name. BuildLauncher calls BuildGuide and BallTemplate,
 * writes the pieces it made into the Player's fields and returns them as well, so the caller can
 * wire the rest. The map of ball templates outlives any one scene; the other objects belong to the
 * scene or parent passed in.
 */
#include "game/play/player/LauncherTemplates.hpp"

#include "game/art/Palette.hpp"
#include "game/play/player/Ball.hpp"
#include "game/play/player/DragRotation.hpp"
#include "game/play/player/GuideLine.hpp"
#include "game/play/player/Player.hpp"
#include "game/play/player/SetTriggerPos.hpp"
#include "game/progression/BallSkinData.hpp"
#include "game/progression/CharacterDatas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/frame/SceneRegistry.hpp"

#include <algorithm>
#include <map>
#include <string>

namespace {

// Layers the game names from here up; 0..7 are the engine's.
constexpr int kFirstGameLayer = 8;
// How far the solid walls and the guide's walls reach outwards from the field's edges.
constexpr float kWallThickness = 1;
// Box2D rounds every box by this skin (b2_polygonRadius): a ball bounces off it, a ray sees the box
// without it. The solid walls stand back by it so that balls bounce exactly where the guide says.
constexpr float kBoxSkin = 0.01f;
// The home strip under the launcher's line: deep enough that no ball crosses it in one step.
constexpr float kHomeDepth = 1;
// The guide: the whole path faint and fading, the first leg bright over it (same dot spacing, so
// their dots coincide), and a dot at the bounce.
constexpr float kPathWidth = 0.11f;
constexpr float kLegWidth = 0.13f;
constexpr float kDotSpacing = 0.3f;
constexpr float kBounceDotSize = 0.26f;
const dv::Color kGuideColour = dv::Color::Hex(0xffffff);
const dv::Color kGainColour = palette::kMint;

// Asks before fetching, so a name the atlas lacks gives null and the object is still built, only
// without a picture.
const dv::Sprite* AtlasSprite(std::string_view name) {
    return dv::SpriteAtlas::Has(name) ? dv::SpriteAtlas::Get(name) : nullptr;
}

// Finds a layer by name or claims the lowest free index for it. A name that is already defined is
// returned as it is, so calling DefineLayers for every scene uses up no further layers.
int EnsureLayer(std::string_view name) {
    int layer = dv::Layers::NameToLayer(name);
    if (layer >= 0) return layer;
    for (int i = kFirstGameLayer; i < dv::Layers::kCount; ++i) {
        // An empty name marks a free index; if Define refuses it, the search moves on to the next.
        if (dv::Layers::LayerToName(i).empty() && dv::Layers::Define(i, name)) return i;
    }
    dv::Log::Error("No free layer for " + std::string(name));
    return -1;
}

// Makes a parentless object, so the centre is a world position. The size is the full width and
// height, not half extents, and the box stays solid unless the caller turns it into a trigger.
dv::GameObject* Edge(dv::Scene& scene, std::string_view name, dv::Vec2 center, dv::Vec2 size) {
    dv::GameObject* go = scene.CreateGameObject(name);
    go->transform().setPosition(center);
    go->AddComponent<dv::BoxCollider2D>(size);
    return go;
}

// A guide wall: a trigger on its ray layer, moved in by a ball radius when the scene starts.
void GuideWall(dv::Scene& scene, std::string_view name, std::string_view layer, TriggerType side,
               dv::Vec2 center, dv::Vec2 size) {
    dv::GameObject* go = Edge(scene, name, center, size);
    go->GetComponent<dv::BoxCollider2D>()->setIsTrigger(true);
    // An unknown name gives a negative index; the clamp keeps the value a valid layer.
    go->setLayer(std::max(0, dv::Layers::NameToLayer(layer)));
    go->AddComponent<SetTriggerPos>()->triggerType = side;
}

dv::LineRenderer* GuideLineRenderer(dv::Transform& parent, std::string_view name, float width,
                                    float endAlpha) {
    dv::GameObject* go = dv::GameObject::Create(name, &parent);
    auto* line = go->AddComponent<dv::LineRenderer>();
    line->setWidth(width);
    line->textureMode = dv::LineTextureMode::Dotted;
    line->dotSpacing = kDotSpacing;
    line->dotSprite = AtlasSprite("aim_dot");
    // Only the starting look for the lines of the two legs: GuideLine::ApplyLineType later
    // replaces their alpha keys and keeps the colour keys.
    line->colorGradient = dv::Gradient::Linear(kGuideColour, kGuideColour.withAlpha(endAlpha));
    line->sortingOrder = LauncherTemplates::kGuideOrder;
    return line;
}

}  // namespace

void LauncherTemplates::DefineLayers() {
    int ball = EnsureLayer(Ball::kLayer);
    int left = EnsureLayer(GuideLine::kLayerLeft);
    int right = EnsureLayer(GuideLine::kLayerRight);
    int top = EnsureLayer(GuideLine::kLayerTop);
    if (ball < 0) return;
    // Balls of one volley leave the same point one after another; with this pair left on they
    // would knock each other off the aimed path.
    dv::Physics2D::IgnoreLayerCollision(ball, ball, true);
    // The guide's walls are for rays only; a ball crossing them would only be told so.
    for (int wall : {left, right, top}) {
        // A wall whose layer could not be defined has no pair to switch off.
        if (wall >= 0) dv::Physics2D::IgnoreLayerCollision(ball, wall, true);
    }
}

// Only ballName counts, so characters that share one also share the template and its pool.
dv::PrefabRef LauncherTemplates::BallTemplate(const BallSkinData& character) {
    return BallTemplate(character.ballName);
}

dv::PrefabRef LauncherTemplates::BallTemplate(std::string_view ballName) {
    // The transparent comparator lets find take the string_view without building a string first.
    static std::map<std::string, dv::PrefabRef, std::less<>> made;
    auto it = made.find(ballName);
    if (it != made.end()) return it->second;
    // The ball's colour is painted into its sprite, so it is drawn untinted.
    dv::PrefabRef ball = Ball::MakeTemplate(std::string(ballName), AtlasSprite(ballName), dv::Color::White());
    // The sprite is looked up only on the first request for a name, so the atlas art has to be
    // registered by then.
    made.emplace(std::string(ballName), ball);
    return ball;
}

// With the default edges, width is 6, height 11.5 and the middle (0, 0.75). The side walls are
// then 15.5 tall and run from -7 to 8.5, two units beyond the launcher's line and the ceiling.
LauncherTemplates::FieldWalls LauncherTemplates::BuildFieldEdges(dv::Scene& scene, const FieldEdges& e) {
    float width = e.right - e.left;
    float height = e.top - e.launchY;
    float midX = (e.left + e.right) / 2;
    float midY = (e.top + e.launchY) / 2;
    // Long enough past the corners and below the launcher that no ball slips round them.
    dv::Vec2 side{kWallThickness, height + 4 * kWallThickness};
    // One thickness more at each end, so the ceiling also covers the tops of the side walls: from
    // -4 to 4 with the default edges.
    dv::Vec2 across{width + 2 * kWallThickness, kWallThickness};
    float half = kWallThickness / 2;

    FieldWalls walls;
    // For a left edge at -3 the centre is -3.51 and the box's inner face -3.01; the skin adds
    // 0.01, so a ball touches the wall at exactly -3.
    walls.left = Edge(scene, "Wall L", {e.left - half - kBoxSkin, midY}, side);
    walls.right = Edge(scene, "Wall R", {e.right + half + kBoxSkin, midY}, side);
    walls.top = Edge(scene, "Wall T", {midX, e.top + half + kBoxSkin}, across);

    // No skin is allowed for here, since a ray meets the bare box: the inner face starts right on
    // the edge, before SetTriggerPos moves it.
    GuideWall(scene, "TriggerReal L", GuideLine::kLayerLeft, TriggerType::Left, {e.left - half, midY}, side);
    GuideWall(scene, "TriggerReal R", GuideLine::kLayerRight, TriggerType::Right, {e.right + half, midY},
              side);
    // The name matters: GuideLine::UpdatePath tells the top from the side walls by it when it
    // picks the mask of the second ray.
    GuideWall(scene, GuideLine::kTopName, GuideLine::kLayerTop, TriggerType::Top, {midX, e.top + half},
              across);

    // The strip's upper face lies on the launcher's line: for launchY -5 the centre is -5.5 and
    // the strip covers -6 to -5.
    dv::GameObject* home = Edge(scene, "InTrigger", {midX, e.launchY - kHomeDepth / 2}, {width, kHomeDepth});
    home->GetComponent<dv::BoxCollider2D>()->setIsTrigger(true);
    home->setTag(Ball::kHomeTag);
    return walls;
}

GuideLine* LauncherTemplates::BuildGuide(dv::Transform& parent) {
    dv::GameObject* root = dv::GameObject::Create("GuideLine", &parent);
    // Has to stay the guide's first child, because GuideLine::ShowDrawing switches child 0.
    // Whatever should vanish with the guide goes under it, whatever should stay visible goes
    // beside it.
    dv::GameObject* drawing = dv::GameObject::Create("Lines", &root->transform());
    auto* guide = root->AddComponent<GuideLine>();
    guide->lr0 = GuideLineRenderer(drawing->transform(), "Line Path", kPathWidth, 0.0f);
    // The faint path gets its own gradient, starting at 0.45 instead of full strength. It lasts,
    // as ApplyLineType changes only lr1 and lr2.
    guide->lr0->colorGradient =
        dv::Gradient::Linear(kGuideColour.withAlpha(0.45f), kGuideColour.withAlpha(0));
    guide->lr1 = GuideLineRenderer(drawing->transform(), "Line First", kLegWidth, 0.0f);
    guide->lr2 = GuideLineRenderer(drawing->transform(), "Line Second", kLegWidth, 0.0f);
    guide->lr3 = GuideLineRenderer(drawing->transform(), "Line Spare", kLegWidth, 0.0f);
    for (int i = 0; i < 2; ++i) {
        dv::GameObject* dot = dv::GameObject::Create("Dot " + std::to_string(i), &drawing->transform());
        auto* look = dot->AddComponent<dv::SpriteRenderer>();
        look->sprite = AtlasSprite("aim_dot");
        look->size = dv::Vec2{kBounceDotSize, kBounceDotSize};
        look->color = kGuideColour;
        look->sortingOrder = kGuideDotOrder;
        // Hidden until DrawMode1 has a bounce to mark; otherwise the dots would show at the
        // guide's origin before the first physics step.
        dot->SetActive(false);
        guide->dots.emplace_back(&dot->transform());
    }
    return guide;
}

DragRotation* LauncherTemplates::BuildAimArea(dv::Transform& canvas, dv::Transform& pivot) {
    dv::GameObject* area =
        canvas.gameObject().scene().CreateGameObject<dv::RectTransform>("AimArea", &canvas);
    // The cast holds because the object was created with a RectTransform as its transform.
    auto& rect = static_cast<dv::RectTransform&>(area->transform());
    rect.Stretch();
    rect.SetAsFirstSibling();
    // Drawn clear: it is there to be hit, not seen.
    auto* target = area->AddComponent<dv::Image>();
    target->setColor(dv::Color::White().withAlpha(0));
    auto* aim = area->AddComponent<DragRotation>();
    // Without a pivot DragRotation ignores presses, so the area does nothing until this is set.
    aim->playerCenter = &pivot;
    return aim;
}

LauncherTemplates::Launcher LauncherTemplates::BuildLauncher(dv::Scene& scene, const Layout& layout) {
    Launcher out;
    dv::GameObject* root = scene.CreateGameObject("Player");
    root->transform().setPosition(layout.launchPoint);
    out.player = root->AddComponent<Player>();
    // Registering is what lets Player::instance() find this launcher, and through it DragRotation
    // turns a release into ShotBall.
    SceneRegistry::Register(*out.player);

    // The guide starts at the launch point as a child of the launcher. Between volleys Player
    // moves the guide sideways, not this root.
    out.guide = BuildGuide(root->transform());

    const CharacterDatas* catalogue = CharacterDatas::Asset();
    // A missing or empty catalogue leaves this null, and the resting ball has no sprite until
    // Player::SetData gives it the selected ball's look.
    const BallSkinData* first = catalogue && !catalogue->stageDifficultDatas.empty()
                                    ? &catalogue->stageDifficultDatas.front()
                                    : nullptr;
    // Under the guide, so it follows the launch point, but beside the drawing, so GuidelineOff
    // leaves it visible.
    out.ballImage = dv::GameObject::Create("BallImage", &out.guide->transform());
    auto* image = out.ballImage->AddComponent<dv::SpriteRenderer>();
    image->sprite = first ? AtlasSprite(first->ballName) : nullptr;
    image->size = dv::Vec2{2 * Ball::kRadius, 2 * Ball::kRadius};
    image->sortingOrder = kBallImageOrder;

    dv::GameObject* modelSpot = dv::GameObject::Create("CharacterPos", &root->transform());
    // A world position, not an offset from the launcher: by default the model stands 0.9 below the
    // launcher's line.
    modelSpot->transform().setPosition(layout.characterPosition);
    out.characterPos = &modelSpot->transform();

    dv::GameObject* sparkle = dv::GameObject::Create("FxGet", &root->transform());
    out.fxGet = sparkle->AddComponent<dv::ParticleSystem>();
    // Silent until Player plays it for a collected cell.
    out.fxGet->playOnAwake = false;
    out.fxGet->duration = 0.3f;
    out.fxGet->bursts = {{0, 14}};
    out.fxGet->shape = dv::ParticleShape::Circle;
    out.fxGet->radius = 0.15f;
    out.fxGet->startSpeed = {1.5f, 3.0f};
    out.fxGet->startLifetime = {0.3f, 0.5f};
    out.fxGet->startSize = {0.1f, 0.2f};
    out.fxGet->startColor = dv::MinMaxColor(kGainColour, dv::Color::White());
    out.fxGet->sizeOverLifetimeEnabled = true;
    out.fxGet->sprite = AtlasSprite("fx_sparkle");
    out.fxGet->sortingOrder = kBallImageOrder;

    dv::GameObject* gain = scene.CreateGameObject("TextGetBallCount");
    gain->transform().setPosition(layout.launchPoint);
    out.gainLabel = gain->AddComponent<dv::TextMesh>();
    out.gainLabel->fontSize = 0.45f;
    // Starts fully clear; Player::GatherCells sets the alpha to 1 and fades it out again.
    out.gainLabel->color = kGainColour.withAlpha(0);
    out.gainLabel->outline = true;
    out.gainLabel->outlineColor = palette::kDeep;
    out.gainLabel->sortingOrder = kGainLabelOrder;

    // Player::SetData reads the guide, the ball image, the model's place and the catalogue, so it
    // may run only after this wiring.
    Player& player = *out.player;
    player.guideLine = out.guide;
    player.ballImage = out.ballImage;
    player.fxGet = out.fxGet;
    player.textGetBallCount = out.gainLabel;
    player.characterPos = out.characterPos;
    player.CharacterData = catalogue;
    if (catalogue) {
        for (const BallSkinData& character : catalogue->stageDifficultDatas) {
            player.balls.push_back(BallTemplate(character));
        }
    }
    // Player::SetNextPositionX clamps to this range, which requires minX to be no greater than
    // maxX.
    player.minX = layout.minX;
    player.maxX = layout.maxX;
    return out;
}
