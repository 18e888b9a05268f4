/*
 * Checks when the engine calls a component's handlers and how long objects, sequences and
 * references live. Most tests build objects in the fixture's engine, advance it by ticks, frames
 * or seconds, and compare a journal or counters kept by small test components. The journal is
 * shared by the whole file and emptied before each test. Destruction is deferred to a tick, so
 * tests that check its effects must advance the engine after Destroy. Transform maths, scene
 * loading, prefabs, lookup by type and delayed calls are covered too.
 */
#include "engine/core/Core.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace dv;

namespace {

// Global, so that entries outlive the components that wrote them, OnDestroy included.
std::vector<std::string> journal;

// Writes "tag:Handler" for each handler it hears, so one journal can show the order across several
// objects.
struct Probe : Component {
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { journal.push_back(tag + ":Awake"); }
    void OnEnable() override { journal.push_back(tag + ":OnEnable"); }
    void Start() override { journal.push_back(tag + ":Start"); }
    void Update() override { journal.push_back(tag + ":Update"); }
    void FixedUpdate() override { journal.push_back(tag + ":FixedUpdate"); }
    void LateUpdate() override { journal.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { journal.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ":OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { journal.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, OneFrameRunsHandlersInTheDocumentedOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>("a");
    // A single tick of 1/60 s holds Start, one FixedUpdate, Update and LateUpdate, in that order.
    engine.tick(1.0 / 60.0);
    Destroy(go);
    engine.tick(1.0 / 60.0);
    // An object destroyed between frames hears nothing more but its goodbyes.
    std::vector<std::string> expected = {"a:Awake",  "a:OnEnable",   "a:Start",     "a:FixedUpdate",
                                         "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsUntilActivated) {
    auto* go = GameObject::Create("sleeper");
    // Deactivated before the component is added, so that AddComponent has no active object on
    // which to wake it.
    go->SetActive(false);
    go->AddComponent<Probe>("s");
    engine.runFrames(2);
    EXPECT_TRUE(journal.empty());
    go->SetActive(true);
    // No tick lies between SetActive and this check: Awake and OnEnable run inside the SetActive
    // call.
    EXPECT_EQ(journal, (std::vector<std::string>{"s:Awake", "s:OnEnable"}));
    go->SetActive(false);
    EXPECT_EQ(journal.back(), "s:OnDisable");
}

// Off and on again before the first frame enables the component twice while its Start is still
// due. Whatever was queued for that Start must be dropped when the object is destroyed, or the
// next frame would call into a freed component.
TEST_F(LifecycleTest, ReEnabledThenDestroyedBeforeStartIsForgotten) {
    auto* go = GameObject::Create("flicker");
    go->AddComponent<Probe>("f");
    go->SetActive(false);
    go->SetActive(true);
    Destroy(go);
    engine.runFrames(2);  // ASan catches a stale start entry here
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "f:Start"), 0);
}

TEST_F(LifecycleTest, BuilderWiringIsInPlaceBeforeAwake) {
    struct Wired : Component {
        Ref<GameObject> target;
        bool sawTarget = false;
        void Awake() override { sawTarget = static_cast<bool>(target); }
    };
    Wired* wired = nullptr;
    {
        // While the scope is open, Awake is held back. `target` can therefore be set after
        // AddComponent, and when the scope closes Awake finds it filled in.
        ConstructionScope scope;
        auto* a = GameObject::Create("a");
        wired = a->AddComponent<Wired>();
        wired->target = GameObject::Create("b");
    }
    EXPECT_TRUE(wired->sawTarget);
}

// Destroy only marks the object: references stay valid until the tick ends and read as empty
// afterwards. The raw `go` and `probe` pointers must not be used after that tick, which is why the
// last checks go through Ref.
TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadEmptyAfterIt) {
    auto* go = GameObject::Create("doomed");
    auto* probe = go->AddComponent<Probe>("d");
    Ref<Probe> ref(probe);
    Ref<GameObject> goRef(go);
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    EXPECT_TRUE(go->isPendingDestroy());
    engine.tick(1.0 / 60.0);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref, nullptr);
}

TEST_F(LifecycleTest, ChildrenAreDestroyedBeforeTheirParent) {
    auto* parent = GameObject::Create("parent");
    parent->AddComponent<Probe>("parent");
    auto* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Probe>("child");
    journal.clear();
    // Only the parent is destroyed by hand; the child goes with it, and both of its goodbyes come
    // before the parent's first one.
    Destroy(parent);
    engine.tick(1.0 / 60.0);
    // Takes the last four entries. The journal must hold at least four here, or the range would
    // start before its beginning.
    std::vector<std::string> tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"child:OnDisable", "child:OnDestroy", "parent:OnDisable",
                                              "parent:OnDestroy"}));
}

// Two objects are destroyed in the same tick, one of which was never active while its component
// was attached. OnDisable and OnDestroy answer an earlier OnEnable and Awake, so the sleeping
// component gets neither.
TEST_F(LifecycleTest, OnDestroyRunsOnlyForComponentsThatWoke) {
    auto* asleep = GameObject::Create("asleep");
    asleep->SetActive(false);
    asleep->AddComponent<Probe>("never");
    auto* awake = GameObject::Create("awake");
    awake->AddComponent<Probe>("woke");
    engine.tick(1.0 / 60.0);
    journal.clear();

    Destroy(asleep);
    Destroy(awake);
    engine.tick(1.0 / 60.0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "never:OnDestroy"), 0) << "it never woke";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "never:OnDisable"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "woke:OnDestroy"), 1);
}

TEST_F(LifecycleTest, SetParentRefusesToMakeACycle) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", &a->transform());
    auto* c = GameObject::Create("c", &b->transform());
    struct Case {
        GameObject* child;
        GameObject* parent;
    };
    // With the chain a, b, c from the top down, the cases are a grandchild as parent, a direct
    // child as parent, and an object under itself. A walk up the parents from the proposed parent
    // meets the moved object in all three.
    for (const Case& refused : {Case{a, c}, Case{a, b}, Case{b, b}}) {
        SCOPED_TRACE(refused.child->name() + " under " + refused.parent->name());
        LogCapture log;
        Transform* before = refused.child->transform().parent();
        refused.child->transform().SetParent(&refused.parent->transform());
        EXPECT_EQ(refused.child->transform().parent(), before);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "SetParent refused"));
    }
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
    EXPECT_EQ(c->transform().parent(), &b->transform());
    // The counts show that a refused call left no second entry in a parent's list of children.
    EXPECT_EQ(a->transform().childCount(), 1);
    EXPECT_EQ(b->transform().childCount(), 1);
    // Moving a child up the tree is not a cycle.
    c->transform().SetParent(&a->transform());
    EXPECT_EQ(c->transform().parent(), &a->transform());
}

TEST_F(LifecycleTest, TransformComposesParentAndChild) {
    auto* parent = GameObject::Create("parent");
    parent->transform().setPosition({10, 0});
    parent->transform().setLocalEulerZ(90);
    parent->transform().setLocalScale({2, 2, 1});
    auto* child = GameObject::Create("child", &parent->transform());
    child->transform().setLocalPosition({1, 0});
    // The local point (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved
    // by (10, 0) to (10, 2).
    Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    // Setting a world position works backwards to a local one: (0, 0) less (10, 0) is (-10, 0),
    // turned by -90 degrees is (0, 10), divided by 2 is (0, 5).
    child->transform().setPosition({0, 0});
    EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().position().y, 0, 1e-4);
    EXPECT_NEAR(child->transform().eulerZ(), 90, 1e-4);
    // Reparenting keeps the world position.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
    // Without a parent the child is a root of the scene beside its former parent.
    EXPECT_EQ(engine.activeScene().rootObjects().size(), 2u);
}

TEST_F(LifecycleTest, SetPositionXYLandsWhereSetPositionDoesKeepingTheWorldDepth) {
    // Under no parent, under one with depth, and two levels down under turned, scaled parents.
    auto* outer = GameObject::Create("outer");
    outer->transform().setLocalPosition({3.1f, -2.7f, 0.3f});
    outer->transform().setLocalEulerZ(33);
    outer->transform().setLocalScale({1.7f, 0.6f, 1});
    auto* inner = GameObject::Create("inner", &outer->transform());
    inner->transform().setLocalPosition({-0.4f, 1.9f, -0.7f});
    inner->transform().setLocalEulerZ(-71);
    inner->transform().setLocalScale({0.9f, 1.3f, 1});
    for (Transform* parent : {static_cast<Transform*>(nullptr), &outer->transform(), &inner->transform()}) {
        SCOPED_TRACE(parent ? parent->gameObject().name() : "root");
        auto* a = GameObject::Create("a", parent);
        auto* b = GameObject::Create("b", parent);
        // Both objects start from the same local position, so a difference later on comes from the
        // two setters alone.
        for (Transform* t : {&a->transform(), &b->transform()}) t->setLocalPosition({0.25f, 0.5f, 0.125f});
        for (Vec2 to : {Vec2{1.3f, -4.9f}, Vec2{-0.01f, 7.77f}, Vec2{0, 0}}) {
            // Passing the object's own world z makes setPosition do what setPositionXY promises,
            // to keep the depth.
            a->transform().setPosition({to.x, to.y, a->transform().position().z});
            b->transform().setPositionXY(to);
            // Compared exactly, not within a tolerance: the two setters must do the same float
            // arithmetic in the same order. Simplifying the sums in one of them can change the
            // last bit and fail here.
            EXPECT_EQ(b->transform().localPosition().x, a->transform().localPosition().x);
            EXPECT_EQ(b->transform().localPosition().y, a->transform().localPosition().y);
            EXPECT_EQ(b->transform().localPosition().z, a->transform().localPosition().z);
        }
    }
}

// Each overrides one handler the engine calls down its update list, one through a base between.
struct HearsFixed : Component {
    int heard = 0;
    void FixedUpdate() override { ++heard; }
};
struct HearsUpdate : Component {
    int heard = 0;
    void Update() override { ++heard; }
};
struct HearsLate : Component {
    int heard = 0;
    void LateUpdate() override { ++heard; }
};
struct HearsPause : Component {
    int heard = 0;
    void OnApplicationPause(bool) override { ++heard; }
};
struct HearsFocus : Component {
    int heard = 0;
    void OnApplicationFocus(bool) override { ++heard; }
};
struct HearsQuit : Component {
    int heard = 0;
    void OnApplicationQuit() override { ++heard; }
};
// Overrides nothing itself, so finding its handler depends on looking at inherited overrides too.
struct HearsFixedThroughItsBase : HearsFixed {};

TEST_F(LifecycleTest, EveryHandlerOfTheUpdateListReachesTheComponentsThatOverrideIt) {
    // Decided at compile time: a component without overrides stays off the update list, and one
    // that inherits an override is on it.
    static_assert(!HearsUpdates<Component>());
    static_assert(HearsUpdates<HearsFixedThroughItsBase>());
    auto* go = GameObject::Create("listener");
    auto* fixed = go->AddComponent<HearsFixed>();
    auto* update = go->AddComponent<HearsUpdate>();
    auto* late = go->AddComponent<HearsLate>();
    auto* pause = go->AddComponent<HearsPause>();
    auto* focus = go->AddComponent<HearsFocus>();
    auto* quit = go->AddComponent<HearsQuit>();
    auto* derived = go->AddComponent<HearsFixedThroughItsBase>();
    engine.runFrames(3);
    engine.sendApplicationPause(true);
    engine.sendApplicationFocus(false);
    engine.sendApplicationQuit();
    // Fixed steps follow accumulated time rather than frames, so three frames promise at least two
    // of them. Update and LateUpdate are exactly one per frame.
    EXPECT_GE(fixed->heard, 2);
    EXPECT_EQ(update->heard, 3);
    EXPECT_EQ(late->heard, 3);
    EXPECT_EQ(pause->heard, 1);
    EXPECT_EQ(focus->heard, 1);
    EXPECT_EQ(quit->heard, 1);
    EXPECT_EQ(derived->heard, fixed->heard);
}

// Both sequences loop for good, one on game time and one on real time. A second of 0.1 s waits
// gives ten rounds each; with the time scale at zero only the real one goes on, to twenty.
// Deactivating the owner ends both, which the count of running sequences shows: they are stopped,
// not paused.
TEST_F(LifecycleTest, SequencesStopWhenOwnerIsDeactivatedAndUnderZeroTimeScale) {
    struct Runner : Component {
        int scaled = 0, real = 0;
        Sequence Scaled() {
            for (;;) {
                co_await Wait(0.1);
                ++scaled;
            }
        }
        Sequence Real() {
            for (;;) {
                co_await WaitRealtime(0.1);
                ++real;
            }
        }
    };
    auto* go = GameObject::Create("runner");
    auto* r = go->AddComponent<Runner>();
    r->StartSequence(r->Scaled());
    r->StartSequence(r->Real());
    engine.runSeconds(1.0);
    EXPECT_EQ(r->scaled, 10);
    EXPECT_EQ(r->real, 10);
    Time::setTimeScale(0);
    engine.runSeconds(1.0);
    EXPECT_EQ(r->scaled, 10);
    EXPECT_EQ(r->real, 20);
    go->SetActive(false);
    int realBefore = r->real;
    engine.runSeconds(1.0);
    EXPECT_EQ(r->real, realBefore);
    EXPECT_EQ(r->runningSequenceCount(), 0);
}

TEST_F(LifecycleTest, ComponentDestroyedInsideItsOwnSequenceNeverResumes) {
    struct Suicidal : Component {
        // Points at a local of the test, so the result can be read after the component is gone.
        int* after;
        explicit Suicidal(int* a) : after(a) {}
        Sequence Run() {
            co_await NextFrame();
            // Destroy is deferred, so the sequence runs on to the next wait. It is then suspended
            // when its owner is destroyed, and the line after that wait must never run.
            Destroy(&gameObject());
            co_await NextFrame();
            ++*after;
        }
    };
    int after = 0;
    auto* go = GameObject::Create("s");
    auto* s = go->AddComponent<Suicidal>(&after);
    Ref<Suicidal> ref(s);
    s->StartSequence(s->Run());
    engine.runFrames(5);
    EXPECT_FALSE(ref);
    EXPECT_EQ(after, 0);
}

TEST_F(LifecycleTest, ANamedPredicateHoldingARefWaitsForTheTargetToGo) {
    struct Watcher : Component {
        Ref<GameObject> target;
        bool seen = false;
        Sequence Run() {
            // The predicate has a name, so WaitUntil is given an lvalue, and it holds its own copy
            // of the Ref. That copy reads empty once the target is destroyed, which makes the
            // predicate true.
            auto gone = [t = target] { return !t; };
            co_await WaitUntil(gone);
            seen = true;
        }
    };
    auto* watcher = GameObject::Create("w")->AddComponent<Watcher>();
    auto* target = GameObject::Create("t");
    watcher->target = target;
    watcher->StartSequence(watcher->Run());
    engine.runFrames(3);
    EXPECT_FALSE(watcher->seen);
    Destroy(target);
    engine.runFrames(2);
    EXPECT_TRUE(watcher->seen);
}

TEST_F(LifecycleTest, AsyncLoadHoldsActivationAndKeepsPersistentObjects) {
    engine.registerScene("Next", [](Scene& scene) { scene.CreateGameObject("next-root"); });
    auto* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(*keeper);
    auto* dropped = GameObject::Create("dropped");
    Ref<GameObject> droppedRef(dropped), keeperRef(keeper);
    auto op = engine.LoadSceneAsync("Next");
    // Set before the first frame, so the load cannot activate. It then stays at 0.9, short of
    // done, however many frames pass.
    op->allowSceneActivation = false;
    engine.runFrames(10);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    // One tick after the permission is enough to switch scenes, drop the unmarked object and run
    // the new scene's builder.
    engine.tick(1.0 / 60.0);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.activeScene().name(), "Next");
    EXPECT_FALSE(droppedRef);
    EXPECT_TRUE(keeperRef);
    EXPECT_NE(GameObject::Find("next-root"), nullptr);
}

TEST_F(LifecycleTest, PrefabCopiesAreNamedCloneAndFoundByType) {
    auto prefab = Prefab::Make("Ball", [](GameObject& root) { root.AddComponent<Probe>("ball"); });
    auto* copy = Instantiate(*prefab, Vec3{1, 2, 0}, 0);
    EXPECT_EQ(copy->name(), "Ball(Clone)");
    EXPECT_EQ(FindObjectOfType<Probe>(), copy->GetComponent<Probe>());
    // Just the copy's Probe is found: the prefab itself adds no component to the search, and
    // neither does the copy's transform.
    EXPECT_EQ(FindObjectsOfType<Component>().size(), 1u);
    EXPECT_FLOAT_EQ(copy->transform().position().y, 2);
}

// A lookup by base type has to learn which concrete types derive from it. If that answer is
// remembered, it must be extended when a new type appears and must survive a type whose last
// object is gone; the steps below go through both.
TEST_F(LifecycleTest, ALookupByABaseTypeFindsEveryDerivedTypeAttachedBeforeOrAfterIt) {
    struct Base : Component {};
    struct Left : Base {};
    struct Right : Base {};
    struct Other : Component {};
    GameObject::Create("left")->AddComponent<Left>();
    GameObject::Create("other")->AddComponent<Other>();
    EXPECT_EQ(FindObjectsOfType<Base>().size(), 1u);
    // A type first seen after the lookup above is still asked about.
    auto* right = GameObject::Create("right")->AddComponent<Right>();
    EXPECT_EQ(FindObjectsOfType<Base>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Other>().size(), 1u);
    // A derived type's list that empties and fills again is still searched.
    Destroy(&right->gameObject());
    engine.tick(1.0 / 60.0);
    EXPECT_EQ(FindObjectsOfType<Base>().size(), 1u);
    GameObject::Create("right again")->AddComponent<Right>();
    EXPECT_EQ(FindObjectsOfType<Base>().size(), 2u);
    EXPECT_NE(FindObjectOfType<Base>(), nullptr);
}

TEST_F(LifecycleTest, InvokeCallsLaterAndCanBeCancelled) {
    struct Inv : Component {
        int calls = 0;
        void Ping() { ++calls; }
    };
    auto* c = GameObject::Create("i")->AddComponent<Inv>();
    // Due at 0.5 s: after 0.4 s nothing has happened, after 0.6 s it has run once. The second call
    // is cancelled before any time passes, so the count stays at one.
    c->Invoke(&Inv::Ping, 0.5);
    EXPECT_TRUE(c->IsInvoking(&Inv::Ping));
    engine.runSeconds(0.4);
    EXPECT_EQ(c->calls, 0);
    engine.runSeconds(0.2);
    EXPECT_EQ(c->calls, 1);
    c->Invoke(&Inv::Ping, 0.5);
    c->CancelInvoke(&Inv::Ping);
    engine.runSeconds(1);
    EXPECT_EQ(c->calls, 1);
}

}  // namespace
