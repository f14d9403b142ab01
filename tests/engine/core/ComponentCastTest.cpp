#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace engine {
namespace {

// Interfaces that sit at an offset inside the components that have them, the way game
// components take handler interfaces beside Component.
struct Clickable {
    virtual ~Clickable() = default;
    int clicks = 0;
};
struct Scorable {
    virtual ~Scorable() = default;
    double score = 0.0;
};

struct Plain : Component {};
struct Button : Component, Clickable {};
struct ScoredButton : Button, Scorable {};
struct Scorer : Scorable, Component {};  // Component not first

template <class T>
void ExpectSameAsDynamicCast(Component* c, const std::string& what) {
    // Twice: the first answer fills the table, the second comes from it.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << what << ", pass " << pass;
        const Component* constC = c;
        EXPECT_EQ(ComponentCast<T>(constC), dynamic_cast<const T*>(constC))
            << what << " (const), pass " << pass;
    }
}

TEST(ComponentCast, AnswersAsDynamicCastForEveryPairIncludingOffsetInterfaces) {
    Runtime runtime;
    GameObject* object = GameObject::Create("o");
    std::vector<Component*> components = {
        &object->transform(), object->AddComponent<Plain>(), object->AddComponent<Button>(),
        object->AddComponent<ScoredButton>(), object->AddComponent<Scorer>()};
    // A second object of the same types answers from the tables the first one filled.
    GameObject* other = GameObject::Create("other");
    components.push_back(other->AddComponent<ScoredButton>());
    components.push_back(other->AddComponent<Scorer>());
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        const std::string what = "component " + std::to_string(i);
        ExpectSameAsDynamicCast<Transform>(c, what);
        ExpectSameAsDynamicCast<Plain>(c, what);
        ExpectSameAsDynamicCast<Button>(c, what);
        ExpectSameAsDynamicCast<ScoredButton>(c, what);
        ExpectSameAsDynamicCast<Scorer>(c, what);
        ExpectSameAsDynamicCast<Clickable>(c, what);
        ExpectSameAsDynamicCast<Scorable>(c, what);
        EXPECT_EQ(ComponentCast<Component>(c), c);
    }
    EXPECT_EQ(ComponentCast<Button>(static_cast<Component*>(nullptr)), nullptr);
    // The lookups on an object go the same way.
    EXPECT_EQ(object->GetComponent<Scorable>(), static_cast<Scorable*>(object->GetComponent<ScoredButton>()));
    std::vector<Clickable*> clickables;
    object->GetComponents(clickables);
    EXPECT_EQ(clickables.size(), 2u);
    EXPECT_NE(clickables[0], clickables[1]);
}

// While a base class's constructor or destructor runs, the object is of that class only: a cast
// then must say so, and must not leave an answer behind for the finished object.
struct Seen {
    int derivedWhileBuilt = 0;
    int derivedWhileDestroyed = 0;
    int baseWhileDestroyed = 0;
};
struct Base : Component {
    explicit Base(Seen* s);
    ~Base() override;
    Seen* seen;
};
struct Derived : Base, Clickable {
    explicit Derived(Seen* s) : Base(s) {}
};

Base::Base(Seen* s) : seen(s) {
    Component* self = this;
    if (ComponentCast<Derived>(self) != nullptr) ++seen->derivedWhileBuilt;
    if (ComponentCast<Clickable>(self) != nullptr) ++seen->derivedWhileBuilt;
}

Base::~Base() {
    Component* self = this;
    if (ComponentCast<Derived>(self) != nullptr) ++seen->derivedWhileDestroyed;
    if (ComponentCast<Clickable>(self) != nullptr) ++seen->derivedWhileDestroyed;
    if (ComponentCast<Base>(self) == this) ++seen->baseWhileDestroyed;
}

TEST(ComponentCast, AComponentBeingBuiltOrDestroyedIsSeenAsWhatItIsThen) {
    for (const bool alone : {true, false}) {
        const std::string how = alone ? "destroyed alone" : "destroyed with its object";
        Seen seen;
        {
            Runtime runtime;
            GameObject* object = GameObject::Create("o");
            auto* derived = object->AddComponent<Derived>(&seen);
            // Once built and on its object, it is the derived type, whatever its constructor saw;
            // and these fill the tables before it goes.
            EXPECT_EQ(object->GetComponent<Derived>(), derived) << how;
            EXPECT_EQ(object->GetComponent<Clickable>(), static_cast<Clickable*>(derived)) << how;
            if (alone) {
                Destroy(derived);  // the component alone, its object stays
                runtime.Frame(1.0f / 60);
                EXPECT_EQ(object->GetComponent<Base>(), nullptr) << how;
            }
            // Otherwise the object goes with the runtime, and its components with it.
        }
        EXPECT_EQ(seen.derivedWhileBuilt, 0) << how;
        EXPECT_EQ(seen.derivedWhileDestroyed, 0) << how;
        EXPECT_EQ(seen.baseWhileDestroyed, 1) << how;
    }
}

// Which per-frame call-ins the runtime calls a type for: its own, or one a class between it and
// Component has.
std::vector<std::string>* g_calls = nullptr;
struct Still : Component {};
struct Mover : Component {
    std::string name = "mover";
    void Update() override { g_calls->push_back(name + ".Update"); }
};
struct LateMover : Mover {  // inherits Update, adds LateUpdate
    void LateUpdate() override { g_calls->push_back(name + ".LateUpdate"); }
};
struct Stepper : Component {
    void FixedUpdate() override { g_calls->push_back("stepper.FixedUpdate"); }
};
static_assert(CallinsOf<Still>() == 0);
static_assert(CallinsOf<Transform>() == 0);
static_assert(CallinsOf<Mover>() == kUpdateCallin);
static_assert(CallinsOf<LateMover>() == (kUpdateCallin | kLateUpdateCallin));
static_assert(CallinsOf<Stepper>() == kFixedUpdateCallin);

TEST(ComponentCallins, EachRunningComponentGetsItsCallinsInEnableOrder) {
    std::vector<std::string> calls;
    g_calls = &calls;
    Runtime runtime;
    GameObject* object = GameObject::Create("o");
    object->AddComponent<Still>();
    object->AddComponent<LateMover>()->name = "late";
    object->AddComponent<Stepper>();
    auto* mover = object->AddComponent<Mover>();
    // Made elsewhere and handed over, as the type registry does: known by its type all the same.
    static_cast<Mover*>(object->AddComponent(std::make_unique<Mover>()))->name = "handed";
    runtime.Frame(0.0f);  // Start
    calls.clear();
    runtime.Frame(0.021f);  // one fixed step
    EXPECT_EQ(calls, (std::vector<std::string>{"stepper.FixedUpdate", "late.Update", "mover.Update",
                                               "handed.Update", "late.LateUpdate"}));
    EXPECT_EQ(runtime.runningCount(), 5u);

    // Switched off, it leaves its lists; switched on again, it joins them at the end.
    mover->SetEnabled(false);
    calls.clear();
    runtime.Frame(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Update", "handed.Update", "late.LateUpdate"}));
    mover->SetEnabled(true);
    calls.clear();
    runtime.Frame(0.0f);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"late.Update", "handed.Update", "mover.Update", "late.LateUpdate"}));
    EXPECT_EQ(runtime.runningCount(), 5u);
    g_calls = nullptr;
}

}  // namespace
}  // namespace engine
