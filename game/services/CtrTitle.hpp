#pragma once

#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/frame/CtrBase.hpp"

class LoadingAnim;

// The title scene: the spinner turns, the daily counters roll over, and the app goes on to the home
// scene, or to the tutorial home on the very first run.
class CtrTitle : public CtrBase {
  public:
    dv::Ref<LoadingAnim> loadingAnim;

    void Start() override;
    // Goes on past the title.
    void LoadNext();
    // The first run owns the first dragon and starts with the tutorial.
    void FirstRun();

  private:
    dv::Sequence StartCo();
};
