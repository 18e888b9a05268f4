/*
 * Builds a scene from code alone: pulsing blocks, bouncing balls, a particle burst and a small
 * canvas with a title and a button. Registering it only hands the engine a builder function under
 * a name, and the objects come into being when that builder runs. A click travels from the
 * button's listener to the controller, which emits particles and plays a sound. The controller is
 * created first and gets its link to the particle system once that exists.
 */
#include "app/DemoScene.hpp"

#include "engine/audio/AudioClips.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <memory>

namespace {

using namespace dv;

// Plays the click and bursts the particles; the bouncing balls show the renderer and tweens at work.
class DemoController : public Component {
  public:
    // Empty until the builder has made the particle object, so the click handler tests it before
    // use.
    Ref<ParticleSystem> burst;
    std::shared_ptr<AudioPlayer> player = std::make_shared<AudioPlayer>();

    // The two effects are independent: a missing particle system does not silence the click, and a
    // clip that does not load does not stop the burst.
    void OnButton() {
        if (burst) burst->Emit(40);
        if (auto clip = AudioClips::Load("sound_common_btn_in")) player->PlayOneShot(clip);
    }
};

// Both anchor arguments get the same point and the pivot is the middle, so the position is the
// offset of the rect's centre from that point of the parent.
RectTransform* MakeRect(Scene& scene, std::string_view name, Transform* parent, Vec2 anchor, Vec2 position,
                        Vec2 size) {
    auto* go = scene.CreateGameObject<RectTransform>(name, parent);
    // The cast holds because the object was created with RectTransform as its transform type.
    auto* rt = static_cast<RectTransform*>(&go->transform());
    rt->Set(anchor, anchor, {0.5f, 0.5f}, position, size);
    return rt;
}

void BuildDemo(Scene& scene) {
    auto* cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->AddComponent<Camera>()->orthographicSize = 8;

    auto* controller = scene.CreateGameObject("Demo")->AddComponent<DemoController>();

    // A row of blocks and a fan of balls.
    const char* looks[] = {"rounded_rect"};
    // One colour for each of the six blocks. The loop indexes this array directly, so more blocks
    // need more entries here.
    Color tints[] = {Color::Hex(0xff5a5f), Color::Hex(0xffc83d), Color::Hex(0x29d2af),
                     Color::Hex(0x5ad1ff), Color::Hex(0xff7ab8), Color::Hex(0x16958e)};
    // Centres run from -3.75 to -3.75 + 5 * 1.5 = 3.75, symmetric about zero. At the peak of its
    // pulse a block is 1.3 * 1.08 = 1.404 wide, which still fits the 1.5 step without touching its
    // neighbour.
    for (int i = 0; i < 6; ++i) {
        auto* block = scene.CreateGameObject("Block");
        block->transform().setPosition({-3.75f + i * 1.5f, 3.0f});
        auto* sr = block->AddComponent<SpriteRenderer>();
        sr->sprite = SpriteAtlas::Get(looks[0]);
        sr->color = tints[i];
        sr->drawMode = SpriteDrawMode::Sliced;
        sr->size = Vec2{1.3f, 1.3f};
        // Each block starts 0.1 s after the one to its left, so the pulse runs along the row as a
        // wave; the last one begins at 0.5 s.
        DOScale(block->transform(), 1.08f, 0.6f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine)
            .SetDelay(i * 0.1f);
    }
    for (int i = 0; i < 12; ++i) {
        auto* ball = scene.CreateGameObject("Ball");
        ball->transform().setPosition({-3.3f + i * 0.6f, -4.0f});
        ball->transform().setLocalScale({0.4f, 0.4f, 1});
        auto* sr = ball->AddComponent<SpriteRenderer>();
        sr->sprite = SpriteAtlas::Get("circle");
        sr->color = Color::Hex(0xdbd5e4);
        sr->sortingOrder = 1;
        // Three heights and four durations repeat together only after twelve balls, so no two
        // balls here move alike. Ball 7, for example, rises to -1 + 1 = 0 in 0.8 + 0.3 = 1.1 s.
        DOMoveY(ball->transform(), -1.0f + (i % 3), 0.8f + 0.1f * (i % 4))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::OutQuad);
    }

    auto* fx = scene.CreateGameObject("Burst");
    fx->transform().setPosition({0, 0.5f});
    auto* particles = fx->AddComponent<ParticleSystem>();
    particles->playOnAwake = false;
    particles->shape = ParticleShape::Circle;
    particles->radius = 0.2f;
    particles->startSpeed = MinMax(3, 7);
    particles->startLifetime = MinMax(0.4f, 0.9f);
    particles->startSize = MinMax(0.15f, 0.35f);
    particles->startColor = MinMaxColor(Color::Hex(0xffc83d), Color::Hex(0xff7ab8));
    particles->sizeOverLifetimeEnabled = true;
    particles->sortingOrder = 5;
    // Without this link a click would still sound but show no particles.
    controller->burst = particles;

    // The UI: a title panel and a button.
    auto* canvasObject = scene.CreateGameObject<RectTransform>("Canvas");
    canvasObject->AddComponent<CanvasScaler>();
    canvasObject->AddComponent<Canvas>();
    Transform* root = &canvasObject->transform();

    auto* panel = MakeRect(scene, "Panel", root, {0.5f, 1.0f}, {0, -260}, {900, 260});
    auto* panelImage = panel->gameObject().AddComponent<Image>();
    panelImage->sprite = SpriteAtlas::Get("panel");
    panelImage->type = Image::Type::Sliced;
    auto* title = MakeRect(scene, "Title", panel, {0.5f, 0.5f}, {0, 20}, {860, 140});
    auto* titleText = title->gameObject().AddComponent<Text>();
    titleText->setText("Dragon Volley");
    titleText->fontSize = 96;
    titleText->alignment = TextAnchor::MiddleCenter;
    auto* subtitle = MakeRect(scene, "Subtitle", panel, {0.5f, 0.5f}, {0, -70}, {860, 60});
    auto* subtitleText = subtitle->gameObject().AddComponent<Text>();
    subtitleText->setText("<color=#29d2af>engine demo</color> - 1,234,567 sprites of fun");
    subtitleText->fontSize = 40;
    subtitleText->alignment = TextAnchor::MiddleCenter;
    subtitleText->setColor(Color::Hex(0xdbd5e4));

    auto* buttonRect = MakeRect(scene, "Button", root, {0.5f, 0.0f}, {0, 300}, {560, 150});
    auto* buttonImage = buttonRect->gameObject().AddComponent<Image>();
    buttonImage->sprite = SpriteAtlas::Get("pill");
    buttonImage->type = Image::Type::Sliced;
    buttonImage->setColor(Color::Hex(0x29d2af));
    auto* button = buttonRect->gameObject().AddComponent<Button>();
    Ref<DemoController> demo(controller);
    // The listener outlives this function, so it captures a Ref that it can test at each click
    // instead of the local raw pointer.
    button->onClick.AddListener([demo] {
        if (demo) demo->OnButton();
    });
    Ref<Transform> press(buttonRect);
    button->onPressChanged = [press](bool pressed) {
        // The label is a child of the button, so it shrinks and grows along with it.
        if (press) DOScale(*press, pressed ? 0.95f : 1.0f, 0.1f).SetUpdate(true);
    };
    auto* label = MakeRect(scene, "Label", buttonRect, {0.5f, 0.5f}, {0, 0}, {540, 130});
    auto* labelText = label->gameObject().AddComponent<Text>();
    labelText->setText("Burst!");
    labelText->fontSize = 64;
    labelText->alignment = TextAnchor::MiddleCenter;
    // The label covers 540 by 130 of the button's 560 by 150, so it must not take the pointer away
    // from the button beneath it.
    labelText->raycastTarget = false;
}

}  // namespace

void RegisterDemoScene(Engine& engine) {
    // The name is the key for loading: passing --scene Demo on the command line selects this
    // builder.
    engine.registerScene("Demo", BuildDemo);
}
