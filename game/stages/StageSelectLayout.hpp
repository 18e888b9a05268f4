#pragma once

class PanelStageSelect;
class StageDifficultDataobject;

namespace dv {
class RectTransform;
}

// The stage list in the game's look, placed under `parent` (a full-screen rect of a 1080-wide
// canvas): a card with six stage buttons, the page arrows and number, and a close button. It comes
// back hidden; the caller fills and opens it (SetData, Open). `data` is the stage table, the game's own
// one when null.
PanelStageSelect* PlaceStageSelect(dv::RectTransform& parent, const StageDifficultDataobject* data = nullptr);
