/*
 * Checks the event type through what its listeners write down or count. The tests pin that
 * listeners run in the order added, that a change made from inside a running listener waits for
 * the next Invoke, and that removing an id never handed out does nothing.
 */
#include "engine/core/Event.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dv;

namespace {

TEST(EventTest, ListenersRunInOrderAddedWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> seen;
    event.AddListener([&](int n, const std::string& s) { seen.push_back("a" + std::to_string(n) + s); });
    event += [&](int n, const std::string& s) { seen.push_back("b" + std::to_string(n) + s); };
    event.Invoke(3, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"a3x", "b3x"}));
}

// A button's handler often unhooks itself or closes the popup that owns the other listeners.
TEST(EventTest, ChangesDuringInvokeTakeEffectOnTheNextCall) {
    Event<> event;
    std::vector<std::string> seen;
    int second = 0;
    event.AddListener([&] {
        seen.push_back("first");
        // `second` is captured by reference because its value comes from the AddListener call
        // further down; when Invoke runs, it holds the real id.
        event.RemoveListener(second);
        event.AddListener([&] { seen.push_back("late"); });
    });
    second = event.AddListener([&] {
        seen.push_back("second");
        event.RemoveAllListeners();
    });
    event.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    // The count drops at once, "late" included.
    EXPECT_EQ(event.listenerCount(), 0);

    event.Invoke();
    EXPECT_EQ(seen.size(), 2u);
}

TEST(EventTest, RemovingAnUnknownIdLeavesTheOthers) {
    Event<> event;
    int calls = 0;
    int id = event.AddListener([&] { ++calls; });
    event.RemoveListener(id + 100);
    event.Invoke();
    EXPECT_EQ(calls, 1);
    event.RemoveListener(id);
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
