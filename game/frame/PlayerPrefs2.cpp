/*
 * Stores a flag as an int, 1 or 0, and reads it back by comparison with 1.
 */
#include "game/frame/PlayerPrefs2.hpp"

#include "engine/platform/PlayerPrefs.hpp"

bool PlayerPrefs2::GetBool(std::string_view key) {
    return dv::PlayerPrefs::GetInt(key, 0) == 1;
}

void PlayerPrefs2::SetBool(std::string_view key, bool state) {
    dv::PlayerPrefs::SetInt(key, state ? 1 : 0);
}
