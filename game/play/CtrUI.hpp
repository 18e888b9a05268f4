#pragma once

#include "game/frame/CtrBase.hpp"

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/sequence/Sequence.hpp"

#include <optional>
#include <vector>

namespace dv {
class Camera;
class GameObject;
class Text;
class TextMesh;
class Transform;
}  // namespace dv

class PopupPause;
class PopupContinue;
class PopUpClear;
class ComboEffectText;
class ButtonRocket;

// The play scene's HUD: turn, score and ball-count labels, the pause and return-ball buttons, the
// popups, the bonus banners, the rocket's per-turn charge and the camera fitted to the screen.
class CtrUI : public CtrBase {
  public:
    // Popups of the play scene.
    dv::Ref<PopupPause> _PopupPause;
    dv::Ref<PopupContinue> _PopupContinue;
    dv::Ref<dv::GameObject> _PopupAdContinue;
    dv::Ref<dv::GameObject> _PopupAdContinueButton;
    dv::Ref<PopUpClear> _PopupClear;

    // Shown as "x{0}"; a world label, because the launcher moves it to the launch point's x.
    dv::Ref<dv::TextMesh> textBallCount;
    dv::Ref<dv::GameObject> btnReturnBall;
    dv::Ref<dv::Text> textTurn;
    // The scene variant whose camera must show a taller field.
    bool is8Line = false;
    dv::Ref<dv::Text> textScore;
    // Narrowed on wide screens.
    dv::Ref<dv::Transform> rocketAreaTransform;
    // Element k - 1 is the badge of combo k.
    std::vector<const dv::Sprite*> spriteCombo;
    dv::Ref<ComboEffectText> _ComboEffectText;
    dv::Ref<ButtonRocket> _ButtonRocket;
    // The lucky bonus has been paid in this turn.
    bool isLucky = false;
    dv::Ref<dv::Camera> mainCamera;
    bool isScoreAnim = false;

    // What the camera table gives a screen: the orthographic size, and the rocket area's horizontal
    // scale on the screens that narrow it.
    struct CameraFit {
        float orthographicSize = 0;
        std::optional<float> rocketAreaScale;
    };
    // The table row for width / height (single precision, as the screen gives it), taller for the
    // scene variant that shows more rows.
    static CameraFit FitCamera(float aspect, bool is8Line);

    static CtrUI* instance();

    void SetTurn(int num);
    void SetBallCount(int ballCount);
    // Moves the ball-count label under the launch point at `x`, or along the line beside a corner
    // button that would cover it there, so that it stays readable wherever the launch point is.
    void PlaceBallCount(float x);
    void SetReturnBallButton(bool value);
    void Click_ReturnBall();
    void Click_Pause();
    void AddScore(int num);
    dv::Sequence ScoreAnimCo(int num);
    void AllClear();
    void LuckyBonus();
    void NextTurnReady();
    void SetResolutionScreen();

    // Its own creation step: CtrUI does not register as the scene's controller.
    void Awake() override;
    // Also fits the camera again when the desktop window has been resized.
    void Update() override;

  private:
    // The screen the camera was last fitted to.
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    std::optional<dv::Vec3> rocketAreaRestScale_;
};
