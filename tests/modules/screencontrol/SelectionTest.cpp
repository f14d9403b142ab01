// Selections over real controls, and what follows them: the bounds and swaps of a selection
// pressed through its controls, the locks, the row of directional entities that slides with a
// selection, and the effect events of a value bar.

#include "modules/objecteffects/DirectionalEntity.h"
#include "modules/objecteffects/EffectBehaviourBase.h"
#include "modules/objecteffects/EffectEventType.h"
#include "modules/objecteffects/EffectTriggerProgressBar.h"
#include "modules/objecteffects/SelectionEntities.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/screencontrol/SelectionController.h"
#include "modules/screencontrol/ValueBar.h"
#include "tests/modules/TempAssetsFolder.h"
#include "tests/modules/screencontrol/ScreenRig.h"

#include <sstream>
#include <string>
#include <vector>

namespace screentests {
namespace {

using Heard = std::vector<std::string>;
namespace fx = WispModules::ObjectEffects;

// Three controls in a row under a selection on an open screen; each press is a real press and
// release of the control.
struct SelectionTest : ScreenRig {
    ScreenBase* screen = nullptr;
    SelectionController* selection = nullptr;
    // In the order they were made, so a position here is also the index the selection uses. Make
    // only appends, so a test that builds several rows has to clear this first.
    std::vector<ScreenInteractable*> controls;

    void SetUp() override {
        ScreenRig::SetUp();
        screen = MakeScreen("menu", 0);
        ScreenSwitchControl::OpenScreen(screen, true);
    }
    /// `configure` runs before the selection sets up; a nested group shows gathering goes deep.
    template <class F>
    void Make(F configure) {
        // Holds set-up back until the function returns, which lets configure() at the end still
        // count as being before it.
        engine::Runtime::Batch batch(runtime);
        engine::GameObject* root = engine::GameObject::Create("row", &screen->transform());
        root->AddComponent<engine::RectTransform>();
        engine::GameObject* group = nullptr;
        for (int i = 0; i < 3; ++i) {
            // The third control goes one level deeper but keeps index 2, as the expected
            // selections confirm.
            if (i == 2) {
                group = engine::GameObject::Create("group", &root->transform());
                group->AddComponent<engine::RectTransform>();
            }
            engine::GameObject* o = engine::GameObject::Create("item", &(i == 2 ? group : root)->transform());
            o->AddComponent<engine::RectTransform>();
            o->AddComponent<engine::UiImage>();
            controls.push_back(o->AddComponent<ScreenInteractable>());
        }
        selection = root->AddComponent<SelectionController>();
        configure(*selection);
    }
    // Hands the submit event straight to control k, without mouse, keys or a selected object, then
    // runs a frame so the outcome can be read.
    void Press(int k) {
        controls[k]->OnSubmit(submit_);
        Frame();
    }
    // One letter per control, built from two flags: capital S or a dot when it responds, small s
    // or x when it does not. "SxS" reads as the outer two selected and free to be released, the
    // middle one locked.
    std::string Shown() {
        std::string out;
        for (auto* c : controls)
            out += c->isSelected() ? (c->interactable() ? 'S' : 's') : (c->interactable() ? '.' : 'x');
        return out;
    }

private:
    engine::BaseEventData submit_;
};

// With maximum 2 and locking on, pressing 0 and 2 fills the selection: control 1 could no longer
// be added, so it shows x, while 0 and 2 may still leave because the minimum is 0. With minimum
// and maximum both 1 and no swap, 0 cannot leave and the others cannot enter, giving "sxx" without
// a single press.
TEST_F(SelectionTest, BoundsSwapsAndLocksFollowThePresses) {
    struct Case {
        const char* name;
        int minimum, maximum;  // -1: not in use
        bool swap, lock;
        // Indices of controls to press, in order. Where a minimum of 1 is set, control 0 is
        // already selected before the first press, which is why {2, 2} ends at {0}: the first
        // press adds 2, the second takes it back.
        std::vector<int> presses;
        const char* shown;  // S selected, s selected but locked, . free, x locked
        // In the order of selecting, not sorted; the next test gets {2, 0}.
        std::vector<int> selected;
    } cases[] = {
        {"one of, swapping", -1, 1, true, false, {0, 1}, ".S.", {1}},
        {"one of, no swap: refused", -1, 1, false, false, {0, 1}, "S..", {0}},
        {"at least one: the only one stays", 1, -1, false, false, {0}, "S..", {0}},
        {"at least one, another added then taken back", 1, -1, false, false, {2, 2}, "S..", {0}},
        {"two of, locked when full", 0, 2, false, true, {0, 2}, "SxS", {0, 2}},
        {"one of one, locked in place", 1, 1, false, true, {}, "sxx", {0}},
        {"free choice toggles", -1, -1, false, false, {1, 2, 1}, "..S", {2}},
    };
    for (const Case& c : cases) {
        // Make appends, so without this the presses would go to the controls of the first row,
        // which stays on the screen.
        controls.clear();
        Make([&](SelectionController& s) {
            // A negative number leaves the setting untouched. That differs from 0, which sets a
            // real minimum of none.
            if (c.minimum >= 0) s.selectionMinimum.SetInt(c.minimum);
            if (c.maximum >= 0) s.selectionMaximum.SetInt(c.maximum);
            s.swapSelectionWhenAtMaximum = c.swap;
            s.lockNonResponsiveInteractables = c.lock;
        });
        Frame();
        for (int k : c.presses) Press(k);
        EXPECT_EQ(Shown(), c.shown) << c.name;
        EXPECT_EQ(selection->selectedItems(), c.selected) << c.name;
    }
}

// With a minimum of 2 starting at index 2, the selection takes 2, steps past the end of the three
// controls and takes 0, which gives {2, 0}.
TEST_F(SelectionTest, AMinimumStartsAtTheFirstIndexAndWraps) {
    Make([](SelectionController& s) {
        s.selectionMinimum.SetInt(2);
        s.firstSelectionIndex.SetConstant(2);
    });
    Frame();
    EXPECT_EQ(selection->selectedItems(), (std::vector<int>{2, 0}));
    // The current index is that of the entry added last, not of the first one picked.
    EXPECT_EQ(selection->selectedIndex(), 0);
    EXPECT_TRUE(selection->hasAcceptableSelection());
    // Clearing may go below the minimum and nothing is selected again by itself;
    // hasAcceptableSelection is how a caller finds out.
    selection->ClearSelection();
    EXPECT_FALSE(selection->hasAcceptableSelection());
    EXPECT_EQ(Shown(), "...");
}

// An effect that writes down every event reaching it: "name multiplier", " instant" when so.
class Listener : public fx::EffectBehaviourBase {
public:
    Heard heard;
    // Plain stream formatting drops trailing zeros, so a multiplier of 1.0 is written as "1" and
    // 0.5 as "0.5"; the expected lines rely on that.
    int TriggerEffects(fx::EffectEventType* eventType, fx::EffectHit, float multiplier,
                       bool instant) override {
        std::ostringstream line;
        line << eventType->name() << ' ' << multiplier << (instant ? " instant" : "");
        heard.push_back(line.str());
        return 0;
    }
};

// Adds the event types as asset files. The file name without its extension is the name the
// listener writes down.
struct TriggersTest : SelectionTest {
    moduletests::TempAssetsFolder assets;
    void SetUp() override {
        SelectionTest::SetUp();
        for (const char* name :
             {"ET-Increase", "ET-Decrease", "ET-Change", "ET-Max", "ET-Min", "ET-Set", "ET-Appearing",
              "ET-Appeared", "ET-Disappearing", "ET-Disappeared", "ET-Hidden", "ET-IsVisible"})
            assets.Write(std::string("resources/EffectEventTypes/") + name + ".json",
                         R"({"type": "EffectEventType"})");
    }
};

// The multiplier of increase, decrease and change is the new fraction, not the size of the step:
// going from 0.5 to 0.75 gives 0.75. Max and min carry 1 instead. Setting 0.5 on a bar already at
// 0.5 adds no line.
TEST_F(TriggersTest, AValueBarFiresItsChanges) {
    struct Case {
        float start;
        std::vector<float> values;
        Heard heard;
    } cases[] = {
        {0.0f, {}, {}},  // created empty: nothing, as 0 is where it starts from
        {1.0f, {}, {"ET-Increase 1 instant", "ET-Change 1 instant", "ET-Max 1 instant"}},
        {0.5f,
         {0.0f},
         {"ET-Increase 0.5 instant", "ET-Change 0.5 instant", "ET-Decrease 0", "ET-Change 0", "ET-Min 1"}},
        {0.5f,
         {0.5f, 0.75f},
         {"ET-Increase 0.5 instant", "ET-Change 0.5 instant", "ET-Increase 0.75", "ET-Change 0.75"}},
    };
    for (const Case& c : cases) {
        engine::GameObject* o = engine::GameObject::Create("bar", &screen->transform());
        o->AddComponent<engine::RectTransform>();
        auto* bar = o->AddComponent<ValueBar>();
        // Comes before the trigger exists, so the trigger meets a bar that already has its value
        // and reports it as instant events, counted from 0.
        bar->Reset(c.start);
        // Added ahead of the trigger, otherwise the events fired when the trigger sets up would
        // find nobody listening.
        auto* listener = o->AddComponent<Listener>();
        o->AddComponent<fx::EffectTriggerProgressBar>();
        for (float v : c.values) bar->SetValue(v);
        EXPECT_EQ(listener->heard, c.heard) << c.start;
    }
}

// Compares the shown page and the direction of both moving pages after a step up and a step down
// in index.
TEST_F(TriggersTest, SelectedItemsSlideInFromTheSideOfTheChange) {
    // Exactly one selected, with swapping: each press moves the selection, so one page goes out as
    // another comes in.
    Make([](SelectionController& s) {
        s.selectionMinimum.SetInt(1);
        s.selectionMaximum.SetInt(1);
        s.swapSelectionWhenAtMaximum = true;
    });
    std::vector<Listener*> heard;
    fx::SelectionEntities* row = nullptr;
    {
        // The row has to know its selection and its entities before it sets up, so the whole build
        // sits in one batch.
        engine::Runtime::Batch batch(runtime);
        engine::GameObject* o = engine::GameObject::Create("pages", &screen->transform());
        o->AddComponent<engine::RectTransform>();
        row = o->AddComponent<fx::SelectionEntities>();
        row->selection = engine::Ref<SelectionController>(selection);
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* page = engine::GameObject::Create("page", &o->transform());
            page->AddComponent<engine::RectTransform>();
            heard.push_back(page->AddComponent<Listener>());
            // Entity i belongs to control i, so pages must be added in the order of the controls.
            row->entities.emplace_back(page->AddComponent<fx::DirectionalEntity>());
        }
    }
    Frame();
    auto toVisible = [&] {
        std::string out;
        for (auto& e : row->entities) out += e->toVisible() ? '1' : '0';
        return out;
    };
    EXPECT_EQ(toVisible(), "100") << "the first selection shows its page";
    for (Listener* l : heard) l->heard.clear();

    // The index goes from 0 up to 2, and both pages involved get direction -1; the step from 2
    // down to 1 below gives both of them 1. The sign tells which way the pages travel, not the
    // side they start from.
    Press(2);  // to the right of the shown one
    EXPECT_EQ(toVisible(), "001");
    EXPECT_EQ(row->entities[0]->currentDirection, -1) << "the old page leaves to the left";
    EXPECT_EQ(row->entities[2]->currentDirection, -1) << "the new one heads left, in from the right";
    Press(1);  // back to the left
    EXPECT_EQ(toVisible(), "010");
    EXPECT_EQ(row->entities[2]->currentDirection, 1) << "out to the right";
    EXPECT_EQ(row->entities[1]->currentDirection, 1) << "in from the left";
}

}  // namespace
}  // namespace screentests
