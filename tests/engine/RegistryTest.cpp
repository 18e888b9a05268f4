/*
 * Checks how registries hold one component per type and one value per type, for a scene and for
 * the engine. The first test takes a scene's registry through adding, replacing, removing and
 * destroying; the second loads another scene, then lets the engine go, to see which values leave
 * with which owner. Both tick the engine before looking at the effect of a destroy or a load.
 */
#include "engine/core/Core.hpp"
#include "engine/core/Registry.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace dv;

namespace {

struct Controller : Component {};
struct OtherController : Component {};
// Derives from Controller so that it can be registered under its base type.
struct StandIn : Controller {};

// Counts how many of it are alive, so a test can see a registry let go of its values.
struct Counted {
    static inline int alive = 0;
    int value = 0;
    // A copy would skip this count yet still run the destructor, so the total holds only for
    // values built in place.
    Counted() { ++alive; }
    ~Counted() { --alive; }
};

TEST(RegistryTest, AComponentIsFoundUnderItsOwnTypeUntilItIsDestroyedOrReplaced) {
    Engine engine;
    Registry& registry = engine.activeScene().registry();
    auto* first = GameObject::Create("first")->AddComponent<Controller>();
    auto* other = GameObject::Create("other")->AddComponent<OtherController>();
    EXPECT_EQ(registry.find<Controller>(), nullptr);

    registry.add(*first);
    registry.add(*other);
    EXPECT_EQ(registry.find<Controller>(), first);
    EXPECT_EQ(registry.find<OtherController>(), other);

    // A stand-in answers for the type it is registered as, and replaces the earlier entry.
    auto* standIn = GameObject::Create("stand-in")->AddComponent<StandIn>();
    // The explicit type files it under Controller; deduced, it would be StandIn, which must stay
    // unfound below.
    registry.add<Controller>(*standIn);
    EXPECT_EQ(registry.find<Controller>(), standIn);
    EXPECT_EQ(registry.find<StandIn>(), nullptr);
    registry.remove<Controller>(*first);
    EXPECT_EQ(registry.find<Controller>(), standIn) << "removing an older entry keeps the newer";

    // Nothing calls remove here: the registry has to drop the dead entry by itself.
    Destroy(&standIn->gameObject());
    engine.tick(1.0 / 60.0);
    EXPECT_EQ(registry.find<Controller>(), nullptr);
    EXPECT_EQ(registry.find<OtherController>(), other);
}

TEST(RegistryTest, ASceneRegistryDiesWithItsSceneAndTheEngineRegistryWithItsEngine) {
    {
        Engine engine;
        engine.registerScene("Next", [](Scene& scene) {
            scene.registry().add(*scene.CreateGameObject("made")->AddComponent<Controller>());
        });
        auto* old = GameObject::Create("old")->AddComponent<Controller>();
        engine.activeScene().registry().add(*old);
        engine.activeScene().registry().value<Counted>().value = 3;
        engine.registry().value<Counted>().value = 7;
        EXPECT_EQ(Counted::alive, 2);

        engine.LoadScene("Next");
        engine.tick(1.0 / 60.0);
        ASSERT_EQ(engine.activeScene().name(), "Next");
        EXPECT_EQ(Counted::alive, 1) << "the old scene's value went with it";
        Controller* made = engine.activeScene().registry().find<Controller>();
        ASSERT_NE(made, nullptr);
        // By its name, not its address: the new scene's controller may take the old one's memory.
        EXPECT_EQ(made->gameObject().name(), "made");
        EXPECT_EQ(engine.activeScene().registry().findValue<Counted>(), nullptr);
        EXPECT_EQ(engine.registry().value<Counted>().value, 7) << "the engine's value outlives the load";
    }
    EXPECT_EQ(Counted::alive, 0);

    Engine fresh;
    // The null check comes first, because value creates a missing entry with its defaults.
    EXPECT_EQ(fresh.registry().findValue<Counted>(), nullptr);
    EXPECT_EQ(fresh.registry().value<Counted>().value, 0);
}

}  // namespace
