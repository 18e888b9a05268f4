#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dv;

namespace {

// An interface that is not the first base: reaching it moves the pointer, which a wrong offset shows.
struct Clickable {
    virtual ~Clickable() = default;
    int clicks = 0;
};
struct Shape : Component {
    std::string label;
};
struct Square : Shape {};
struct Circle : Shape {};
struct Tapped : Square, Clickable {
    int payload = 0x5a5a;
};
// The same interface first and the component second: the component is the subobject that moves.
struct FrontFirst : Clickable, Component {};
struct Unrelated : Component {};

struct Listener : Component {
    std::vector<std::string> heard;
    void OnSpawn() override { heard.push_back("spawn"); }
    void OnDespawn() override { heard.push_back("despawn"); }
    void OnMessage(std::string_view name) override { heard.emplace_back(name); }
};

class ComponentLookupTest : public ::testing::Test {
  protected:
    Engine engine;
};

TEST_F(ComponentLookupTest, GetComponentFindsTheClassItsBasesAndItsInterfaces) {
    auto* go = GameObject::Create("mixed");
    auto* circle = go->AddComponent<Circle>();
    auto* tapped = go->AddComponent<Tapped>();
    auto* front = go->AddComponent<FrontFirst>();

    // Asked twice each: the first ask learns the class, the second reads what was learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(go->GetComponent<Circle>(), circle);
        EXPECT_EQ(go->GetComponent<Shape>(), circle);  // the first in the list that is one
        EXPECT_EQ(go->GetComponent<Square>(), tapped);
        EXPECT_EQ(go->GetComponent<Tapped>(), tapped);
        EXPECT_EQ(go->GetComponent<Clickable>(), static_cast<Clickable*>(tapped));
        EXPECT_EQ(go->GetComponent<FrontFirst>(), front);
        EXPECT_EQ(go->GetComponent<Unrelated>(), nullptr);
        EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{circle, tapped}));
        EXPECT_EQ(go->GetComponents<Clickable>(),
                  (std::vector<Clickable*>{static_cast<Clickable*>(tapped), static_cast<Clickable*>(front)}));
    }
    // The pointers handed out are the real subobjects.
    go->GetComponent<Clickable>()->clicks = 3;
    EXPECT_EQ(tapped->clicks, 3);
    EXPECT_EQ(tapped->payload, 0x5a5a);
    EXPECT_EQ(componentCast<Component>(static_cast<Component*>(front)), static_cast<Component*>(front));
}

TEST_F(ComponentLookupTest, ADestroyedComponentIsNotFoundEvenBeforeItGoes) {
    auto* go = GameObject::Create("o");
    auto* first = go->AddComponent<Square>();
    auto* second = go->AddComponent<Square>();
    Destroy(first);
    EXPECT_EQ(go->GetComponent<Shape>(), second);
    EXPECT_EQ(go->GetComponents<Square>(), std::vector<Square*>{second});
}

TEST_F(ComponentLookupTest, TheTransformIsTypedByTheClassItWasMadeAs) {
    auto* plain = GameObject::Create("plain");
    auto* ui = engine.activeScene().CreateGameObject<RectTransform>("ui");
    auto prefab = Prefab::Make<RectTransform>("Panel", [](GameObject& root) { root.AddComponent<Image>(); });
    auto* copy = Instantiate(*prefab);

    EXPECT_EQ(plain->GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Transform>(), &plain->transform());
    EXPECT_EQ(ui->GetComponent<RectTransform>(), &ui->transform());
    EXPECT_EQ(copy->GetComponent<RectTransform>(), &copy->transform());
    EXPECT_NE(copy->GetComponent<Graphic>(), nullptr);
    EXPECT_EQ(copy->GetComponentInChildren<Image>(), copy->GetComponent<Image>());
}

TEST_F(ComponentLookupTest, FindObjectsOfTypeGathersEveryClassThatIsOne) {
    GameObject::Create("s")->AddComponent<Square>();
    GameObject::Create("c")->AddComponent<Circle>();
    GameObject::Create("t")->AddComponent<Tapped>();
    GameObject::Create("u")->AddComponent<Unrelated>();
    auto* sleeping = GameObject::Create("asleep");
    sleeping->AddComponent<Circle>();
    sleeping->SetActive(false);

    EXPECT_EQ(FindObjectsOfType<Shape>().size(), 3u);
    EXPECT_EQ(FindObjectsOfType<Shape>(true).size(), 4u);
    EXPECT_EQ(FindObjectsOfType<Clickable>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Square>().size(), 2u);  // Square and Tapped
    for (Shape* s : FindObjectsOfType<Shape>())
        EXPECT_NE(componentCast<Shape>(static_cast<Component*>(s)), nullptr);
    // Exactly the type asked for wins over a derived one.
    EXPECT_EQ(FindObjectOfType<Square>()->gameObject().name(), "s");
    EXPECT_EQ(FindObjectOfType<Clickable>(),
              static_cast<Clickable*>(GameObject::Find("t")->GetComponent<Tapped>()));
    EXPECT_EQ(FindObjectOfType<FrontFirst>(), nullptr);
}

TEST_F(ComponentLookupTest, MessagesReachTheirOwnHandlers) {
    auto* root = GameObject::Create("root");
    auto* child = GameObject::Create("child", &root->transform());
    child->SetActive(false);
    auto* onRoot = root->AddComponent<Listener>();
    auto* onChild = child->AddComponent<Listener>();

    const std::string name = "Refresh";  // a name made at run time, not a literal
    const Message custom(name);
    root->SendMessage(kOnSpawn);
    root->SendMessage("OnDespawn");
    root->BroadcastMessage(custom);
    root->BroadcastMessage(kOnDespawn);
    EXPECT_EQ(onRoot->heard, (std::vector<std::string>{"spawn", "despawn", "Refresh", "despawn"}));
    EXPECT_EQ(onChild->heard, (std::vector<std::string>{"Refresh", "despawn"}));
    EXPECT_EQ(Message("OnSpawnX").handler(), Message::Handler::OnMessage);
}

}  // namespace

// A tag's number stands for its text: the same text gives the same number wherever it comes from, a
// new tag replaces the old number, and an object compares alike by number and by text.
TEST_F(ComponentLookupTest, TagsCompareByTheirNumberAsByTheirText) {
    GameObject* go = engine.activeScene().CreateGameObject("Tagged");
    const GameObject::TagId untagged = GameObject::tagIdOf("Untagged");
    const GameObject::TagId ball = GameObject::tagIdOf("Ball");
    const GameObject::TagId block = GameObject::tagIdOf("Block");
    EXPECT_NE(ball, block);
    EXPECT_NE(ball, untagged);
    EXPECT_EQ(GameObject::tagIdOf(std::string("Ba") + "ll"), ball) << "by text, not by address";

    struct Case {
        const char* tag;  // null: never tagged
        bool isUntagged, isBall, isBlock;
    };
    const Case cases[] = {{nullptr, true, false, false},
                          {"Ball", false, true, false},
                          {"Block", false, false, true},
                          {"Untagged", true, false, false},
                          {"Balls", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag ? c.tag : "(never tagged)");
        if (c.tag) go->setTag(c.tag);
        EXPECT_EQ(go->hasTag(untagged), c.isUntagged);
        EXPECT_EQ(go->hasTag(ball), c.isBall);
        EXPECT_EQ(go->hasTag(block), c.isBlock);
        EXPECT_EQ(go->hasTag(ball), go->CompareTag("Ball"));
    }
}
