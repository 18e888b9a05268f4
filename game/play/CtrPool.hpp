#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Prefab.hpp"

// The play scene's holder of the templates the play field pools; their pools are made when the scene
// is created.
class CtrPool : public dv::Component {
  public:
    dv::PrefabRef pBlockGroups;
    dv::PrefabRef pBlockDefault;
    dv::PrefabRef pBlockAddBall;
    dv::PrefabRef pFxBlockHit;
    dv::PrefabRef pFxBlockBoom;
    dv::PrefabRef pFxBallGet;
    dv::PrefabRef pComboEffect;
    dv::PrefabRef pRoket;

    // The CtrPool the play scene registered.
    static CtrPool* instance();

    void Awake() override;
};
