#pragma once

class CtrResult;

namespace dv {
class Scene;
}

// The result screen in the game's look, wired into its controller: the stage card, the score panel
// with the new-record ribbon, the level bar, the reward row, the ad bonus, the home and next buttons,
// the rating request, the refill popup, the reward window and the scene's ad manager. The tutorial's
// result leads only back to the tutorial's second home.
CtrResult* PlaceResultScreen(dv::Scene& scene, bool isTutorial);
