#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <optional>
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

TEST(Subscription, EndsWhenItGoesOrIsResetAndAMoveCarriesIt) {
    Event<int> event;
    Listener a, b;
    std::vector<int> lambda;
    {
        Subscription token = event.Listen(&a, &Listener::On);
        Subscription other = event.Listen([&](int v) { lambda.push_back(v); });
        event.Raise(1);
        EXPECT_TRUE(token.active());
        Subscription moved = std::move(token);  // the moved-to token holds it now
        EXPECT_FALSE(token.active());
        event.Raise(2);
        other.Reset();
        EXPECT_FALSE(other.active());
        event.Raise(3);
        // Taking another subscription ends the one the token held.
        moved = event.Listen(&b, &Listener::On);
        event.Raise(4);
    }
    event.Raise(5);
    EXPECT_EQ(a.got, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b.got, (std::vector<int>{4}));
    EXPECT_EQ(lambda, (std::vector<int>{1, 2}));
    EXPECT_TRUE(event.Empty());

    Subscription kept = event.Listen(&a, &Listener::On);
    const Subscription copy = kept;  // a cloned owner's copy does not listen
    EXPECT_FALSE(copy.active());
    EXPECT_TRUE(kept.active());
}

TEST(Subscription, OutlivingItsEventOrEndingInsideARaiseIsSafe) {
    Subscription token;
    {
        Event<> event;
        token = event.Listen([] {});
        EXPECT_TRUE(token.active());
    }
    EXPECT_FALSE(token.active());
    token.Reset();  // the event is gone: nothing to reach, nothing freed touched

    Event<> event;
    std::vector<std::string> calls;
    Subscription self, later;
    self = event.Listen([&] {
        calls.push_back("self");
        self.Reset();
        later.Reset();  // still ahead in this raise: not called
    });
    later = event.Listen([&] { calls.push_back("later"); });
    Subscription stays = event.Listen([&] { calls.push_back("stays"); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "stays", "stays"}));
}

// A component that listens to another one's event through a member token, in a real runtime.
struct Announcer : Component {
    Event<int> said;
};
struct Hearer : Component {
    Announcer* announcer = nullptr;
    std::vector<int>* heard = nullptr;
    Subscription token;
    // No OnDisable pairing: the token ends the subscription when the component goes.
    void OnEnable() override { token = announcer->said.Listen(this, &Hearer::Hear); }
    void Hear(int v) { heard->push_back(v); }
};

TEST(Subscription, AComponentsTokenEndsWithItWhicheverSideGoesFirst) {
    Runtime runtime;
    std::vector<int> heard;
    auto make = [&](Announcer* announcer) {
        GameObject* object = GameObject::Create("Hearer");
        object->SetActive(false);  // fields first, then OnEnable subscribes
        auto* hearer = object->AddComponent<Hearer>();
        hearer->announcer = announcer;
        hearer->heard = &heard;
        object->SetActive(true);
        return object;
    };
    GameObject* speaker = GameObject::Create("Announcer");
    auto* announcer = speaker->AddComponent<Announcer>();
    GameObject* hearer = make(announcer);
    announcer->said.Raise(1);
    DestroyImmediate(hearer);
    announcer->said.Raise(2);
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_TRUE(announcer->said.Empty());

    GameObject* second = make(announcer);
    announcer->said.Raise(3);
    DestroyImmediate(speaker);  // the event goes first; the hearer's token lets go later
    DestroyImmediate(second);
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace engine
