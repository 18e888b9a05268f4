#pragma once

#include <string_view>

// Booleans on top of the preference store's ints. Only a stored 1 reads true: a missing key, 0, 2 or a
// value of another kind all read false, so a damaged flag never grants anything.
class PlayerPrefs2 {
  public:
    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool state);
};
