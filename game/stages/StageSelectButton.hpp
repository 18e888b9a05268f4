#pragma once

#include "engine/core/Object.hpp"
#include "game/home/ButtonBase.hpp"

#include <vector>

class PanelStageSelect;

namespace dv {
class GameObject;
class Image;
struct Sprite;
class Text;
}  // namespace dv

// One stage of the stage list: its number, face and marks (cleared, open, locked, boss).
class StageSelectButton : public ButtonBase {
  public:
    // What SetStageButton's clear state means.
    static constexpr int kCleared = 0;
    static constexpr int kOpen = 1;
    static constexpr int kLocked = 2;

    dv::Ref<dv::Text> StageNumberText;
    dv::Ref<dv::Image> MainImage;
    const dv::Sprite* MainSprite = nullptr;
    const dv::Sprite* LockSprite = nullptr;
    dv::Ref<dv::GameObject> ClearImage;
    dv::Ref<dv::GameObject> TextObject;
    dv::Ref<dv::GameObject> LockImage;
    dv::Ref<dv::GameObject> BossIcon;
    dv::Ref<dv::GameObject> DefaultImage;
    dv::Ref<dv::GameObject> OpenImage;
    std::vector<const dv::Sprite*> backgroundSprites;
    dv::Ref<PanelStageSelect> panelStageSelect;
    bool isLock = false;
    bool isBoss = false;
    int stageLv = 0;

    void SetStageButton(int number, int clearState, PanelStageSelect* selectPanel);
    // Bound to the button's click.
    void ClickOn();

    void Awake() override;
    void OnPointerDown(const dv::PointerEventData& data) override;
};
