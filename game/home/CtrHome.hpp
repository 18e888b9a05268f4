#pragma once

#include "engine/core/Object.hpp"
#include "engine/sequence/Sequence.hpp"
#include "game/frame/CtrBase.hpp"
#include "game/frame/PanelHost.hpp"

namespace dv {
class CanvasGroup;
class Text;
}  // namespace dv

// The home screen's controller: shows the plays left, starts a run and swaps its own widgets for a
// menu panel and back. Registers as the scene's controller; its own first frame replaces the
// system-settings step.
class CtrHome : public CtrBase, public PanelHost {
  public:
    // The home screen's own widgets, faded and scaled as one.
    dv::Ref<dv::CanvasGroup> canvasGroupHome;
    dv::Ref<dv::Text> PlayableCountText;

    void Start() override;
    void SetData();
    // The home/panel transition: true brings the home widgets back (closing `targetGroup` first when
    // given), false hides them and then shows `targetGroup` when given.
    void SetHomeUI(bool value, dv::CanvasGroup* targetGroup, float t) override;
    PanelHost* panelHost() override { return this; }
    void ClickPlay();

  private:
    dv::Sequence ShowHomeNextFrame();
    void ShowHomeWidgets(float t);
};
