#pragma once

#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/GameTestSupport.hpp"
#include "game/art/GameArt.hpp"
#include "game/art/GameWindow.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/play/CtrGame.hpp"
#include "game/play/CtrUI.hpp"
#include "game/play/TiltCamera.hpp"
#include "game/play/player/ButtonRocket.hpp"
#include "game/play/rocket/RocketLayout.hpp"
#include "game/play/ui/ComboEffect.hpp"
#include "game/play/ui/ComboEffectText.hpp"
#include "game/scenes/PlayHud.hpp"
#include "game/scenes/SceneKit.hpp"

#include <functional>
#include <string>

// The turn loop's fields without its run: no start-up sequence, no rows, no launcher. The HUD and the
// combo effects only read and write its counters.
class QuietCtrGame : public CtrGame {
  public:
    void Awake() override {}
    void Start() override {}
};

// A play scene cut down to what the HUD and the combo effects need: the camera, the canvas with the
// HUD and the rocket button, the turn loop's counters and the combo badge's pool. Optionally rendered
// headless.
class PlayHudTest : public GameTest {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr const char* kScene = "HudFixture";

    ~PlayHudTest() override {
        dv::Time::setTimeScale(1);
        dv::Screen::Reset();
    }

    // Loads the scene at the given screen size. `extra` adds to the scene inside its builder.
    void LoadHud(int width = 540, int height = 960, bool render = false,
                 std::function<void(dv::Scene&)> extra = nullptr) {
        dv::Time::setTimeScale(1);
        dv::Screen::SetSize(width, height);
        if (render) {
            RegisterGameArt();
            renderSystem = dv::RenderSystem::Create(*engine, GameRenderSettings(true, width, height));
        }
        PlayManager::Instance();
        engine->registerScene(kScene, [this, extra](dv::Scene& scene) {
            scene.CreateGameObject("PoolManager")->AddComponent<PoolManager>();
            camera = SceneKit::AddMainCamera(scene);
            dv::RectTransform* canvas = SceneKit::AddCanvas(scene);
            game = scene.CreateGameObject("CtrGame")->AddComponent<QuietCtrGame>();
            // Found as the CtrGame it stands in for.
            CtrGame::Register(*game);
            hud = BuildPlayHud(scene, *canvas, *camera);
            game->tiltCamera = hud.tiltCamera;
            rocket = MakeRocketControls(*canvas, scene.CreateGameObject("Field")->transform(),
                                        DefaultRocketLayoutDef());
            game->buttonRocket = rocket.button;
            hud.ui->_ButtonRocket = rocket.button;
            hud.ui->rocketAreaTransform = rocket.areaTransform;
            badge = ComboEffect::MakeTemplate();
            PoolManager::CreatePool(badge, 4, false, 0);
            if (extra) extra(scene);
        });
        engine->LoadScene(kScene);
        engine->runFrames(1);
    }

    void Step(double seconds) { engine->runSeconds(seconds, kFrame); }

    // What the block field does when a block breaks: raise the combo (it stops at 10), then spawn the
    // badge where the block was and let it count.
    ComboEffect* BreakBlock(dv::Vec3 at = {}) {
        if (game->comboCount <= 9) game->comboCount += 1;
        dv::GameObject* copy = PoolManager::Spawn(badge, at, 0);
        if (!copy) return nullptr;
        auto* effect = copy->GetComponent<ComboEffect>();
        effect->SetCombo();
        return effect;
    }

    // The turn loop's own step when the next turn becomes ready (the streak, the HUD's part, the
    // counters).
    void NextTurnReady() { game->NextTurnMoveEnd(); }

    PlayManager& playManager() { return *PlayManager::Instance(); }

    dv::RenderSystem* renderSystem = nullptr;
    dv::Camera* camera = nullptr;
    QuietCtrGame* game = nullptr;
    PlayHud hud;
    RocketControls rocket;
    dv::PrefabRef badge;
};
