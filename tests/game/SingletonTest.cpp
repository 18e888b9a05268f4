/*
 * Follows a Singleton component from its creation on first use to the refusal after its
 * destruction. Two small component types serve as subjects: one counts its awakenings, the other
 * keeps what Instance() gave it during Awake. The tests ask for the component through Instance()
 * and compare the pointer with what the engine finds in its scenes.
 */
#include "game/frame/Singleton.hpp"

#include "engine/core/Core.hpp"
#include "game/GameTestSupport.hpp"

#include <gtest/gtest.h>

namespace {

struct Probe : Singleton<Probe> {
    // Shows up in the object name "(Singleton) Probe" and in the warning after destruction, so
    // both expectations depend on this text.
    static constexpr const char* kTypeName = "Probe";
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

// Reaches for its own Instance() while it is being created, as a manager that builds an overlay
// reading the manager back does.
struct SelfReferring : Singleton<SelfReferring> {
    static constexpr const char* kTypeName = "SelfReferring";
    SelfReferring* seenInAwake = nullptr;
    void Awake() override { seenInAwake = Instance(); }
};

class SingletonTest : public GameTest {
  protected:
    // The counter is static and outlives a test. Without this reset, the expected count of 1 would
    // depend on which tests ran before.
    SingletonTest() { Probe::awakes = 0; }
};

TEST_F(SingletonTest, FirstUseCreatesOneNamedPersistentInstance) {
    Probe* probe = Probe::Instance();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(Probe::Instance(), probe);
    EXPECT_EQ(Probe::awakes, 1);
    EXPECT_EQ(probe->gameObject().name(), "(Singleton) Probe");
    EXPECT_EQ(&probe->gameObject().scene(), &engine->persistentScene());

    dv::SceneManager::Register("Next", [](dv::Scene&) {});
    dv::SceneManager::LoadScene("Next");
    engine->runFrames(3);
    ASSERT_EQ(dv::SceneManager::GetActiveScene().name(), "Next");
    EXPECT_EQ(Probe::Instance(), probe);
    EXPECT_EQ(dv::FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(Probe::awakes, 1);
}

TEST_F(SingletonTest, AnInstancePlacedInTheSceneIsFoundAndLeftInItsScene) {
    auto* placed = dv::GameObject::Create("Managers")->AddComponent<Probe>();
    EXPECT_EQ(Probe::Instance(), placed);
    EXPECT_EQ(&placed->gameObject().scene(), &engine->activeScene());
    EXPECT_EQ(placed->gameObject().name(), "Managers");
}

TEST_F(SingletonTest, TwoInTheSceneLogTheErrorAndCreateNone) {
    auto* first = dv::GameObject::Create("A")->AddComponent<Probe>();
    dv::GameObject::Create("B")->AddComponent<Probe>();
    dv::LogCapture log;
    Probe* found = Probe::Instance();
    EXPECT_EQ(found, first);
    EXPECT_TRUE(log.contains(dv::LogLevel::Error,
                             "[Singleton] Something went really wrong  - there should never be more than 1 "
                             "singleton! Reopenning the scene might fix it."));
    // Still two: the failed lookup did not add a third.
    EXPECT_EQ(dv::FindObjectsOfType<Probe>().size(), 2u);
}

TEST_F(SingletonTest, AfterItsDestructionInstanceWarnsAndNeverCreatesAgain) {
    Probe* probe = Probe::Instance();
    dv::Destroy(&probe->gameObject());
    // Gives the destruction a frame to take effect before Instance() is asked again.
    engine->runFrames(1);

    dv::LogCapture log;
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(Probe::Instance(), nullptr);
    EXPECT_EQ(
        log.count("[Singleton] Instance 'Probe' already destroyed on application quit. Won't create again - "
                  "returning null."),
        2);
    // One warning per refused call, and no other warning beside them.
    EXPECT_EQ(log.count(dv::LogLevel::Warning), 2);
    EXPECT_TRUE(dv::FindObjectsOfType<Probe>().empty());
    EXPECT_EQ(Probe::awakes, 1);
}

TEST_F(SingletonTest, CreationThatAsksForItselfGetsTheInstanceBeingCreated) {
    SelfReferring* created = SelfReferring::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->seenInAwake, created);
    // A nested call that created its own instance would make this 2.
    EXPECT_EQ(dv::FindObjectsOfType<SelfReferring>().size(), 1u);
}

}  // namespace
