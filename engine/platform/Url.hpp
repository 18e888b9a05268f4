#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace dv {

// Opens web and store pages with the platform's own opener.
class Url {
  public:
    // Only http, https and market URLs are opened (the scheme in any case); a URL with a space or a
    // control character is refused too. A refusal is logged as a warning and answers false.
    // True when the opener was started; whether it then shows the page is out of our hands.
    static bool Open(std::string_view url);

    // True when Open would hand the URL on.
    static bool IsAllowed(std::string_view url);

    // Replaces the platform opener: allowed URLs go to the hook, unchanged, instead of being opened.
    // An empty function restores the platform opener. Main thread only.
    static void setOpenerForTests(std::function<bool(const std::string&)> opener);
};

}  // namespace dv
