/*
 * Drives controls on an open screen by mouse, keys and direct calls, and checks which events they
 * raise and what the interaction components added to them do. The fixture puts one button in the
 * middle of a menu screen and writes its events into a shared list. A test sets the input, runs a
 * frame so that it is handled, then compares that list or the control's state. Since events raised
 * while arranging a test land in the same list, it is cleared before the part that counts. Later
 * tests add a component to the button and watch screens, selection or image colour instead.
 */
#include "engine/ui/Selectable.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/screencontrol/ScreenInteraction_Color.h"
#include "modules/screencontrol/ScreenInteraction_Navigation.h"
#include "modules/screencontrol/ScreenInteraction_Toggle.h"
#include "tests/modules/screencontrol/ScreenRig.h"
#include "tests/support/LogCapture.h"

#include <vector>

namespace screentests {
namespace {

using Events = std::vector<std::string>;

// A button in the middle of an open screen, its events written down as they come.
struct InteractableTest : ScreenRig {
    ScreenBase* screen = nullptr;
    ScreenInteractable* button = nullptr;
    // Shared by the buttons AddButton makes, with no name attached, so an event from the wrong
    // button shows up as an extra entry.
    Events seen;

    void SetUp() override {
        ScreenRig::SetUp();
        screen = MakeScreen("menu", 0);
        button = AddButton(screen, "button", {0, 0});
        ScreenSwitchControl::OpenScreen(screen, true);
    }
    ScreenInteractable* AddButton(ScreenBase* on, const std::string& name, engine::Vector2 at) {
        engine::GameObject* o = engine::GameObject::Create(name, &on->transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->SetSizeDelta({200, 80});
        rt->SetAnchoredPosition(at);
        o->AddComponent<engine::UiImage>();
        auto* b = o->AddComponent<ScreenInteractable>();
        // `what` is kept as a plain pointer, which is fine for the string literals passed here; a
        // temporary string would be gone by the time the event fires.
        auto note = [this](const char* what) { return [this, what] { seen.push_back(what); }; };
        b->onInteractStart.Subscribe(note("start"));
        b->onInteractRelease.Subscribe(note("release"));
        b->onInteractEnd.Subscribe(note("end"));
        b->onHoverOn.Subscribe(note("hover on"));
        b->onHoverOff.Subscribe(note("hover off"));
        b->onLocked.Subscribe(note("locked"));
        // Selection carries a flag, and the two texts let a test see whether it was passed on.
        b->onSelected.Subscribe(
            [this](bool instant) { seen.push_back(instant ? "selected instant" : "selected"); });
        return b;
    }
    // One call is one step of a gesture: position and button are set together and handled in a
    // single frame.
    void Mouse(engine::Vector2 at, bool held) {
        input->SetMouse(at);
        input->SetMouseButton(0, held);
        Frame();
    }
};

// kOn is the centre of the screen, where the fixture's button lies; kOff is well outside its 200
// by 80.
const engine::Vector2 kOn{640, 360}, kOff{100, 100};

// Separates the two ways a press can finish: "end" comes whenever it is over, "release" follows
// just when the button went up over the control without a drag.
TEST_F(InteractableTest, PointerGesturesFollowThePressRules) {
    // The steps are pointer position and button state, one frame each. The expected events must
    // match in full and in order.
    struct Case {
        const char* name;
        bool hold;
        std::vector<std::pair<engine::Vector2, bool>> steps;
        Events expected;
        bool interactingAfter;
    };
    // The drag moves 60 to the side, less than the control's half width of 100, so the pointer
    // does not leave it. The missing "release" is then due to the drag alone.
    const std::vector<Case> cases = {
        {"click",
         false,
         {{kOn, false}, {kOn, true}, {kOn, false}},
         {"hover on", "start", "end", "release"},
         false},
        {"press, leave, release",
         false,
         {{kOn, true}, {kOff, true}, {kOff, false}},
         {"hover on", "start", "hover off", "end"},
         false},
        {"held outside, still pressing",
         true,
         {{kOn, true}, {kOff, true}},
         {"hover on", "start", "hover off"},
         true},
        {"held outside, released outside",
         true,
         {{kOn, true}, {kOff, true}, {kOff, false}},
         {"hover on", "start", "hover off", "end"},
         false},
        {"drag that ends on the control",
         false,
         {{kOn, true}, {{kOn.x + 60, kOn.y}, true}, {kOn, false}},
         {"hover on", "start", "end"},
         false},
    };
    // A parent that takes drags, as a scrolling list would.
    struct DragSink : engine::Component, engine::IDragHandler {
        // Does nothing with the drag; what counts is that something above the button accepts it.
        void OnDrag(engine::PointerEventData&) override {}
    };
    for (const Case& c : cases) {
        // The case's name decides: one that begins with "drag" gets the sink. Renaming a case can
        // thus change what it tests.
        const bool drag = std::string(c.name).rfind("drag", 0) == 0;
        DragSink* sink = drag ? screen->gameObject().AddComponent<DragSink>() : nullptr;
        button->holdInteractionOutsideBounds = c.hold;
        // Starts each case with the pointer away and the button up, and clears the list afterwards
        // so that this move is not counted.
        Mouse(kOff, false);
        seen.clear();
        for (auto [at, held] : c.steps) Mouse(at, held);
        EXPECT_EQ(seen, c.expected) << c.name;
        EXPECT_EQ(button->isInteracting(), c.interactingAfter) << c.name;
        // Lets go of the mouse, because one case ends with the press still running and would
        // otherwise carry it into the next.
        Mouse(kOff, false);
        // The sink must not stay, or the cases after it would run with a parent that takes drags.
        if (sink) engine::Destroy(sink);
        Frame();
    }
}

TEST_F(InteractableTest, AClosingScreenTakesNoPresses) {
    // Holds the screen in its closing state long enough for a click to be tried on it.
    screen->gameObject().AddComponent<SlowEntity>();
    ScreenBase* other = MakeScreen("other", 0);
    Mouse(kOff, false);
    ScreenSwitchControl::OpenScreen(other, false);
    // Without this the empty list below could come from a screen that had already closed.
    ASSERT_EQ(screen->screenState(), ScreenState::closing);
    seen.clear();
    Mouse(kOn, false);
    Mouse(kOn, true);
    Mouse(kOn, false);
    EXPECT_EQ(seen, Events{});
}

// Locks the control while the mouse is held on it, then lets the mouse go over it. The press is
// over by then, so no "release" may follow.
TEST_F(InteractableTest, LockingDuringAPressEndsItWithoutARelease) {
    Mouse(kOn, true);
    seen.clear();
    button->SetInteractable(false);
    Mouse(kOn, false);
    EXPECT_EQ(seen, (Events{"end", "locked"}));
    // Selecting by code still works while locked and passes `instant` on.
    seen.clear();
    button->Select(true);
    EXPECT_EQ(seen, Events{"selected instant"});
    EXPECT_TRUE(button->isSelected());
}

TEST_F(InteractableTest, KeysSelectAndSubmitGlobalSelectables) {
    button->globalSelectable = true;
    // 150 below the first and 80 high, so the two do not overlap and the second lies in the
    // direction of the down key.
    ScreenInteractable* second = AddButton(screen, "second", {0, -150});
    second->globalSelectable = true;
    seen.clear();
    // Each key is down for one frame and up for the next, so the two arrive as separate strokes.
    for (engine::KeyCode key : {engine::KeyCode::DownArrow, engine::KeyCode::Return}) {
        input->Press(key);
        Frame();
        input->Release(key);
        Frame();
    }
    // The first move selects the first control; Enter presses and releases it.
    EXPECT_EQ(seen, (Events{"selected", "start", "end", "release"}));
    // The pad's direction goes on from the selection the keyboard made, so both move the same one.
    input->Press(engine::KeyCode::GamepadDown);
    Frame();
    EXPECT_TRUE(second->isSelected());
    EXPECT_FALSE(button->isSelected());
}

TEST_F(InteractableTest, NavigationKindsMoveBetweenScreens) {
    ScreenBase* settings = MakeScreen("settings", 0);
    ScreenBase* header = MakeScreen("header", 1);
    // One component is reused with different settings for open, toggle and the missing target. The
    // releases are called directly, without the mouse.
    auto* nav = button->gameObject().AddComponent<ScreenInteraction_Navigation>();
    nav->target = engine::Ref<ScreenBase>(settings);
    // With instant switching the open screens can be compared straight after the call, without
    // running frames.
    nav->instant = true;
    nav->navigation = NavigationType::openTarget;
    button->ReleaseInteraction();
    EXPECT_EQ(OpenNames(), "settings");
    // Back from settings to the menu through a button on settings.
    ScreenInteractable* back = AddButton(settings, "back", {0, 0});
    auto* backNav = back->gameObject().AddComponent<ScreenInteraction_Navigation>();
    // Needs no target: the screen to return to is the one that was open before settings.
    backNav->navigation = NavigationType::previous;
    back->ReleaseInteraction();
    EXPECT_EQ(OpenNames(), "menu");
    // Toggle: opens a closed target, closes an open one, leaves one that is opening alone.
    nav->target = engine::Ref<ScreenBase>(header);
    nav->navigation = NavigationType::toggleTarget;
    button->ReleaseInteraction();
    // The names are joined without a separator. The header is made with 1 and the menu with 0, and
    // opening the header leaves the menu open.
    EXPECT_EQ(OpenNames(), "headermenu");
    button->ReleaseInteraction();
    EXPECT_EQ(OpenNames(), "menu");
    // The slow entity together with non-instant opening keeps the header in its opening state, so
    // the second release meets it halfway.
    header->gameObject().AddComponent<SlowEntity>();
    nav->instant = false;
    button->ReleaseInteraction();
    ASSERT_EQ(header->screenState(), ScreenState::opening);
    button->ReleaseInteraction();
    EXPECT_EQ(header->screenState(), ScreenState::opening);
    // No target: the warning, and nothing else.
    testsupport::LogCapture log;
    nav->target = engine::Ref<ScreenBase>();
    button->ReleaseInteraction();
    EXPECT_TRUE(
        log.Has(engine::LogLevel::warning, "Warning! button navigation interaction has no target screen!"));
}

// Tries the same component in two phases. In both, the other half of the click must leave the
// selection as it is.
TEST_F(InteractableTest, ToggleFlipsOnItsPhase) {
    auto* toggle = button->gameObject().AddComponent<ScreenInteraction_Toggle>();
    toggle->interaction = WispModules::UtilityCollection::InteractionType::pressed;
    Mouse(kOn, true);
    EXPECT_TRUE(button->isSelected()) << "flipped when the press started";
    Mouse(kOn, false);
    EXPECT_TRUE(button->isSelected());
    toggle->interaction = WispModules::UtilityCollection::InteractionType::released;
    Mouse(kOn, true);
    EXPECT_TRUE(button->isSelected());
    Mouse(kOn, false);
    EXPECT_FALSE(button->isSelected()) << "flipped on the release";
}

TEST_F(InteractableTest, ColourLayersFadeInWhilePressedAndOutAfter) {
    auto* image = button->gameObject().GetComponent<engine::UiImage>();
    // Given before the tint is added, so this is the colour the control has to return to.
    image->color = engine::Color(0.2f, 0.4f, 0.8f, 1.0f);
    auto* tint = button->gameObject().AddComponent<ScreenInteraction_Color>();
    tint->pressedColor.color->SetConstant(engine::Color(1, 1, 1, 1));
    tint->pressedColor.speed.mode = WispModules::DynamicVariables::LerpMoveMode::move;
    // At a steady 4 per second the fade takes 0.25 seconds. Five frames end within it and twenty
    // more end well after it, which is what the two checks need.
    tint->pressedColor.speed.moveSpeed.SetValue(4.0f);  // a quarter of a second to full
    Mouse(kOn, true);
    Frames(5);
    const engine::Color half = image->color;
    EXPECT_GT(half.r, 0.2f);
    EXPECT_LT(half.r, 1.0f) << "fading, not jumping";
    Frames(20);
    EXPECT_NEAR(image->color.r, 1.0f, 1e-3f);
    Mouse(kOn, false);
    Frames(30);
    EXPECT_NEAR(image->color.r, 0.2f, 1e-3f) << "back to the graphic's own colour";
    // Blue starts at 0.8 and red at 0.2, so checking both shows that the colour itself came back
    // and not some even shade.
    EXPECT_NEAR(image->color.b, 0.8f, 1e-3f);
}

TEST_F(InteractableTest, APressSelectsWithoutTheSelectedColourWhichTheKeysBringBack) {
    // A clicked button keeps the selection for the keys to go on from, but is not marked as
    // their place until they move it: a player who clicks sees no amber left behind.
    const engine::Color amber(1.0f, 0.78f, 0.42f, 1.0f), base(0.2f, 0.4f, 0.8f, 1.0f);
    ScreenInteractable* second = AddButton(screen, "second", {0, -150});
    for (ScreenInteractable* b : {button, second}) {
        b->globalSelectable = true;
        // Set before the tint is added, as above. Red is 0.2 here and 1.0 in the amber, so the red
        // channel alone tells the two apart.
        b->gameObject().GetComponent<engine::UiImage>()->color = base;
        auto* tint = b->gameObject().AddComponent<ScreenInteraction_Color>();
        tint->selectedColor.color->SetConstant(amber);
        tint->selectedColor.speed.mode = WispModules::DynamicVariables::LerpMoveMode::move;
        tint->selectedColor.speed.moveSpeed.SetValue(8.0f);  // as the game's buttons
    }
    auto colour = [](ScreenInteractable* b) {
        return b->gameObject().GetComponent<engine::UiImage>()->color;
    };
    // Thirty frames follow the key's release. At a speed of 8 the fade lasts an eighth of a
    // second, so it has finished before a colour is read.
    auto tap = [this](engine::KeyCode key) {
        input->Press(key);
        Frame();
        input->Release(key);
        Frames(30);
    };
    Mouse(kOn, true);
    Mouse(kOn, false);
    // Moves the pointer off after the click, so neither hovering nor pressing can affect the
    // colour checked next.
    Mouse(kOff, false);
    Frames(30);
    EXPECT_TRUE(button->isSelected());
    EXPECT_NEAR(colour(button).r, base.r, 1e-3f) << "clicked: no selected colour";
    tap(engine::KeyCode::DownArrow);
    // The down key went on from the clicked button, which shows that the click had left the
    // selection there even though no colour marked it.
    EXPECT_TRUE(second->isSelected());
    EXPECT_NEAR(colour(second).r, amber.r, 1e-3f) << "moved there by the keys: shown";
    tap(engine::KeyCode::UpArrow);
    EXPECT_NEAR(colour(button).r, amber.r, 1e-3f) << "and back by the keys: shown too";
    // The button the keys have left fades back to its base colour, so one place is marked at a
    // time.
    EXPECT_NEAR(colour(second).r, base.r, 1e-3f);
}

}  // namespace
}  // namespace screentests
