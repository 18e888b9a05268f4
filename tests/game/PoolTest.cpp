/*
 * Drives object pools through the static PoolManager calls: creating a pool, handing copies out,
 * taking them back at once or after a delay, trimming idle ones and dropping the registry on a
 * scene change. The fixture owns an engine, a log capture and a template named Block, and adds the
 * PoolManager component before a test body starts. Tests then step game time and read a pool's
 * active and inactive lists, found through its holder's name. Probe components on a copy's root
 * and child count the messages each receives.
 */
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/frame/Pool.hpp"
#include "game/frame/PoolManager.hpp"
#include "game/frame/SceneRegistry.hpp"
#include "game/play/CtrPool.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One frame of game time; tests that destroy objects step this long before they count a pool's
// children.
constexpr double kFrame = 1.0 / 60.0;

// Counts the pool's messages, the way a pooled block resets itself on them.
struct SpawnProbe : dv::Component {
    // Both counts run for the whole life of a copy and are not reset on reuse, so a copy given
    // back three times reads 3 despawns.
    int spawns = 0;
    int despawns = 0;
    void OnSpawn() override { ++spawns; }
    void OnDespawn() override { ++despawns; }
};

// A template with a probe on the root and one on a child, so the messages can be seen reaching both.
dv::PrefabRef MakeTemplate(const std::string& name) {
    return dv::Prefab::Make(name, [](dv::GameObject& root) {
        root.AddComponent<SpawnProbe>();
        // The only child, so it sits at index 0 in each copy, which is where ChildProbe looks
        // without a check.
        dv::GameObject::Create("Child", &root.transform())->AddComponent<SpawnProbe>();
    });
}

SpawnProbe* ChildProbe(dv::GameObject* copy) {
    return copy->transform().GetChild(0)->gameObject().GetComponent<SpawnProbe>();
}

class PoolTest : public ::testing::Test {
  protected:
    // Members are constructed before this body runs, so the engine already exists when the object
    // is created.
    PoolTest() { dv::GameObject::Create("PoolManager")->AddComponent<PoolManager>(); }

    // Relies on a pool's holder being named "Pool " plus the template name. Null when there is no
    // such object, which lets a test assert on a missing pool.
    static Pool* PoolNamed(const std::string& name) {
        dv::GameObject* holder = dv::GameObject::Find("Pool " + name);
        return holder ? holder->GetComponent<Pool>() : nullptr;
    }
    void Step(double seconds) { engine.runSeconds(seconds, kFrame); }

    dv::Engine engine;
    dv::LogCapture log;
    dv::PrefabRef block = MakeTemplate("Block");
};

TEST_F(PoolTest, PreloadedCopiesAreIdleChildrenNumberedInCreationOrderAndTheOldestGoesOutFirst) {
    // The arguments are the preload count, whether a cap applies, and the cap. With the flag false
    // the 0 does not count as a cap.
    PoolManager::CreatePool(block, 3, false, 0);
    Pool* pool = PoolNamed("Block");
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->transform().childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        dv::GameObject& copy = pool->transform().GetChild(i)->gameObject();
        EXPECT_EQ(copy.name(), "Block(Clone)00" + std::to_string(i + 1));
        EXPECT_FALSE(copy.activeSelf());
    }

    dv::GameObject* first = PoolManager::Spawn(block, {1, 2, 0}, 90);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Block(Clone)001");
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), (dv::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(first->transform().eulerZ(), 90);
    // The copy moved from one list to the other: 1 active and 2 inactive still make the 3
    // preloaded.
    EXPECT_EQ(pool->active.size(), 1u);
    EXPECT_EQ(pool->inactive.size(), 2u);
    EXPECT_EQ(PoolManager::GetPool(first), pool);
}

TEST_F(PoolTest, CopyNumbersHaveAtLeastThreeDigits) {
    struct Case {
        int preLoad;
        std::string lastSuffix;
    };
    // Short numbers are padded with zeros to three digits and longer ones are kept whole, so 12
    // gives 012 and 1234 stays 1234. Each case needs its own template name, because the pools of
    // earlier cases are still there and PoolNamed searches by name.
    for (const Case& c : {Case{1, "001"}, Case{12, "012"}, Case{123, "123"}, Case{1234, "1234"}}) {
        SCOPED_TRACE(c.preLoad);
        auto prefab = MakeTemplate("Row" + std::to_string(c.preLoad));
        PoolManager::CreatePool(prefab, c.preLoad, false, 0);
        Pool* pool = PoolNamed(prefab->name);
        ASSERT_NE(pool, nullptr);
        ASSERT_EQ(pool->totalCount(), c.preLoad);
        // Idle copies stand in creation order, so the back one carries the highest number.
        EXPECT_EQ(pool->inactive.back()->name(), prefab->name + "(Clone)" + c.lastSuffix);
    }
}

TEST_F(PoolTest, SpawningAnUnpooledTemplateMakesAPoolAndNumbersItsFirstCopy) {
    dv::GameObject* copy = PoolManager::Spawn(block, {}, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Block(Clone)001");
    EXPECT_TRUE(log.contains(dv::LogLevel::Info,
                             "Prefab not found in existing pool: Block New Pool has been created."));
    Pool* pool = PoolNamed("Block");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(copy->transform().parent(), &pool->transform());

    // Without a cap every hand-out with no idle copy grows the pool by one.
    dv::GameObject* second = PoolManager::Spawn(block, {}, 0);
    EXPECT_EQ(second->name(), "Block(Clone)002");
    EXPECT_EQ(pool->totalCount(), 2);
}

TEST_F(PoolTest, ASecondPoolForTheSameTemplateIsRefused) {
    PoolManager::CreatePool(block, 2, false, 0);
    // Arguments unlike the first call's show which pool survived: preLoad still reads 2, not 5.
    PoolManager::CreatePool(block, 5, true, 1);
    EXPECT_TRUE(log.contains(dv::LogLevel::Error, "Pool Manager already contains Pool for prefab: Block"));
    ASSERT_EQ(PoolManager::registry().size(), 1u);
    EXPECT_EQ(PoolManager::registry().front().second->preLoad, 2);
}

TEST_F(PoolTest, ACappedPoolAnswersNothingAtItsCapAndReusesTheSameCopyAfterTheGiveBack) {
    auto rocket = MakeTemplate("Rocket");
    PoolManager::CreatePool(rocket, 1, true, 1);
    dv::GameObject* first = PoolManager::Spawn(rocket, {}, 0);
    ASSERT_NE(first, nullptr);

    // Clearing first lets the empty log below prove that a refusal at the cap is silent. The null
    // result is the only sign, so a caller of a capped pool has to check for it.
    log.clear();
    EXPECT_EQ(PoolManager::Spawn(rocket, {}, 0), nullptr);
    EXPECT_TRUE(log.entries().empty());

    PoolManager::Despawn(first, 0);
    EXPECT_EQ(PoolManager::Spawn(rocket, {}, 0), first);
}

TEST_F(PoolTest, MessagesReachEveryComponentOfTheCopyAndItsChildren) {
    PoolManager::CreatePool(block, 1, false, 0);
    dv::GameObject* copy = PoolManager::Spawn(block, {}, 0);
    // The probe pointers stay usable after the give-back, because the copy is deactivated and
    // kept, not destroyed.
    auto* root = copy->GetComponent<SpawnProbe>();
    EXPECT_EQ(root->spawns, 1);
    EXPECT_EQ(ChildProbe(copy)->spawns, 1);

    PoolManager::Despawn(copy, 0);
    EXPECT_EQ(root->despawns, 1);
    EXPECT_EQ(ChildProbe(copy)->despawns, 1);
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(PoolTest, GivingBackTwiceOrACopyThatWasNeverHandedOutOnlyLogs) {
    PoolManager::CreatePool(block, 1, false, 0);
    dv::GameObject* copy = PoolManager::Spawn(block, {}, 0);
    PoolManager::Despawn(copy, 0);
    // The copy is idle by now, so this call logs and changes nothing: no second message is sent,
    // and the idle list does not gain the same copy twice.
    PoolManager::Despawn(copy, 0);
    EXPECT_EQ(log.count("PoolManager couldn't find Pool for instance: Block(Clone)001"), 1);
    EXPECT_EQ(copy->GetComponent<SpawnProbe>()->despawns, 1);
    EXPECT_EQ(PoolNamed("Block")->inactive.size(), 1u);

    dv::GameObject* stranger = dv::GameObject::Create("Stranger");
    // The one-second delay does not postpone the lookup: the error is logged at once, with no step
    // run in between.
    PoolManager::Despawn(stranger, 1.0f);
    EXPECT_TRUE(log.contains(dv::LogLevel::Error, "PoolManager couldn't find Pool for instance: Stranger"));
    EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(PoolTest, ATimedGiveBackWaitsForGameTimeAndStandsStillWhilePaused) {
    dv::GameObject* copy = PoolManager::Spawn(block, {}, 0);
    PoolManager::Despawn(copy, 1.0f);
    dv::Time::setTimeScale(0);
    // Three seconds of frames at time scale 0 use up none of the delay. Afterwards 0.9 s leaves
    // the copy out and a further 0.2 s, 1.1 s in all, brings it back.
    Step(3.0);
    EXPECT_TRUE(copy->activeSelf());

    dv::Time::setTimeScale(1);
    Step(0.9);
    EXPECT_TRUE(copy->activeSelf());
    Step(0.2);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(PoolNamed("Block")->inactive.size(), 1u);
}

TEST_F(PoolTest, APendingTimedGiveBackSkipsACopyGivenBackMeanwhileButTakesBackOneHandedOutAgain) {
    dv::GameObject* copy = PoolManager::Spawn(block, {}, 0);
    auto* probe = copy->GetComponent<SpawnProbe>();
    PoolManager::Despawn(copy, 1.0f);
    PoolManager::Despawn(copy, 0);
    // The delay runs out on a copy that is already idle. It is skipped without a message or a log
    // line, so the count stays at the 1 from the immediate give-back.
    Step(1.5);
    EXPECT_EQ(probe->despawns, 1);
    EXPECT_FALSE(log.contains("Can't despawn"));

    // The pool's single copy goes out again, with a new delay of one second. That delay belongs to
    // the copy and not to this hand-out: at 0.5 s the copy is returned (despawn 2) and reissued,
    // and at 1.1 s the old delay still takes it back (despawn 3).
    PoolManager::Despawn(PoolManager::Spawn(block, {}, 0), 1.0f);
    Step(0.5);
    // Given back at once and handed out again while the delay runs: the same copy, active again.
    PoolManager::Despawn(copy, 0);
    ASSERT_EQ(PoolManager::Spawn(block, {}, 0), copy);
    Step(0.6);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(probe->despawns, 3);
}

TEST_F(PoolTest, TrimmingKeepsThePreloadOrNothingAndNeverTouchesCopiesInUse) {
    struct Case {
        bool limitToPreLoad;
        std::size_t idleLeft;
    };
    for (const Case& c : {Case{true, 20}, Case{false, 0}}) {
        SCOPED_TRACE(c.limitToPreLoad);
        auto prefab = MakeTemplate(c.limitToPreLoad ? "Kept" : "Dropped");
        PoolManager::CreatePool(prefab, 20, false, 0);
        std::vector<dv::GameObject*> out;
        // The 20 preloaded copies run out, so the pool grows to 36. Giving back 35 leaves one in
        // use, and trimming then destroys 15 idle copies when the preload is kept, or all 35 when
        // it is not.
        for (int i = 0; i < 36; ++i) out.push_back(PoolManager::Spawn(prefab, {}, 0));
        for (int i = 0; i < 35; ++i) PoolManager::Despawn(out[i], 0);
        Pool* pool = PoolNamed(prefab->name);
        ASSERT_EQ(pool->inactive.size(), 35u);

        pool->DestroyUnused(c.limitToPreLoad);
        Step(kFrame);
        EXPECT_EQ(pool->inactive.size(), c.idleLeft);
        // Copies in use are children of the pool as well, hence the extra one.
        EXPECT_EQ(pool->transform().childCount(), static_cast<int>(c.idleLeft) + 1);
        if (c.idleLeft > 0) {
            // The oldest idle copy survives a trim that keeps the preload.
            EXPECT_EQ(pool->inactive.front().get(), out[0]);
        }
        ASSERT_EQ(pool->active.size(), 1u);
        EXPECT_EQ(pool->active.front().get(), out[35]);
    }
}

TEST_F(PoolTest, DestroyingAllInactiveEmptiesEveryPoolOfIdleCopies) {
    auto effect = MakeTemplate("Effect");
    PoolManager::CreatePool(block, 4, false, 0);
    PoolManager::CreatePool(effect, 3, false, 0);
    dv::GameObject* inUse = PoolManager::Spawn(effect, {}, 0);
    // With false, the preloaded copies go too. Block loses all 4, while Effect loses its 2 idle
    // ones and keeps the one in use.
    PoolManager::DestroyAllInactive(false);
    Step(kFrame);
    EXPECT_EQ(PoolNamed("Block")->transform().childCount(), 0);
    EXPECT_EQ(PoolNamed("Effect")->transform().childCount(), 1);
    EXPECT_TRUE(inUse->activeSelf());
    // Numbering starts over once a pool is empty, so a name does not identify a copy for the whole
    // run.
    EXPECT_EQ(PoolManager::Spawn(block, {}, 0)->name(), "Block(Clone)001");
}

TEST_F(PoolTest, CopiesDestroyedBySomeoneElseAreForgotten) {
    PoolManager::CreatePool(block, 3, false, 0);
    Pool* pool = PoolNamed("Block");
    dv::GameObject* out = PoolManager::Spawn(block, {}, 0);
    PoolManager::Despawn(out, 0.5f);
    Step(kFrame);
    // Destroys go around the pool here: copy 001 while its delay is pending, then 002 at the front
    // of the idle list. The one-second step carries the 0.5 s delay past its end without an error,
    // and the next hand-out passes over 002 to reach 003.
    dv::Destroy(out);
    dv::Destroy(pool->inactive.front().get());
    Step(1.0);

    dv::GameObject* next = PoolManager::Spawn(block, {}, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->name(), "Block(Clone)003");
    PoolManager::Despawn(next, 0);
    pool->DestroyUnused(false);
    Step(kFrame);
    // Trimming removed 003, and the two copies destroyed from outside are no longer counted
    // either.
    EXPECT_EQ(pool->totalCount(), 0);
    EXPECT_FALSE(log.contains("Can't despawn"));
}

TEST_F(PoolTest, LeavingTheSceneEmptiesTheRegistryWithItsPools) {
    engine.registerScene("Pooled", [](dv::Scene& scene) {
        scene.CreateGameObject("PoolManager")->AddComponent<PoolManager>();
    });
    dv::GameObject* copy = PoolManager::Spawn(block, {}, 0);
    PoolManager::Despawn(copy, 1.0f);
    engine.LoadScene("Pooled");
    // Long enough for the old copy's one-second delay to have run out after its scene was left.
    // The registry is static, so without being emptied it would carry the old scene's pools into
    // the new one.
    Step(2.0);
    EXPECT_TRUE(PoolManager::registry().empty());

    log.clear();
    ASSERT_NE(PoolManager::Spawn(block, {}, 0), nullptr);
    EXPECT_TRUE(log.contains(dv::LogLevel::Info, "Prefab not found in existing pool: Block"));
    EXPECT_NE(PoolNamed("Block"), nullptr);
}

TEST_F(PoolTest, ThePlaySceneHolderPoolsItsTemplatesInOrderAndIsFoundAgainAfterADestroy) {
    std::vector<dv::PrefabRef> templates;
    for (const char* name : {"Groups", "Default", "AddBall", "Hit", "Boom", "BallGet", "Combo", "Roket"}) {
        templates.push_back(MakeTemplate(name));
    }
    // Runs on both loads of the scene and captures the templates by reference, so the list has to
    // outlive them.
    auto build = [&](dv::Scene& scene) {
        auto* holder = scene.CreateGameObject("CtrPool")->AddComponent<CtrPool>();
        SceneRegistry::Register(*holder);
        holder->pBlockGroups = templates[0];
        holder->pBlockDefault = templates[1];
        holder->pBlockAddBall = templates[2];
        holder->pFxBlockHit = templates[3];
        holder->pFxBlockBoom = templates[4];
        holder->pFxBallGet = templates[5];
        holder->pComboEffect = templates[6];
        holder->pRoket = templates[7];
        scene.CreateGameObject("PoolManager")->AddComponent<PoolManager>();
    };
    engine.registerScene("3_Play", build);
    engine.LoadScene("3_Play");
    Step(kFrame);

    struct Expected {
        std::string name;
        int preLoad;
        bool limit;
        int maxCount;
    };
    // The registry follows the order in which the pools are made, not the order of the templates
    // above: Combo comes second here although its template is seventh.
    const std::vector<Expected> expected = {{"Groups", 20, false, 0},  {"Combo", 20, false, 0},
                                            {"Default", 40, false, 0}, {"AddBall", 14, false, 0},
                                            {"Hit", 20, false, 0},     {"Boom", 10, false, 0},
                                            {"BallGet", 6, false, 0},  {"Roket", 1, true, 1}};
    const auto& pools = PoolManager::registry();
    ASSERT_EQ(pools.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(pools[i].first->name, expected[i].name);
        EXPECT_EQ(pools[i].second->totalCount(), expected[i].preLoad);
        EXPECT_EQ(pools[i].second->limit, expected[i].limit);
        EXPECT_EQ(pools[i].second->maxCount, expected[i].maxCount);
    }
    EXPECT_FALSE(log.contains(dv::LogLevel::Error, "Pool"));

    CtrPool* first = CtrPool::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CtrPool::instance(), first);
    engine.LoadScene("3_Play");
    Step(kFrame);
    CtrPool* second = CtrPool::instance();
    ASSERT_NE(second, nullptr);
    // Compared with the object in the live scene rather than with the first pointer, since a new
    // object may be given the address of a destroyed one.
    EXPECT_EQ(second, dv::FindObjectOfType<CtrPool>());
    // Still 8 and not 16: the pools of the first load left the registry before the second load
    // added its own.
    EXPECT_EQ(PoolManager::registry().size(), expected.size());
    EXPECT_FALSE(log.contains(dv::LogLevel::Error, "Pool"));
}

}  // namespace
