#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"
#include "game/home/ItemGetType.hpp"

#include <vector>

class GetItem;
class Pool;

namespace dv {
class GameObject;
}

// One fly-in emitter: bursts pooled icons from where a reward was earned and sends them to the bar,
// then starts the bar's count-up for its kind. Several bursts may be in flight at once.
class GetItemObject : public dv::Component {
  public:
    // World points the icons burst from and land on.
    dv::Vec2 first{};
    dv::Vec2 last{};
    // Icons in the current burst.
    int count = 0;
    dv::PrefabRef pItem;
    ItemGetType itemGetType = ItemGetType::Coin;

    // Icons for a reward of this size (each bound inclusive).
    static int IconCount(int value);

    // Sends a burst from the world point (x, y); the amount is already stored.
    void GetItem(int value, float x, float y);

    void Start() override;
    void LateUpdate() override;

    // The icons of this emitter that are in flight now.
    int iconsInFlight() const;

  private:
    struct Flying {
        dv::Ref<dv::GameObject> icon;
        dv::Ref<Pool> pool;
    };

    dv::Sequence Icon();
    dv::Sequence CountUpLater(int value);
    void StartCountUp(int value);

    std::vector<Flying> flying_;
};
