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

    // From the press that fires a volley until its last ball is home and the ready sequence begins.
    bool IsVolleyUnderWay() const { return volleyUnderWay_; }

    void SetData();
    void ShotBall();
    void SetNextPositionX(float posX);
    void ReturnBall();
    dv::Sequence ContinuePlayerCo();

    // Seconds between two balls of a volley.
    static constexpr float kShotInterval = 0.035f;
    // How many copies of the character's ball are made when the run is set up.
    static constexpr int kBallPoolSize = 50;

  private:
    // The gain label, the cells removed, the volley grown by one ball per cell, the list emptied:
    // the end of both the ready and the continue sequence.
    void GatherCells();
    // Fades the HUD's ball-count label.
    static void FadeBallCount(float alpha);
    static void ShowBallCount(int count);

    dv::Sequence ShotBallCo();
    // Waits, a frame at a time, until every ball is home.
    dv::Sequence CheckBallCo();
    dv::Sequence ReturnBallCo();
    dv::Sequence ReadyCo();

    bool volleyUnderWay_ = false;

    static inline dv::Ref<Player> _instance;
};
