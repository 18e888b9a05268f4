#pragma once

#include <functional>
#include <string>
#include <string_view>

class ButtonBase;
class CtrHome;
class PanelBase;

namespace dv {
class RectTransform;
class Scene;
}  // namespace dv

// How a home scene is set up: the everyday home, or the tour's homes built on it.
struct HomeOptions {
    // The tour's homes: the tour leads, so the builders of other panels leave out what would open by
    // itself over it (the daily calendar).
    bool tutorial = false;
};

// What the home builder hands the builders of other screens' panels.
struct HomeLayout {
    CtrHome* home = nullptr;
    // The home canvas: panels are placed under it, over the home widgets.
    dv::RectTransform* canvas = nullptr;
    // The home widgets' group, faded and scaled as one by the panel transitions.
    dv::RectTransform* widgets = nullptr;
    // The row of menu tiles at the bottom of the home screen.
    dv::RectTransform* dock = nullptr;
    // Where a panel placed now goes in the canvas's drawing order: over the home and the other
    // panels, under the settings sheet and the popups.
    dv::RectTransform* panels = nullptr;
    HomeOptions options;
    // Controls the tour's homes point at, as their builders made them.
    ButtonBase* play = nullptr;
    ButtonBase* stagesTile = nullptr;
};

// Places the whole home screen: camera, music, ads, the home widgets with the player card, the play
// button and the plays left, the dock, the start panel, the shop, my page, the ranking board, the
// settings sheet, the refill popup, the daily gift page and the buy popup, all wired into CtrHome.
HomeLayout PlaceHome(dv::Scene& scene, const HomeOptions& options = {});

// Adds a menu tile to the dock (the row re-centres itself); for the panels of other screens.
ButtonBase* AddDockButton(HomeLayout& layout, std::string_view name, std::string caption,
                          std::string_view icon, std::function<void()> onClick);
