#pragma once

#include <string>

// One translation of a text: the language code as the player record stores it ("us", "kr") and the
// text in that language.
struct LocalizationItem {
    std::string key;
    std::string value;
};
