#pragma once

#include "game/play/autoplay/PointerStep.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/play/autoplay/RunRecord.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace dv {
class Camera;
class GameObject;
}  // namespace dv

class CtrGame;
class CtrUI;
class Player;

// A bot that plays runs the way a player does: everything it does is a finger on the screen, queued
// into dv::Input at the points the camera and the UI put things. It aims at the blocks, fires, recalls
// the volley once the return-ball button lights up, fires the rocket when it is ready, dismisses the
// tutorial cards, declines or takes the continue, and presses on from the stage clear popup.
//
// It lives in the persistent scene and plays whatever play scene is loaded. When a run has ended and
// its result scene is up, it reports the run (onRunEnd, and the RUN line in the log unless the app
// writes it) and, if asked, ends the app.
class AutoPlayer : public dv::Component {
  public:
    struct Settings {
        // Take the one ad continue of a run when it is offered (and watch the ad to its end).
        bool takeContinue = false;
        bool useRocket = true;
        // Request the app's quit once the run has been reported.
        bool quitWhenDone = false;
        // Write the RUN line into the log when the run ends; off when the app writes it last, as the
        // final line of a headless run.
        bool logRunLine = true;
        // Game seconds between two decisions, so that a watcher can follow; 0 plays at once.
        float thinkSeconds = 0;
        std::uint64_t seed = 1;
        // Keep every volley at this speed (1, 2 or 4) with the fast-forward button once it shows;
        // 0 leaves the speed to the game.
        int speed = 0;
        // Plays this recorded run back instead of choosing: each aim is set exactly as recorded,
        // each recall comes on the recorded step of its volley, each rocket goes up its column.
        std::shared_ptr<const RunRecord> replay;
    };

    struct RunReport {
        int stage = 0;
        bool boss = false;
        int turns = 0;
        int score = 0;
        bool cleared = false;
    };

    // What it has done, for the soak and for tests.
    struct Counters {
        int volleys = 0;
        int recalls = 0;
        int rockets = 0;
        // Shots of 60 degrees or more toward the nearer wall, from within 0.6 of the launch range's end.
        int steepNearWall = 0;
        int continues = 0;
        int runs = 0;
        int speedTaps = 0;
    };

    Settings settings;
    // Called once per finished run.
    std::function<void(const RunReport&)> onRunEnd;

    const Counters& counters() const { return counters_; }
    // A run is under way (from its play scene's start to its report).
    bool inRun() const { return runOpen_; }

    // "RUN stage=<n> boss=<0|1> turns=<t> score=<s> outcome=<clear|gameover>".
    static std::string RunLine(const RunReport& report);

    // The press point for an aim at `angle` degrees (0 up, positive to the left) from `pivot`: the
    // farthest point along the aim that lies inside `field` (min and max corners, world units).
    static dv::Vec2 AimPoint(dv::Vec2 pivot, float angle, dv::Vec2 fieldMin, dv::Vec2 fieldMax);

    void Awake() override;
    void Start() override;
    void Update() override;
    // A replayed recall lands on its exact step of the volley.
    void FixedUpdate() override;

  private:
    enum class Phase { Idle, Playing, Ended };

    void PlayFrame(CtrGame& game, CtrUI& ui, Player& player);
    // While the balls fly: the recall once the button lights up, and the fast-forward button. Taps
    // go into this frame's input at once, so that they answer before the next fixed step whatever
    // the frame rate: the volley's outcome never depends on when the bot looked.
    void FlyFrame(CtrUI& ui, Player& player);
    // Answers whether it found something to press.
    bool HandleTutorial();
    bool HandleAdVideo();
    bool HandleEndPopups(CtrGame& game, CtrUI& ui);
    bool HandleRocket(CtrGame& game);
    void Aim(Player& player);
    // Where to press for an aim at `angle`: a point along it on the screen that reaches the aim area
    // (no HUD button over it); nullopt when there is none.
    static std::optional<dv::Vec2> PressPoint(const dv::Camera& camera, dv::Vec2 pivot, float angle,
                                              dv::Vec2 fieldMin, dv::Vec2 fieldMax);
    void AimGesture(dv::Vec2 start, dv::Vec2 end);
    // The aim angle the bot would like: at a cell it should break, with some spread.
    float ChooseAngle(Player& player);
    int ChooseRocketColumn(CtrGame& game);
    // The replay's next entry, when it belongs to this turn and is of this kind.
    const RunRecord::Action* NextReplayed(RunRecord::Action::Kind kind, int turn) const;
    void ReplayAim(Player& player, float angle);

    // A tap on the centre of a UI element, when it is fully shown; answers whether it tapped.
    bool Tap(const dv::GameObject* target);
    void TapAt(dv::Vec2 screen);
    // A press and release in the next frame's input, at the centre of a shown UI element.
    bool TapNow(const dv::GameObject* target);
    void Think(float seconds);
    void EndRun(const CtrGame& game, bool cleared);
    void Report();

    Counters counters_;
    std::deque<PointerStep> gesture_;
    std::mt19937_64 random_;
    Phase phase_ = Phase::Idle;
    bool runOpen_ = false;
    RunReport report_;
    // Game time before which no new decision is made.
    double nextDecision_ = 0;
    // The volley in flight has been recalled already.
    bool recalledThisVolley_ = false;
    bool volleyInFlight_ = false;
    bool continueAsked_ = false;
    // The frame of the last fast-forward tap: the next waits until that one has answered.
    std::uint64_t speedTapFrame_ = 0;
    // The replay's entries used so far.
    std::size_t replayed_ = 0;
    // The scene the run was played in, so that the report waits for the next one.
    std::string runScene_;
};
