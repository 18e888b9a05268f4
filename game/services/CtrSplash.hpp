#pragma once

#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/frame/CtrBase.hpp"

namespace dv {
class CanvasGroup;
}

// The first scene: the studio mark fades in, holds, fades out, then the title scene loads.
// It does not register as the scene's controller (its own creation step hides the mark instead).
class CtrSplash : public CtrBase {
  public:
    // The studio mark, faded as one.
    dv::Ref<dv::CanvasGroup> splash;

    void Awake() override;
    void Start() override;

  private:
    dv::Sequence StartCo();
    dv::Sequence CheckUpdateCo();
};
