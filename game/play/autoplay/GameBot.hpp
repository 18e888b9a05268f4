#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/play/autoplay/BotFinger.hpp"
#include "game/play/autoplay/BotScreen.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AutoPlayer;

namespace dv {
class Scene;
}

// The bot that plays the whole game as a player would, from the splash on: home, the stage list, the
// run (played by its AutoPlayer), the result screen with its rewards, the next stage while plays are
// left, and home at the end. Everything it does is a tap on a real widget. It writes each run's RUN
// line as the run ends and, once it is done, the RECORD line, both through `writeLine`.
class GameBot : public dv::Component {
  public:
    struct Settings {
        int runs = 1;
        // Game seconds between two decisions in a window, so that a watcher can follow.
        float pace = 0;
        // Request the app's quit once the RECORD line is written.
        bool quitWhenDone = true;
        std::uint64_t seed = 1;
        // The speed its volleys are kept at (1, 2 or 4); 0 leaves it to the game.
        int speed = 0;
    };

    // Nothing changed on screen for this long (no scene change, no volley): the bot gives up.
    static constexpr double kStuckSeconds = 300;

    Settings settings;
    // Where the RUN and RECORD lines go; standard output unless a test listens.
    std::function<void(const std::string&)> writeLine;

    // The bot and its AutoPlayer on one object of the persistent scene.
    static GameBot* Create(dv::Scene& persistent, const Settings& settings);

    const BotPlan& plan() const { return plan_; }
    bool done() const { return done_; }
    // The bot ended because nothing moved for kStuckSeconds.
    bool stuck() const { return stuck_; }
    AutoPlayer* autoPlayer() const { return autoPlayer_.get(); }

    void Start() override;
    void Update() override;

  private:
    void Finish(bool stuck);
    void Write(const std::string& line);
    bool Moved();

    BotFinger finger_;
    BotPlan plan_;
    std::vector<std::unique_ptr<BotScreen>> screens_;
    dv::Ref<AutoPlayer> autoPlayer_;
    bool done_ = false;
    bool stuck_ = false;
    // What last counted as progress, and when.
    std::string lastScene_;
    int lastVolleys_ = -1;
    double lastProgress_ = 0;
};
