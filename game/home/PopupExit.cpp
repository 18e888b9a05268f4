/*
 * Opens a quit confirmation on start; confirming asks the engine to quit, and Escape closes the
 * popup instead.
 */
#include "game/home/PopupExit.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"

void PopupExit::Start() {
    Open();
}

void PopupExit::Click_Okay() {
    if (isQuit) return;
    isQuit = true;
    dv::Engine::get().requestQuit();
    dv::Log::Info("Quit");
}

void PopupExit::Update() {
    if (dv::Input::GetKeyDown(dv::KeyCode::Escape)) Close();
}
