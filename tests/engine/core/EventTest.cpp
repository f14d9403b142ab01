#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Event, HandlersAddedDuringARaiseWaitForTheNextOne) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        if (v == 1) event.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a2", "late2"}));
}

TEST(Event, HandlersRemovedDuringARaiseAreNotCalledAgain) {
    Event<> event;
    std::vector<std::string> calls;
    EventId second = 0;
    const EventId first = event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);  // removes a handler still ahead in this raise
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Subscribe([&] {
        calls.push_back("third");
        event.Unsubscribe(first);  // removes one that already ran
    });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "third"}));
}

TEST(Event, ReentrantRaiseAndSelfRemoval) {
    Event<int> event;
    std::vector<int> seen;
    EventId self = 0;
    self = event.Subscribe([&](int depth) {
        seen.push_back(depth);
        if (depth < 3) event.Raise(depth + 1);  // the raiser changes under us
        if (depth == 0) event.Unsubscribe(self);
    });
    event.Subscribe([&](int depth) { seen.push_back(100 + depth); });
    event.Raise(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 103, 102, 101, 100}));
    seen.clear();
    event.Raise(0);
    EXPECT_EQ(seen, (std::vector<int>{100}));
    event.Clear();
    EXPECT_TRUE(event.Empty());
}

struct Listener {
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
};

TEST(Event, MemberHandlersAndOwnersUnsubscribe) {
    Event<int> event;
    Listener a, b;
    event.Subscribe(&a, &Listener::On);
    event.Subscribe(&b, &Listener::On);
    event.Raise(1);
    event.Unsubscribe(&a, &Listener::On);
    event.Raise(2);
    event.UnsubscribeOwner(&b);
    event.Raise(3);
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
    EXPECT_TRUE(event.Empty());

    Event<int> copy = event;  // a copied owner does not copy its listeners
    event.Subscribe(&a, &Listener::On);
    copy.Raise(4);
    EXPECT_EQ(a.got, (std::vector<int>{1}));
}

}  // namespace
}  // namespace engine
