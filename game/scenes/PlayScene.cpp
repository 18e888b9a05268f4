#include "game/scenes/PlayScene.hpp"

#include "engine/audio/AudioClips.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/Palette.hpp"
#include "game/frame/BackgroundMusicManage.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrPool.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/TiltCamera.hpp"
#include "game/play/block/BlockTemplates.hpp"
#include "game/play/block/CtrBlock.hpp"
#include "game/play/player/ButtonRocket.hpp"
#include "game/play/player/GuideLine.hpp"
#include "game/play/player/LauncherTemplates.hpp"
#include "game/play/player/Player.hpp"
#include "game/play/rocket/RocketLayout.hpp"
#include "game/play/ui/ComboEffect.hpp"
#include "game/play/ui/PlayPopupsLayout.hpp"
#include "game/play/ui/PopupContinue.hpp"
#include "game/play/ui/PopupPause.hpp"
#include "game/progression/BallSkinData.hpp"
#include "game/progression/Character.hpp"
#include "game/progression/CharacterDatas.hpp"
#include "game/progression/TutorialSystem.hpp"
#include "game/scenes/PlayFastForward.hpp"
#include "game/scenes/PlayHud.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/services/AdmobManager.hpp"
#include "game/stages/EnemyStand.hpp"
#include "game/stages/PopUpClear.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace {

using dv::Color;
using dv::Vec2;
using dv::Vec3;

constexpr Color kDeep = palette::kDeep;
constexpr Color kRim = palette::kPanelRim;
constexpr Color kMint = palette::kMint;
constexpr Color kGold = palette::kGold;
constexpr Color kTextOnDark = palette::kText;

// Sorting orders of the field's own pieces: its rails over the background, everything that plays
// (enemy 4+, blocks 10+, balls 20+) above; the dragon's pad under the dragon (19).
constexpr int kFieldLineOrder = -40;
constexpr int kLauncherPadOrder = 17;
// The rails' thickness, world units.
constexpr float kRail = 0.07f;

// The model stands under the launcher's line, the ball count just below the resting ball.
constexpr float kCharacterDrop = 0.95f;
constexpr float kBallCountDrop = 0.34f;
// The pad under the dragon's feet.
constexpr float kPadDrop = 0.38f;
constexpr Vec2 kPadSize{1.7f, 0.64f};
// The rocket button in the bottom-left corner, canvas units from that corner.
constexpr Vec2 kRocketButtonPosition{130, 190};
constexpr float kRocketButtonSize = 170;
// The enemy's health bar, just under the HUD's top bar, from the canvas's top centre.
constexpr Vec2 kHealthBarPosition{0, -230};
// The launch point keeps a ball's width off the walls.
constexpr float kLaunchMargin = 0.2f;
// The ball's bounce, played on the turn loop's own voice (at most three at a time).
constexpr const char* kBallSound = "sound_play_sfx_ball_shot";

const dv::Sprite* Sprite(std::string_view name) {
    return dv::SpriteAtlas::Has(name) ? dv::SpriteAtlas::Get(name) : nullptr;
}

dv::SpriteRenderer* AddPicture(dv::Scene& scene, std::string_view name, Vec3 at, Vec2 size,
                               const dv::Sprite* sprite, Color tint, int order,
                               dv::Transform* parent = nullptr) {
    dv::GameObject* object = scene.CreateGameObject(name, parent);
    object->transform().setPosition(at);
    auto* picture = object->AddComponent<dv::SpriteRenderer>();
    picture->sprite = sprite;
    picture->size = size;
    picture->color = tint;
    picture->sortingOrder = order;
    if (sprite && sprite->sliced()) picture->drawMode = dv::SpriteDrawMode::Sliced;
    return picture;
}

// One model per catalogue character, each firing its own ball; made once per process so that the
// launcher's clones key on the same templates whatever scene asks.
const std::vector<dv::PrefabRef>& CharacterModels() {
    static std::vector<dv::PrefabRef> models;
    const CharacterDatas* catalogue = CharacterDatas::Asset();
    if (!catalogue) return models;
    for (std::size_t i = models.size(); i < catalogue->stageDifficultDatas.size(); ++i) {
        const BallSkinData& character = catalogue->stageDifficultDatas[i];
        models.push_back(Character::MakeModel(character, LauncherTemplates::BallTemplate(character)));
    }
    return models;
}

// --- world -------------------------------------------------------------------------------------------

dv::Camera* BuildCamera(dv::Scene& scene) {
    dv::Camera* camera = SceneKit::AddMainCamera(scene);
    // The HUD fits the size to the screen's aspect when it is created; this is the 9:16 row.
    camera->orthographicSize = CtrUI::FitCamera(9.0f / 16.0f, false).orthographicSize;
    // The stage's picture covers the screen.
    camera->drawBackdrop = false;
    return camera;
}

// The stage's picture on a canvas of its own under the world; the turn loop chooses it.
dv::Image* BuildBackground(dv::Scene& scene) {
    dv::RectTransform* canvas = SceneKit::AddCanvas(scene, "Canvas Background");
    canvas->gameObject().GetComponent<dv::Canvas>()->behindWorld = true;
    dv::RectTransform* rect =
        SceneKit::AddRect(*canvas, "BackgroundObject", SceneKit::kCentre, {0, 0}, {0, 0});
    rect->Stretch();
    auto* image = rect->gameObject().AddComponent<dv::Image>();
    image->sprite = Sprite("bg_0");
    image->raycastTarget = false;
    return image;
}

}  // namespace

CtrPool* BuildPools(dv::Scene& scene) {
    scene.CreateGameObject("PoolManager")->AddComponent<PoolManager>();
    auto* pool = scene.CreateGameObject("CtrPool")->AddComponent<CtrPool>();
    SceneRegistry::Register(*pool);
    pool->pBlockGroups = BlockTemplates::Row();
    pool->pBlockDefault = BlockTemplates::NumberedBlock();
    pool->pBlockAddBall = BlockTemplates::AddBall();
    pool->pFxBlockHit = BlockTemplates::HitEffect();
    pool->pFxBlockBoom = BlockTemplates::BreakEffect();
    pool->pFxBallGet = BlockTemplates::CollectEffect();
    pool->pComboEffect = ComboEffect::MakeTemplate();
    pool->pRoket = MakeRoketPrefab();
    return pool;
}

namespace {

CtrBlock* BuildBlockField(dv::Scene& scene, const PlayFieldLayout& layout) {
    dv::GameObject* root = scene.CreateGameObject("CtrBlock");
    auto* field = root->AddComponent<CtrBlock>();
    SceneRegistry::Register(*field);
    dv::GameObject* top = scene.CreateGameObject("TransformYzero", &root->transform());
    top->transform().setPosition({0, layout.topRowY(), 0});
    field->TransformYzero = &top->transform();
    for (int i = 0; i < layout.steps; ++i) {
        dv::GameObject* step = scene.CreateGameObject("transfomY " + std::to_string(i), &root->transform());
        step->transform().setPosition({0, layout.rowY(i), 0});
        field->transfomY.emplace_back(&step->transform());
    }
    // The slots ride along with row 0; a cell is placed at its slot's x and its row's height.
    for (int i = 0; i < PlayFieldLayout::kColumns; ++i) {
        dv::GameObject* slot =
            scene.CreateGameObject("firstTransform " + std::to_string(i), &root->transform());
        slot->transform().setPosition({layout.columnX(i), layout.rowY(0), 0});
        field->firstTransform.emplace_back(&slot->transform());
    }
    field->blockSprites = BlockTemplates::BlockLookSprites();
    return field;
}

// The field's own look: rails along the walls and the ceiling, and the launcher's line. The field has
// no panel of its own: a translucent quad that large costs the software renderer more than everything
// else of the field together, and the backgrounds are dark enough behind the blocks.
void BuildFieldLook(dv::Scene& scene, const PlayFieldLayout& layout) {
    dv::GameObject* root = scene.CreateGameObject("FieldLook");
    const float width = 2 * PlayFieldLayout::kHalfWidth;
    const float height = layout.ceiling - layout.launchY();
    const float midY = (layout.ceiling + layout.launchY()) / 2;
    const float halfWidth = PlayFieldLayout::kHalfWidth;
    const Color rail = kRim.withAlpha(0.95f);
    AddPicture(scene, "Rail L", {-halfWidth - kRail / 2, midY, 0}, {kRail, height}, Sprite("white"), rail,
               kFieldLineOrder, &root->transform());
    AddPicture(scene, "Rail R", {halfWidth + kRail / 2, midY, 0}, {kRail, height}, Sprite("white"), rail,
               kFieldLineOrder, &root->transform());
    AddPicture(scene, "Rail T", {0, layout.ceiling + kRail / 2, 0}, {width + 2 * kRail, kRail},
               Sprite("white"), rail, kFieldLineOrder, &root->transform());
    AddPicture(scene, "LaunchLine", {0, layout.launchY(), 0}, {width, 0.04f}, Sprite("white"),
               kMint.withAlpha(0.45f), kFieldLineOrder, &root->transform());
}

LauncherTemplates::Launcher BuildLauncher(dv::Scene& scene, const PlayFieldLayout& layout) {
    LauncherTemplates::Layout launcherLayout;
    launcherLayout.launchPoint = {0, layout.launchY(), 0};
    launcherLayout.minX = -PlayFieldLayout::kHalfWidth + kLaunchMargin;
    launcherLayout.maxX = PlayFieldLayout::kHalfWidth - kLaunchMargin;
    launcherLayout.characterPosition = {0, layout.launchY() - kCharacterDrop, 0};
    LauncherTemplates::Launcher launcher = LauncherTemplates::BuildLauncher(scene, launcherLayout);
    launcher.player->Dragons = CharacterModels();
    AddPicture(scene, "LauncherBase", {0, layout.launchY() - kCharacterDrop - kPadDrop, 0}, kPadSize,
               Sprite("launcher_base"), Color::White(), kLauncherPadOrder, launcher.characterPos);
    return launcher;
}

// --- UI ----------------------------------------------------------------------------------------------

// The glow round the return-ball button that tells the player the balls have been out a long time.
dv::GameObject* AddReturnBallHighlight(dv::GameObject& button) {
    dv::RectTransform* glow =
        SceneKit::AddRect(button.transform(), "Hilight", SceneKit::kCentre, {0, 0}, {250, 250});
    auto* image = glow->gameObject().AddComponent<dv::Image>();
    image->sprite = Sprite("particle_soft");
    image->setColor(kGold.withAlpha(0.85f));
    image->raycastTarget = false;
    // Behind the button's face.
    glow->SetAsFirstSibling();
    glow->gameObject().SetActive(false);
    return &glow->gameObject();
}

// The tutorial run's one hint: how to aim and fire, dismissed by its button.
void BuildTutorialHint(dv::Transform& canvas) {
    dv::RectTransform* step = SceneKit::AddRect(canvas, "TutorialAim", SceneKit::kCentre, {0, 0}, {0, 0});
    step->Stretch();
    auto* tutorial = step->gameObject().AddComponent<TutorialSystem>();
    tutorial->TutorialAutoActive = true;

    dv::RectTransform* panel = SceneKit::AddRect(*step, "TutorialPanel", SceneKit::kCentre, {0, 0}, {0, 0});
    panel->Stretch();
    auto* dim = panel->gameObject().AddComponent<dv::Image>();
    dim->sprite = Sprite("white");
    dim->setColor(kDeep.withAlpha(0.6f));
    dv::Image* card = SceneKit::AddPanel(*panel, "Card", SceneKit::kCentre, {0, 60}, {900, 640});
    card->sprite = Sprite("panel_dark") ? Sprite("panel_dark") : card->sprite;
    UiKit::Outline(
        *SceneKit::AddLabel(card->transform(), "Heading", "How to play", 76, {0, 220}, {800, 100}, kGold));
    dv::Text* body =
        SceneKit::AddLabel(card->transform(), "Body",
                           "Drag anywhere to aim.\nLift your finger to fire!\nBreak blocks, hit the monster!",
                           44, {0, 50}, {820, 200}, kTextOnDark);
    body->lineSpacing = 1.2f;
    ButtonBase* ok = SceneKit::AddButton(card->transform(), "Button Ok", "Got it!", SceneKit::kBottom,
                                         {0, 120}, kMint, nullptr);
    dv::Ref<TutorialSystem> ref(tutorial);
    ok->onClick.AddListener([ref] {
        if (ref) ref->EndTutorial();
    });
    tutorial->TutorialPanel = &panel->gameObject();
    panel->gameObject().SetActive(false);
}

std::vector<std::shared_ptr<dv::AudioClip>> Clips(const auto& names) {
    std::vector<std::shared_ptr<dv::AudioClip>> clips;
    for (const std::string& name : names) clips.push_back(dv::AudioClips::Load(name));
    return clips;
}

void BuildMusic(dv::Scene& scene) {
    auto* music = scene.CreateGameObject("BackgroundMusicManage")->AddComponent<BackgroundMusicManage>();
    music->audioClips = Clips(SoundList::kStageMusic);
    music->bossAudioClips = Clips(SoundList::kBossMusic);
    music->mainTheme = dv::AudioClips::Load(SoundList::kMainTheme);
}

std::vector<const dv::Sprite*> Backgrounds() {
    std::vector<const dv::Sprite*> sprites;
    for (int i = 0; i < GameArt::kPlayBackgroundCount; ++i)
        sprites.push_back(Sprite("bg_" + std::to_string(i)));
    return sprites;
}

}  // namespace

PlayFieldLayout PlayFieldLayoutOf(PlaySceneVariant variant) {
    PlayFieldLayout layout;
    switch (variant) {
        case PlaySceneVariant::Standard:
        case PlaySceneVariant::Tutorial:
            // Six rows in play.
            layout.steps = 7;
            layout.ceiling = 2.9f;
            layout.enemyY = 3.95f;
            break;
        case PlaySceneVariant::Tall8:
            // Eight rows in play.
            layout.steps = 9;
            layout.is8Line = true;
            layout.ceiling = 3.1f;
            layout.enemyY = 4.5f;
            break;
        case PlaySceneVariant::Tall10:
            // Nine rows in play and the top row: ten rows of blocks.
            layout.steps = 10;
            layout.is8Line = true;
            layout.ceiling = 3.9f;
            layout.enemyY = 5.1f;
            break;
    }
    return layout;
}

const std::string& PlaySceneName(PlaySceneVariant variant) {
    switch (variant) {
        case PlaySceneVariant::Tall8:
            return Data::scene_play8Line;
        case PlaySceneVariant::Tall10:
            return Data::scene_play10Line;
        case PlaySceneVariant::Tutorial:
            return Data::scene_tutoPlay;
        case PlaySceneVariant::Standard:
            break;
    }
    return Data::scene_play;
}

void BuildPlayScene(dv::Scene& scene, PlaySceneVariant variant) {
    const PlayFieldLayout layout = PlayFieldLayoutOf(variant);
    LauncherTemplates::DefineLayers();

    dv::Camera* camera = BuildCamera(scene);
    dv::Image* background = BuildBackground(scene);
    dv::RectTransform* canvas = SceneKit::AddCanvas(scene);
    dv::RectTransform* popupCanvas = SceneKit::AddCanvas(scene, "Canvas Popup", 10);

    BuildPools(scene);
    BuildBlockField(scene, layout);
    BuildFieldLook(scene, layout);

    LauncherTemplates::FieldEdges edges;
    edges.left = -PlayFieldLayout::kHalfWidth;
    edges.right = PlayFieldLayout::kHalfWidth;
    edges.top = layout.ceiling;
    edges.launchY = layout.launchY();
    const LauncherTemplates::FieldWalls walls = LauncherTemplates::BuildFieldEdges(scene, edges);

    LauncherTemplates::Launcher launcher = BuildLauncher(scene, layout);

    EnemyStandSettings enemySettings;
    enemySettings.position = {0, layout.enemyY};
    enemySettings.healthBarPosition = kHealthBarPosition;
    // The ceiling the balls strike is the enemy's hit area.
    BuildEnemyStand(scene, *canvas, walls.top, enemySettings);

    PlayHudOptions hudOptions;
    hudOptions.is8Line = layout.is8Line;
    hudOptions.ballCountPosition = {0, layout.launchY() - kBallCountDrop, 0};
    PlayHud hud = BuildPlayHud(scene, *canvas, *camera, hudOptions);
    CtrUI& ui = *hud.ui;
    launcher.player->returnBallHilightObject = AddReturnBallHighlight(*ui.btnReturnBall);
    BuildFastForward(scene, *hud.root);

    RocketLayoutDef rocketDef = DefaultRocketLayoutDef();
    rocketDef.columnX.clear();
    for (int i = 0; i < PlayFieldLayout::kColumns; ++i) rocketDef.columnX.push_back(layout.columnX(i));
    rocketDef.launchY = layout.launchY();
    // The same size and height as the return-ball button across from it.
    rocketDef.buttonPosition = kRocketButtonPosition;
    rocketDef.buttonSize = kRocketButtonSize;
    dv::GameObject* rocketWorld = scene.CreateGameObject("Rocket");
    RocketControls rocket = MakeRocketControls(*canvas, rocketWorld->transform(), rocketDef);
    ui._ButtonRocket = rocket.button;
    ui.rocketAreaTransform = rocket.areaTransform;

    PopupContinueLayout popupContinue = MakePopupContinue(*popupCanvas);
    AdContinueLayout adContinue = MakeAdContinuePanel(*popupCanvas, *popupContinue.popup);
    ui._PopupContinue = popupContinue.popup;
    ui._PopupAdContinue = adContinue.panel;
    ui._PopupAdContinueButton = adContinue.button;
    ui._PopupPause = MakePopupPause(*popupCanvas);
    ui._PopupClear = MakePopUpClear(*popupCanvas, variant == PlaySceneVariant::Tutorial);

    auto* game = scene.CreateGameObject("CtrGame")->AddComponent<CtrGame>();
    CtrGame::Register(*game);
    game->audio = std::make_shared<dv::AudioPlayer>();
    game->clip = dv::AudioClips::Load(kBallSound);
    game->tiltCamera = hud.tiltCamera;
    game->ContinuButton = popupContinue.continueButton;
    game->buttonRocket = rocket.button;
    game->backgrounds = Backgrounds();
    game->BackgroundObject = background;
    game->IsTuto = variant == PlaySceneVariant::Tutorial;

    if (variant == PlaySceneVariant::Tutorial) BuildTutorialHint(*canvas);
    // Under everything the HUD canvas holds, so the HUD, the cards and the popups take presses first.
    LauncherTemplates::BuildAimArea(*canvas, launcher.guide->transform());
    BuildMusic(scene);
    AdmobManager::Create(scene);
}
