/*
 * Checks which effect events a screen control's changes of hover, press, lock and selection turn
 * into, and in what order. Input is fed to a simulated screen or the control is called directly;
 * the trigger on the same object translates the changes, and a listening effect writes them down
 * as text to compare. Creating the trigger first replays the control's current state, so the tests
 * run a frame and clear or check that replay before they look at new events.
 */
#include "modules/objecteffects/EffectBehaviourBase.h"
#include "modules/objecteffects/EffectEventType.h"
#include "modules/objecteffects/EffectTriggerScreenInteractable.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "tests/modules/TempAssetsFolder.h"
#include "tests/modules/screencontrol/ScreenRig.h"

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace screentests;
using WispModules::ObjectEffects::EffectBehaviourBase;
using WispModules::ObjectEffects::EffectEventType;
using WispModules::ObjectEffects::EffectHit;
using WispModules::ObjectEffects::EffectTriggerScreenInteractable;
using Heard = std::vector<std::string>;

// An effect that writes down every event reaching it: "name multiplier", " instant" when so.
class Listener : public EffectBehaviourBase {
public:
    Heard heard;
    // The instant flag is part of the text, so an event that arrives with the right name and
    // multiplier but the wrong timing still fails the comparison.
    int TriggerEffects(EffectEventType* eventType, EffectHit, float multiplier, bool instant) override {
        std::ostringstream line;
        line << eventType->name() << ' ' << multiplier << (instant ? " instant" : "");
        heard.push_back(line.str());
        return 0;
    }
};

// The replay of a control that is not hovered, locked or selected. The hover pair comes without
// "instant", the lock and selection pairs with it; a press has no part in the replay.
const Heard kReplayIdle = {"ET-HoverOff 1",         "ET-IsHovering 0",         "ET-Unlocked 1 instant",
                           "ET-IsLocked 0 instant", "ET-Deselected 1 instant", "ET-IsSelected 0 instant"};

// A button on an open screen whose effect object hears its trigger, with every event type
// the trigger fires packaged in a private assets folder.
struct InteractableTriggerTest : ScreenRig {
    moduletests::TempAssetsFolder assets;
    ScreenBase* screen = nullptr;

    void SetUp() override {
        ScreenRig::SetUp();
        // The files are written before a trigger exists, because a trigger needs its event types
        // to be found when it starts firing.
        for (const char* name : {"ET-HoverOn", "ET-HoverOff", "ET-IsHovering", "ET-InputStart",
                                 "ET-IsPressed", "ET-InputRelease", "ET-InputEnd", "ET-Locked", "ET-IsLocked",
                                 "ET-Unlocked", "ET-Selected", "ET-IsSelected", "ET-Deselected"})
            assets.Write(std::string("resources/EffectEventTypes/") + name + ".json",
                         R"({"type": "EffectEventType"})");
        screen = MakeScreen("menu", 0);
        ScreenSwitchControl::OpenScreen(screen, true);
    }
    /// A 200x80 control at the centre of the screen; with `withControl` false the trigger
    /// must find one itself.
    engine::GameObject* MakeButton(bool withControl = true) {
        engine::GameObject* o = engine::GameObject::Create("button", &screen->transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({200, 80});
        o->AddComponent<engine::UiImage>();
        if (withControl) o->AddComponent<ScreenInteractable>();
        return o;
    }
    /// Adds the listener, then the trigger (whose creation replays the control's state).
    Listener* Watch(engine::GameObject* button) {
        // The listener goes first so that it is already on the object when the trigger replays the
        // state.
        auto* listener = button->AddComponent<Listener>();
        button->AddComponent<EffectTriggerScreenInteractable>();
        return listener;
    }
    // Position and button change together before the one frame, so a call with a held button at a
    // new place is a move and a press in the same frame, heard as hover first and then input
    // start.
    void Mouse(engine::Vector2 at, bool held) {
        input->SetMouse(at);
        input->SetMouseButton(0, held);
        Frame();
    }
    // The key is down for one frame and up for the next, so two calls in a row are seen as two
    // separate presses.
    void Key(engine::KeyCode key) {
        input->Press(key);
        Frame();
        input->Release(key);
        Frame();
    }
};

// kOn lies on the centred button; kOff is well outside its 200x80 area.
const engine::Vector2 kOn{640, 360}, kOff{100, 100};

TEST_F(InteractableTriggerTest, PointerKeysAndCodeReachTheEffectsAsTheirEvents) {
    struct Case {
        const char* name;
        std::function<void(InteractableTriggerTest&, ScreenInteractable&)> act;
        Heard expected;
    };
    const std::vector<Case> cases = {
        {"click",
         [](InteractableTriggerTest& t, ScreenInteractable&) {
             // The three calls give the hover pair, the start of the press, and its end.
             // "ET-InputRelease" comes last, after the control has stopped being pressed.
             t.Mouse(kOn, false);
             t.Mouse(kOn, true);
             t.Mouse(kOn, false);
         },
         {"ET-HoverOn 1", "ET-IsHovering 1", "ET-InputStart 1", "ET-IsPressed 1", "ET-InputEnd 1",
          "ET-IsPressed 0", "ET-InputRelease 1"}},
        {"press, leave, let go: no release",
         [](InteractableTriggerTest& t, ScreenInteractable&) {
             // Leaving with the button held ends the hover but not the press. The press ends when
             // the mouse button goes up, and since that happens off the control there is no
             // "ET-InputRelease".
             t.Mouse(kOn, true);
             t.Mouse(kOff, true);
             t.Mouse(kOff, false);
         },
         {"ET-HoverOn 1", "ET-IsHovering 1", "ET-InputStart 1", "ET-IsPressed 1", "ET-HoverOff 1",
          "ET-IsHovering 0", "ET-InputEnd 1", "ET-IsPressed 0"}},
        {"selected by keys and submitted",
         [](InteractableTriggerTest& t, ScreenInteractable& b) {
             // The arrow key accounts for the first four events and Return for the whole press
             // that follows. The pointer stays at kOff throughout, so the hover events can come
             // from the selection alone.
             b.globalSelectable = true;
             t.Key(engine::KeyCode::DownArrow);
             t.Key(engine::KeyCode::Return);
         },
         // The keys' selection shows as the pointer's hover does.
         {"ET-HoverOn 1", "ET-IsHovering 1", "ET-Selected 1", "ET-IsSelected 1", "ET-InputStart 1",
          "ET-IsPressed 1", "ET-InputEnd 1", "ET-IsPressed 0", "ET-InputRelease 1"}},
        {"locked while pressed, unlocked",
         [](InteractableTriggerTest& t, ScreenInteractable& b) {
             // Locking ends the press first, without a release, and then reports the lock.
             // Unlocking does not take the press up again although the mouse button is still down.
             // Neither call is followed by a frame, so their events must be fired at once.
             t.Mouse(kOn, true);
             b.SetInteractable(false);
             b.SetInteractable(true);
         },
         {"ET-HoverOn 1", "ET-IsHovering 1", "ET-InputStart 1", "ET-IsPressed 1", "ET-InputEnd 1",
          "ET-IsPressed 0", "ET-Locked 1", "ET-IsLocked 1", "ET-Unlocked 1", "ET-IsLocked 0"}},
        {"selected and deselected by code, instantly",
         [](InteractableTriggerTest&, ScreenInteractable& b) {
             // The instant flag of the call travels with each event, and unlike selection by keys
             // this brings no hover events.
             b.Select(true);
             b.Deselect(true);
         },
         {"ET-Selected 1 instant", "ET-IsSelected 1 instant", "ET-Deselected 1 instant",
          "ET-IsSelected 0 instant"}},
    };
    for (const Case& c : cases) {
        // An earlier case may leave the mouse held over the button's place, as the locked one
        // does. Without this reset the next button would start out hovered and its replay would
        // differ from kReplayIdle.
        Mouse(kOff, false);
        engine::GameObject* button = MakeButton();
        Listener* listener = Watch(button);
        Frame();
        EXPECT_EQ(listener->heard, kReplayIdle) << c.name;
        listener->heard.clear();
        c.act(*this, *button->GetComponent<ScreenInteractable>());
        EXPECT_EQ(listener->heard, c.expected) << c.name;
        // The frame lets the destruction take effect before the next case puts a new button in the
        // same place.
        engine::Destroy(button);
        Frame();
    }
}

// The control is hovered, locked and selected before the trigger exists, so the trigger cannot
// have heard the changes and must read the state. The events come in the order hover, lock,
// selection, and locking does not end the hover.
TEST_F(InteractableTriggerTest, CreationStartsTheEffectsFromTheControlsState) {
    engine::GameObject* button = MakeButton();
    auto* control = button->GetComponent<ScreenInteractable>();
    Mouse(kOn, false);
    ASSERT_TRUE(control->isHoverOver());
    control->SetInteractable(false);
    control->Select(false);
    Listener* listener = Watch(button);
    Frame();
    EXPECT_EQ(listener->heard,
              (Heard{"ET-HoverOn 1", "ET-IsHovering 1", "ET-Locked 1 instant", "ET-IsLocked 1 instant",
                     "ET-Selected 1 instant", "ET-IsSelected 1 instant"}));
}

TEST_F(InteractableTriggerTest, TheControlIsFoundUnderTheObjectOrAdded) {
    // A control on an inactive child is taken before one is added.
    engine::GameObject* holder = MakeButton(false);
    // The child is made as a button of the screen, then moved under the holder and switched off,
    // so a search that skips inactive objects would miss it and add a second control.
    engine::GameObject* child = MakeButton();
    child->transform().SetParent(&holder->transform());
    child->SetActive(false);
    auto* trigger = holder->AddComponent<EffectTriggerScreenInteractable>();
    Frame();
    EXPECT_EQ(trigger->interactable.Get(), child->GetComponent<ScreenInteractable>());
    EXPECT_EQ(holder->GetComponent<ScreenInteractable>(), nullptr);

    // Without any, the trigger adds one to its object and hears its presses.
    engine::GameObject* bare = MakeButton(false);
    // Here the trigger itself creates the control, and the press below shows that it also listens
    // to the one it added.
    Listener* listener = Watch(bare);
    Frame();
    auto* added = bare->GetComponent<ScreenInteractable>();
    ASSERT_NE(added, nullptr);
    listener->heard.clear();
    Mouse(kOn, true);
    EXPECT_EQ(listener->heard,
              (Heard{"ET-HoverOn 1", "ET-IsHovering 1", "ET-InputStart 1", "ET-IsPressed 1"}));
}

TEST_F(InteractableTriggerTest, AGoneTriggerHearsNothingMore) {
    engine::GameObject* button = MakeButton();
    Listener* listener = Watch(button);
    Frame();
    // Just the trigger goes; the control still takes input and the listener still hears effects.
    // Silence after the frame therefore means that the trigger no longer reacts to the control,
    // whether through the pointer or a direct Select.
    engine::Destroy(button->GetComponent<EffectTriggerScreenInteractable>());
    Frame();
    listener->heard.clear();
    Mouse(kOn, true);
    Mouse(kOn, false);
    button->GetComponent<ScreenInteractable>()->Select(true);
    EXPECT_EQ(listener->heard, Heard{});
}

}  // namespace
