#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/frame/LocalizationItem.hpp"

#include <string>
#include <vector>

namespace dv {
class Text;
}

// A label that picks its text by the player's language code once, on its first frame.
class MultiLanguage : public dv::Component {
  public:
    std::vector<LocalizationItem> items;
    dv::Ref<dv::Text> textObject;

    void Start() override;

    // The text for a language code: the exact (case-sensitive) match, else the first item, else empty.
    static std::string TextFor(const std::vector<LocalizationItem>& items, const std::string& code);
};
