#pragma once

#include "engine/sequence/Sequence.hpp"

#include <memory>
#include <vector>

namespace dv {

// Resumes every live sequence once per frame, after Update, when its wait is over.
class SequenceRunner {
  public:
    SequenceRunner() = default;
    ~SequenceRunner();
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;

    // Registers the coroutine and runs it at once up to its first wait.
    std::shared_ptr<SequenceState> Start(Component* owner, Sequence::Handle handle);
    void ResumeReady();
    std::size_t liveCount() const;

  private:
    void resume(SequenceState& state);
    bool ready(SequenceState& state) const;

    std::vector<std::shared_ptr<SequenceState>> live_;
};

}  // namespace dv
