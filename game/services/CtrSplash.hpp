#pragma once

#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/frame/CtrBase.hpp"

namespace dv {
class CanvasGroup;
}

// The first scene: the studio mark fades in, holds, and fades out while the cover closes over it on
// the way to the title. It does not register as the scene's controller (its own creation step hides
// the mark instead).
class CtrSplash : public CtrBase {
  public:
    // The studio mark, faded as one.
    dv::Ref<dv::CanvasGroup> splash;

    static constexpr float kFadeInTime = 0.25f;
    // Counted from the start of the fade-in.
    static constexpr double kHoldSeconds = 2.0;
    static constexpr float kFadeOutTime = 0.2f;

    void Awake() override;
    void Start() override;

  private:
    dv::Sequence StartCo();
};
