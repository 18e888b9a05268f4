#pragma once

#include "engine/core/Math.hpp"

#include <string>

class ButtonBase;
class CharacterGetSystem;
class DailyRewardSystem;
class MissionPanel;
class PanelBallSkin;
class PanelBase;
class PanelCharacters;
struct HomeLayout;

namespace dv {
class RectTransform;
class Scene;
class Transform;
}  // namespace dv

// The collection side of the home screen, for the home scene's builder: the hatching overlay, the egg
// shop, the roster, the missions and the daily gift calendar, each placed and wired like an inspector
// would. The panels go on the home canvas, hidden until opened; the overlay and the calendar have
// canvases of their own over it.
namespace HomeCollection {

// Authored values of the collection.
inline constexpr int kEggPrices[4] = {100, 300, 800, 2000};
// Gems a duplicate gives back, by character rarity (basic .. God).
inline constexpr int kReturnGems[7] = {10, 20, 50, 150, 400, 800, 1500};
inline constexpr int kHatchingSortingOrder = 60;
inline constexpr int kCalendarSortingOrder = 50;

// The controls of the collection the tour's homes point at, as the builders below made them.
struct Controls {
    ButtonBase* eggsTile = nullptr;
    ButtonBase* dragonsTile = nullptr;
    ButtonBase* firstEggBuy = nullptr;  // the egg shop's Normal egg
    ButtonBase* eggShopBack = nullptr;
    ButtonBase* rosterBack = nullptr;
};

CharacterGetSystem* PlaceCharacterGetSystem(dv::Scene& scene);
// `controls`, when given, is told the panel's controls the tour points at.
PanelBallSkin* PlacePanelBallSkin(dv::RectTransform& canvas, Controls* controls = nullptr);
PanelCharacters* PlacePanelCharacters(dv::RectTransform& canvas, Controls* controls = nullptr);
MissionPanel* PlaceMissionPanel(dv::RectTransform& canvas);
DailyRewardSystem* PlaceDailyRewardSystem(dv::Scene& scene);

// A home button that opens `panel` as the home screen does: SetData, then Open.
void AddOpenButton(dv::Transform& widgets, const std::string& name, const std::string& label,
                   const std::string& icon, dv::Vec2 position, PanelBase* panel);

// Everything above at once on the home screen: the panels under the layout's panels, the egg shop as
// the home's ball panel, tiles for the egg shop, the roster and the missions, and (outside the tour's
// homes) the calendar, opened by the home controller on its first frame.
Controls PlaceAll(dv::Scene& scene, HomeLayout& layout);

}  // namespace HomeCollection
