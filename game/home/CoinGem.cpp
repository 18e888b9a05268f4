/*
 * Shows the stored coin, gem and book amounts and keeps them current. Awake subscribes to currency
 * changes, and each change rewrites the matching label at once. The Co methods instead start a
 * sequence that counts a label up to an amount already stored. The remaining methods show, hide,
 * or shrink and dim the whole bar.
 */
#include "game/home/CoinGem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/GameData.hpp"
#include "game/frame/Utility.hpp"

#include <memory>
#include <string>

namespace {

constexpr float kCountUpSeconds = 0.5f;

int StoredCoin() {
    return GameData::Coin;
}
int StoredGem() {
    return GameData::Gem;
}
int StoredBook() {
    return GameData::Book;
}

void Write(const dv::Ref<dv::Text>& label, int amount) {
    if (label) label->setText(Utility::ChangeThousandsSeparator(amount));
}

}  // namespace

void CoinGem::Awake() {
    // The callback holds a Ref and tests it, so a call that comes after the bar is gone does
    // nothing.
    dv::Ref<CoinGem> self(this);
    GameData::onCurrencyChanged.set(this, [self](CurrencyKind kind) {
        if (!self) return;
        switch (kind) {
            case CurrencyKind::Coin:
                self->SetCoin();
                break;
            case CurrencyKind::Gem:
                self->SetGem();
                break;
            case CurrencyKind::Book:
                self->SetBook();
                break;
        }
    });
    // Fills the labels now, since the callback only reports later changes.
    SetCoin();
    SetGem();
    SetBook();
}

void CoinGem::OnDestroy() {
    // Without a bar a currency setter still stores and counts; it just refreshes nothing.
    GameData::onCurrencyChanged.release(this);
}

void CoinGem::SetCoin() {
    Write(textCoin, GameData::Coin);
}

void CoinGem::SetGem() {
    Write(textGem, GameData::Gem);
}

void CoinGem::SetBook() {
    Write(textBook, GameData::Book);
}

void CoinGem::SetCoinCo(int coinValue) {
    StartSequence(CountUp(textCoin, &StoredCoin, coinValue));
}

void CoinGem::SetGemCo(int gemValue) {
    StartSequence(CountUp(textGem, &StoredGem, gemValue));
}

void CoinGem::SetBookCo(int gemValue) {
    StartSequence(CountUp(textBook, &StoredBook, gemValue));
}

// Expects the grant to be in the store already and works back to the starting figure: with 150
// stored and a grant of 50, it counts from 100 to 150. The amount comes as a function so that it
// can be read again at the end, which picks up changes made during the count.
dv::Sequence CoinGem::CountUp(dv::Ref<dv::Text> label, int (*stored)(), int grant) {
    const int target = stored();
    // Shared with the tween, which may outlive this sequence by a frame.
    auto shown = std::make_shared<int>(target - grant);
    dv::DOTweenValue(*shown, target, kCountUpSeconds, [shown](int value) { *shown = value; })
        .SetEase(dv::Ease::Linear)
        .SetTarget(this);
    float timer = kCountUpSeconds;
    while (timer > 0) {
        // Written every frame, so a figure set by SetCoin, SetGem or SetBook during the count is
        // soon replaced by the running one.
        Write(label, *shown);
        co_await dv::NextFrame();
        timer -= dv::Time::deltaTime();
    }
    // The final figure is written plain, without separators, the way the bar has always ended it.
    if (label) label->setText(std::to_string(stored()));
}

void CoinGem::Show() {
    gameObject().SetActive(true);
}

void CoinGem::Hide() {
    gameObject().SetActive(false);
}

void CoinGem::SetSmallSize() {
    if (canvasGroup) {
        dv::Tweens::Kill(canvasGroup.get());
        dv::DOFade(*canvasGroup, 0.5f, 0.25f).SetEase(dv::Ease::OutCubic);
    }
    // Clears a resize still in progress, so switching quickly between small and large ends at the
    // size asked for last.
    dv::Tweens::Kill(&transform());
    dv::DOScale(transform(), 0.9f, 0.25f).SetEase(dv::Ease::OutCubic);
}

void CoinGem::SetLargeSize() {
    if (canvasGroup) {
        dv::Tweens::Kill(canvasGroup.get());
        dv::DOFade(*canvasGroup, 1.0f, 0.25f).SetEase(dv::Ease::OutCubic);
    }
    dv::Tweens::Kill(&transform());
    dv::DOScale(transform(), 1.0f, 0.2f).SetEase(dv::Ease::InOutCubic);
}
