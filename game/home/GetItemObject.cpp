/*
 * Runs one reward burst from its origin to the bar. GetItem picks the icon count, the landing
 * point and the sound, starts one Icon sequence per icon and sets a timer that ends in
 * StartCountUp. Icon takes a pooled object, scatters it, sends it to the bar and gives it back,
 * while LateUpdate drops landed icons from flying_ and destroys those whose pool is gone. The
 * emitter has to sit below a GetItem component, where it finds its targets and the bar.
 */
#include "game/home/GetItemObject.hpp"

#include "engine/core/EffectRandom.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/TweenShortcuts.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/Pool.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SoundList.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/CoinGem.hpp"
#include "game/home/GetItem.hpp"

#include <algorithm>

namespace {

// The burst: icons spread within this many world units of the origin before they fly to the bar.
constexpr float kSpread = 0.9f;
// The count-up starts once the icons have reached the bar: 0.65 s of waiting and a 0.15 s hold.
constexpr float kCountUpDelay = 0.65f;
constexpr float kCountUpHold = 0.15f;

}  // namespace

// The first bound that fits wins: 10 gives 3 icons, 11 gives 5, and anything above 1000 gives 20.
// Zero or less also gives 3.
int GetItemObject::IconCount(int value) {
    if (value <= 10) return 3;
    if (value <= 50) return 5;
    if (value <= 100) return 7;
    if (value <= 300) return 9;
    if (value <= 500) return 11;
    if (value <= 1000) return 13;
    return 20;
}

void GetItemObject::Start() {
    // Elsewhere the pool is made the first time a burst needs it.
    if (dv::SceneManager::GetActiveScene().name() == Data::scene_home) {
        PoolManager::CreatePool(pItem, 20, false, 0);
    }
}

void GetItemObject::GetItem(int value, float x, float y) {
    count = IconCount(value);
    // Icon reads first when an icon spawns and last when it sets off, so a new burst also applies
    // to icons of the previous one that are still waiting.
    first = {x, y};
    ::GetItem* owner = gameObject().GetComponentInParent<::GetItem>();
    // Must run before the switch, which copies the target positions into last.
    if (owner) owner->UpdateTargets();
    switch (itemGetType) {
        case ItemGetType::Book:
            if (owner && owner->posBook) last = owner->posBook->position().xy();
            UiKit::PlayEffect(SoundList::sound_result_sfx_levelup);
            break;
        case ItemGetType::Gem:
            if (owner && owner->posGem) last = owner->posGem->position().xy();
            UiKit::PlayEffect(SoundList::sound_common_sfx_gem);
            break;
        case ItemGetType::Coin:
            if (owner && owner->posCoin) last = owner->posCoin->position().xy();
            UiKit::PlayEffect(SoundList::sound_common_sfx_coin);
            break;
        case ItemGetType::Exp:
            break;
    }
    for (int i = 0; i < count; ++i) StartSequence(Icon());

    // A hold tween that leaves the emitter where it is, as the timer of the count-up.
    dv::Ref<GetItemObject> self(this);
    // Ends 0.65 + 0.15 = 0.8 seconds after the burst begins.
    dv::DOMove(transform(), transform().position(), kCountUpHold)
        .SetDelay(kCountUpDelay)
        .OnComplete([self, value] {
            if (self) self->StartCountUp(value);
        });
}

void GetItemObject::StartCountUp(int value) {
    ::GetItem* owner = gameObject().GetComponentInParent<::GetItem>();
    CoinGem* bar = owner ? owner->coinGem() : nullptr;
    // Only the count-up is lost without a bar; the amount was stored before the burst.
    if (!bar) return;
    switch (itemGetType) {
        case ItemGetType::Book:
            bar->SetBookCo(value);
            break;
        case ItemGetType::Gem:
            bar->SetGemCo(value);
            break;
        case ItemGetType::Coin:
            bar->SetCoinCo(value);
            break;
        case ItemGetType::Exp:
            break;
    }
}

dv::Sequence GetItemObject::Icon() {
    const float t = dv::EffectRandom::Range(0.0f, 0.15f);
    co_await dv::Wait(t);

    dv::GameObject* icon = PoolManager::Spawn(pItem, dv::Vec3(first), 0);
    if (!icon) co_return;
    // The pool is noted now so LateUpdate can tell when it has gone.
    flying_.push_back({icon, PoolManager::GetPool(icon)});
    const dv::Ref<dv::GameObject> held(icon);
    dv::Transform& iconTransform = icon->transform();
    iconTransform.SetParent(&transform(), false);
    // A reused icon may still carry the place, scale and tweens of its last flight, so all are
    // reset before the new move.
    iconTransform.setPosition(dv::Vec3(first));
    iconTransform.setLocalScale({1, 1, 1});
    dv::Tweens::Kill(&iconTransform);
    dv::DOMove(iconTransform, dv::Vec3(first + dv::EffectRandom::InsideUnitCircle() * kSpread), 0.2f)
        .SetEase(dv::Ease::OutSine);

    // The random delay counts twice: with t = 0.1 the icon appears at 0.1 s, sets off at 0.35 s
    // and lands at 0.85 s.
    co_await dv::Wait(t + 0.15f);

    if (held) {
        dv::DOMove(held->transform(), dv::Vec3(last), 0.5f).SetEase(dv::Ease::InCubic);
        // The delay equals the flight time, so the icon returns to the pool as it lands.
        PoolManager::Despawn(held.get(), 0.5f);
    }
    co_await dv::Wait(0.25f);
}

void GetItemObject::LateUpdate() {
    // An icon whose pool went with its scene has nobody left to take it back; it goes too.
    std::erase_if(flying_, [this](const Flying& f) {
        if (!f.icon) return true;
        if (!f.pool || f.pool->isPendingDestroy()) {
            dv::Destroy(f.icon.get());
            return true;
        }
        return f.icon->transform().parent() != &transform() || !f.icon->activeSelf();
    });
}

int GetItemObject::iconsInFlight() const {
    // Tests each entry again, as flying_ is cleaned only in LateUpdate.
    return static_cast<int>(std::count_if(flying_.begin(), flying_.end(), [this](const Flying& f) {
        return f.icon && f.icon->activeSelf() && f.icon->transform().parent() == &transform();
    }));
}
