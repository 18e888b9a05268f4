/*
 * Reduces typed nicknames to the allowed characters and stores those that are long enough. Filter
 * and Submit are separate steps: Submit checks the length alone and does not filter.
 */
#include "game/home/NickName.hpp"

#include "game/frame/GameData.hpp"
#include "game/home/CommonUI.hpp"

namespace {

void Toast(const std::string& text) {
    // With no CommonUI present the message is dropped.
    if (CommonUI* common = CommonUI::Current()) common->SetToast(text, CommonUI::kToastSeconds);
}

bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

namespace NickName {

std::string Filter(std::string_view text) {
    std::string kept;
    for (char c : text) {
        // "Max_07 b" becomes "Max07b".
        if (IsLetterOrDigit(c)) kept.push_back(c);
    }
    return kept;
}

bool Submit(const std::string& text) {
    // "ab" is refused and the stored name stays as it was; "abc" passes.
    if (text.size() < kMinLength) {
        Toast(kShortToast);
        return false;
    }
    GameData::NickName = text;
    Toast(kSuccessToast);
    return true;
}

}  // namespace NickName
