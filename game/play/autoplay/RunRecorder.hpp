#pragma once

#include "engine/core/Component.hpp"
#include "game/play/autoplay/RunRecord.hpp"

#include <cstdint>
#include <string>

// Writes the run being played, by a player or the bot, into a RunRecord file: the run's start when
// its play scene is up, then each volley's aim, recall and rocket as they happen. The file is
// rewritten after every entry, so a run that is cut short keeps what it played. It lives in the
// persistent scene and records the first run it sees.
class RunRecorder : public dv::Component {
  public:
    std::string path;
    // The seed the game's random numbers were started from.
    std::uint64_t seed = 1;

    const RunRecord& record() const { return record_; }

    void Awake() override;
    void Update() override;

  private:
    void Save();

    RunRecord record_;
    bool started_ = false;
    bool done_ = false;
    bool wasUnderWay_ = false;
    bool recallNoted_ = false;
    bool writeFailed_ = false;
    int rocketsSeen_ = 0;
};
