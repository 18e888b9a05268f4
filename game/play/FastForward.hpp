#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class GameObject;
class Text;
}  // namespace dv

// Fast-forward for long volleys. Once a volley has flown kShowSeconds, a button beside the recall
// steps the speed 1x -> 2x -> 4x -> 1x; with the automatic speed on (the pause popup's switch, on
// unless the player turned it off) the volley goes to 2x after kAutoDoubleSeconds and to 4x after
// kAutoQuadSeconds by itself. The speed is the game clock's scale: each frame runs two or four fixed
// steps of the same size instead of one, so a volley plays exactly as it would at 1x, only sooner.
// Every volley starts at 1x; the turn change, popups and the end of a run are at 1x; a pause stops
// the clock and its close resumes at the chosen speed.
class FastForward : public dv::Component {
  public:
    // Authored: the button (hidden until the volley has flown long enough) and its "2x" label.
    dv::Ref<dv::GameObject> button;
    dv::Ref<dv::Text> label;

    static constexpr float kShowSeconds = 2;
    static constexpr float kAutoDoubleSeconds = 5;
    static constexpr float kAutoQuadSeconds = 10;

    static FastForward* instance();
    // The game clock's scale for a pause that closes: the chosen speed during a volley, else 1.
    static float ResumeScale();

    int speed() const { return speed_; }
    // Answers the stored choice of the pause popup's switch.
    static bool AutoSpeed();

    // The button's click: 1x -> 2x -> 4x -> 1x.
    void Click_FastForward();
    // From the launcher: a volley leaves at 1x; its turn change goes back to 1x.
    void VolleyStarted();
    void VolleyEnded();

    void Start() override;
    // Counts the volley's flight in fixed steps, so that the button and the automatic steps come
    // at the same moment of the volley at any frame rate and speed.
    void FixedUpdate() override;
    void Update() override;

  private:
    void SetSpeed(int speed);
    void ShowButton(bool shown);

    bool flying_ = false;
    int flightSteps_ = 0;
    int speed_ = 1;
};
