#pragma once

namespace dv {
class Engine;
}

// Fills the frame's hooks of `engine` with the screens that answer them: the overlay, the loading
// cover, the play allowance and the reminders. The game's set-up calls it; so does every test engine.
void InstallScreenHooks(dv::Engine& engine);
