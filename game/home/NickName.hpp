#pragma once

#include <string>
#include <string_view>

// The rules a typed nickname follows, shared by the nickname panel and popup.
namespace NickName {

// Characters the field takes at most.
inline constexpr int kCharacterLimit = 12;
// A name is accepted from this many characters on.
inline constexpr std::size_t kMinLength = 3;
inline constexpr const char* kSuccessToast = "Success!!";
inline constexpr const char* kShortToast = "<color=#404252>Nickname length is short</color>";

// Only ASCII letters and digits stay.
std::string Filter(std::string_view text);
// Stores an accepted name and shows the success toast, or shows the short-name toast; true when
// stored.
bool Submit(const std::string& text);

}  // namespace NickName
