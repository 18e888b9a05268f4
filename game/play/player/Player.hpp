#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/sequence/Sequence.hpp"

#include <vector>

namespace dv {
class GameObject;
class ParticleSystem;
class TextMesh;
class Transform;
}  // namespace dv

class Ball;
class BlockBase;
class CharacterDatas;
class Character;
class GuideLine;

// The launcher: places the selected character, sizes and fires the volley, waits for every ball to
// come home, grows the volley by the collected extra-ball cells and hands the turn back.
class Player : public dv::Component {
  public:
    // Its position is the launch point and its rotation the aim.
    dv::Ref<GuideLine> guideLine;
    // The ball resting at the launcher between volleys.
    dv::Ref<dv::GameObject> ballImage;
    // The next volley's launch point; its height is the launcher's.
    dv::Vec3 nextPosition;
    // Balls in flight.
    std::vector<dv::Ref<Ball>> activeBall;
    // Extra-ball cells collected during the volley.
    std::vector<dv::Ref<BlockBase>> addBallBlock;
    // The first ball of the volley has come home.
    bool isFirst = false;
    // "ShotRot", made at set-up: the launch pose at the moment of firing.
    dv::Ref<dv::GameObject> shotRot;
    bool isReturnBall = false;
    dv::Ref<dv::ParticleSystem> fxGet;
    dv::Ref<dv::TextMesh> textGetBallCount;

    // Authored: the catalogue, ball and model templates, where the model stands.
    const CharacterDatas* CharacterData = nullptr;
    // The first one's circle radius sizes the wall triggers.
    std::vector<dv::PrefabRef> balls;
    // Models carrying a Character, indexed by the selected character number.
    std::vector<dv::PrefabRef> Dragons;
    dv::Ref<Character> selectDragon;
    dv::Ref<dv::Transform> characterPos;
    dv::PrefabRef selectBall;
    dv::Ref<dv::GameObject> returnBallHilightObject;

    int ballMaxCount = 1;
    // Balls of the volley not fired yet.
    int ballCount = 1;
    // Range of the launch point's x.
    float minX = 0;
    float maxX = 0;
    // Seconds after the last ball before the return-ball button is highlighted.
    float maxDuration = 10;

    static Player* instance();

    // Every fixed step of a volley: the firing and the homecoming watch count game time in fixed
    // steps, so a volley plays the same at any frame rate and any speed.
    void FixedUpdate() override;

    void SetData();
    void ShotBall();
    void SetNextPositionX(float posX);
    void ReturnBall();
    dv::Sequence ContinuePlayerCo();
    // From the firing until the ready sequence or the recall.
    bool volleyUnderWay() const { return firing_ || watching_; }
    // Fixed steps from the release of the volley to now, or to its recall.
    int volleySteps() const { return volleySteps_; }

    // Seconds between two balls of a volley.
    static constexpr float kShotInterval = 0.035f;
    // From the release to the first ball.
    static constexpr float kShotDelay = 0.1f;
    // How many copies of the character's ball are made when the run is set up.
    static constexpr int kBallPoolSize = 50;

  private:
    // The gain label, the cells removed, the volley grown by one ball per cell, the list emptied:
    // the end of both the ready and the continue sequence.
    void GatherCells();
    // Fades the HUD's ball-count label.
    static void FadeBallCount(float alpha);
    static void ShowBallCount(int count);

    // One fixed step of the firing: the balls that are due leave, 0.035 s apart on the step clock.
    void StepFiring();
    // One fixed step of the homecoming watch: the ready sequence once every ball is home, the
    // return-ball highlight once they have been out longer than maxDuration.
    void StepWatch();
    dv::Sequence ReturnBallCo();
    dv::Sequence ReadyCo();

    bool firing_ = false;
    bool watching_ = false;
    // Fixed steps since the release, and since the watch began.
    int firingSteps_ = 0;
    int watchSteps_ = 0;
    int volleySteps_ = 0;
    // Balls of the volley fired so far.
    int fired_ = 0;
    bool highlighted_ = false;
    dv::Vec3 shotPosition_;
};
