#include "game/play/CtrUI.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/PlayManager.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/frame/Utility.hpp"
#include "game/play/player/ButtonRocket.hpp"
#include "game/play/player/Player.hpp"
#include "game/play/ui/ComboEffectText.hpp"
#include "game/play/ui/PopupContinue.hpp"
#include "game/play/ui/PopupPause.hpp"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr float kReturnBallShowSeconds = 0.1f;
// World units between the ball-count label and a button it moves aside for.
constexpr float kBallCountGap = 0.08f;
constexpr float kScoreCountSeconds = 0.5f;
// The taller scene variant shows this much more of the field.
constexpr float k8LineZoom = 1.307f;

}  // namespace

CtrUI* CtrUI::instance() {
    return SceneRegistry::Find<CtrUI>();
}

CtrUI::CameraFit CtrUI::FitCamera(float a, bool is8Line) {
    // The rows are open at both ends on purpose: a screen exactly on 0.47, 0.48, 0.495, 0.55 or 0.58
    // falls through to the last row, like the table the field was tuned with.
    CameraFit fit;
    if (a < 0.43f) {
        fit.orthographicSize = 8.69f;
    } else if (a >= 0.43f && a < 0.47f) {
        fit.orthographicSize = 7.8f;
    } else if (a > 0.47f && a < 0.48f) {
        fit.orthographicSize = 7.6f;
    } else if (a > 0.48f && a < 0.495f) {
        fit.orthographicSize = 7.4f;
    } else if (a > 0.495f && a < 0.55f) {
        fit.orthographicSize = 7.03f;
    } else if (a > 0.55f && a < 0.58f) {
        fit.orthographicSize = 6.28f;
    } else if (a > 0.58f && a < 0.7f) {
        fit.orthographicSize = 7.15f;
        fit.rocketAreaScale = 0.85f;
    } else {
        fit.orthographicSize = 7.5f;
        fit.rocketAreaScale = 0.825f;
    }
    if (is8Line) fit.orthographicSize *= k8LineZoom;
    return fit;
}

void CtrUI::SetTurn(int num) {
    if (textTurn) textTurn->setText(std::to_string(num));
}

void CtrUI::SetBallCount(int ballCount) {
    if (textBallCount) textBallCount->text = Utility::Prefixed("x", std::to_string(ballCount));
}

void CtrUI::SetReturnBallButton(bool value) {
    if (!btnReturnBall) return;
    dv::Transform& button = btnReturnBall->transform();
    dv::DOKill(button);
    if (value) {
        dv::DOScale(button, 1.0f, kReturnBallShowSeconds).SetEase(dv::Ease::OutCubic);
    } else {
        button.setLocalScale({0, 0, 0});
    }
}

void CtrUI::PlaceBallCount(float x) {
    if (!textBallCount) return;
    dv::Transform& label = textBallCount->transform();
    dv::Vec3 at = label.position();
    at.x = x;
    dv::Camera* camera = mainCamera ? mainCamera.get() : dv::Camera::main();
    if (camera && camera->orthographicSize > 0 && dv::Screen::height() > 0) {
        const float pixelsPerUnit = static_cast<float>(dv::Screen::height()) / (2 * camera->orthographicSize);
        const dv::Vec2 half = textBallCount->Measure(pixelsPerUnit) * 0.5f;
        for (const dv::GameObject* button :
             {_ButtonRocket ? &_ButtonRocket->gameObject() : nullptr, btnReturnBall.get()}) {
            if (!button || !button->activeInHierarchy()) continue;
            const auto* rect = dynamic_cast<const dv::RectTransform*>(&button->transform());
            if (!rect) continue;
            const dv::Rect screen = rect->worldRect();
            if (screen.width <= 0 || screen.height <= 0) continue;
            const dv::Vec3 a = camera->ScreenToWorldPoint({screen.x, screen.y});
            const dv::Vec3 b =
                camera->ScreenToWorldPoint({screen.x + screen.width, screen.y + screen.height});
            const dv::Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
            const dv::Vec2 high{std::max(a.x, b.x), std::max(a.y, b.y)};
            const bool overlaps = at.x + half.x > low.x && at.x - half.x < high.x && at.y + half.y > low.y &&
                                  at.y - half.y < high.y;
            if (!overlaps) continue;
            // Out past the button's inner side, toward the middle of the field.
            at.x =
                (low.x + high.x) / 2 < 0 ? high.x + half.x + kBallCountGap : low.x - half.x - kBallCountGap;
        }
    }
    label.setPosition(at);
}

void CtrUI::Click_ReturnBall() {
    Player* player = Player::instance();
    // Between volleys there is nothing to call home: an all-clear made by the rocket keeps the turn.
    if (!player || player->isReturnBall || !player->volleyUnderWay()) return;
    player->isReturnBall = true;
    UiKit::PlayEffect(SoundList::sound_play_common_sfx_ballcollect);
    player->ReturnBall();
}

void CtrUI::Click_Pause() {
    UiKit::PlayEffect(SoundList::sound_common_btn_in);
    if (_PopupPause) _PopupPause->Open();
}

void CtrUI::AddScore(int num) {
    PlayManager* playManager = PlayManager::Instance();
    if (!playManager) return;
    playManager->score += num;
    GameData::NumberOfDailyScore += num;
    GameData::NumberOfScore += num;
    StartSequence(ScoreAnimCo(num));
}

dv::Sequence CtrUI::ScoreAnimCo(int num) {
    PlayManager* playManager = PlayManager::Instance();
    if (!playManager) co_return;
    isScoreAnim = true;
    const int to = playManager->score;
    const int from = to - num;
    // Shared with the tween, which may outlive this sequence when the HUD goes away mid-count.
    auto shown = std::make_shared<int>(from);
    dv::DOTweenValue(from, to, kScoreCountSeconds, [shown](int value) { *shown = value; })
        .SetEase(dv::Ease::OutCubic)
        .SetTarget(this)
        .OnComplete([this] { isScoreAnim = false; });
    // One flag for every count-up: the first tween to end stops them all, and each then shows the
    // run's total, so overlapping count-ups still end on the right score.
    while (isScoreAnim) {
        if (textScore) textScore->setText(Utility::ChangeThousandsSeparator(*shown));
        co_await dv::NextFrame();
    }
    playManager = PlayManager::Instance();
    if (textScore && playManager) textScore->setText(Utility::ChangeThousandsSeparator(playManager->score));
}

void CtrUI::AllClear() {
    if (_ComboEffectText) _ComboEffectText->AllClear();
    if (PlayManager* playManager = PlayManager::Instance()) playManager->countAllClear += 1;
}

void CtrUI::LuckyBonus() {
    if (isLucky) return;
    isLucky = true;
    if (_ComboEffectText) _ComboEffectText->Lucky();
    if (PlayManager* playManager = PlayManager::Instance()) playManager->countLuckyBonus += 1;
}

void CtrUI::NextTurnReady() {
    isLucky = false;
    if (!_ButtonRocket || _ButtonRocket->isRocketReady) return;
    _ButtonRocket->reloadCount += 1;
    _ButtonRocket->SetFillAmount();
}

void CtrUI::SetResolutionScreen() {
    fittedWidth_ = dv::Screen::width();
    fittedHeight_ = dv::Screen::height();
    const float aspect = static_cast<float>(fittedWidth_) / static_cast<float>(fittedHeight_);
    const CameraFit fit = FitCamera(aspect, is8Line);
    if (mainCamera) mainCamera->orthographicSize = fit.orthographicSize;
    if (!rocketAreaTransform) return;
    // Kept so that a window resized back to a narrow screen gets the authored width again.
    if (!rocketAreaRestScale_) rocketAreaRestScale_ = rocketAreaTransform->localScale();
    if (fit.rocketAreaScale) {
        rocketAreaTransform->setLocalScale({*fit.rocketAreaScale, 1, 1});
    } else {
        rocketAreaTransform->setLocalScale(*rocketAreaRestScale_);
    }
}

void CtrUI::Awake() {
    if (_PopupPause) _PopupPause->UIReset();
    if (_PopupContinue) _PopupContinue->UIReset();
    if (_ComboEffectText) _ComboEffectText->UIReset();
    SetReturnBallButton(false);
    SetResolutionScreen();
}

void CtrUI::Update() {
    if (dv::Screen::width() != fittedWidth_ || dv::Screen::height() != fittedHeight_) SetResolutionScreen();
    // Once per press: a held key must not open and close the popup on alternate frames.
    if (dv::Input::GetKeyDown(dv::KeyCode::Escape) && _PopupPause) {
        if (_PopupPause->isOn) {
            _PopupPause->Close();
        } else {
            _PopupPause->Open();
        }
    }
}
