/*
 * Plays mouse, touch, wheel and key input to a small UI and checks which events objects get, in
 * what order, and what ends up selected. A test places boxes, usually with a Recorder on them,
 * changes the state of `input`, runs Frame so that the event system sees it, and then compares the
 * recorded list or the selection. Boxes are placed from the canvas centre while pointers are in
 * screen pixels, so a box at (0, 0) lies under the pointer at (640, 360).
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UiTestScene.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Writes down every event its object gets, in order.
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IScrollHandler,
                  ISelectHandler,
                  IDeselectHandler,
                  ISubmitHandler,
                  ICancelHandler {
    // Grows for as long as the object lives; a test that cares only about a later stage clears it
    // first.
    std::vector<std::string> seen;
    void OnPointerEnter(PointerEventData&) override { seen.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { seen.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { seen.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { seen.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { seen.push_back("click"); }
    void OnScroll(PointerEventData& e) override {
        // The amount is cut to a whole number, so a wheel step of -2 reads "scroll -2".
        seen.push_back("scroll " + std::to_string(int(e.scrollDelta.y)));
    }
    void OnSelect(BaseEventData&) override { seen.push_back("select"); }
    void OnDeselect(BaseEventData&) override { seen.push_back("deselect"); }
    void OnSubmit(BaseEventData&) override { seen.push_back("submit"); }
    void OnCancel(BaseEventData&) override { seen.push_back("cancel"); }
};

// A type of its own, so that objects in the other tests take no drags. Its entries go into the
// inherited list, which shows how drag events fall between pointer events.
struct DragRecorder : Recorder, IBeginDragHandler, IDragHandler, IEndDragHandler {
    void OnBeginDrag(PointerEventData&) override { seen.push_back("begin drag"); }
    void OnDrag(PointerEventData&) override { seen.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { seen.push_back("end drag"); }
};

using Events = std::vector<std::string>;

TEST_F(UiTest, MouseGesturesDeliverPointerEvents) {
    // The mouse state held for one frame; a press and its release therefore take two steps.
    struct Step {
        Vector2 mouse;
        bool button;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Events expected;
    };
    // The box covers 590 to 690 by 330 to 390. `alsoOn` is about 22 pixels from `on` but still
    // inside, and `off` is well outside.
    const Vector2 on{640, 360}, off{100, 100}, alsoOn{660, 370};
    // The release goes to the object that took the press, wherever the pointer is by then: in the
    // third case "up" follows "exit". A press that began outside gives the box neither "down" nor
    // "up", even when the button is let go over it.
    const std::vector<Case> cases = {
        {"hover in and out", {{on, false}, {off, false}}, {"enter", "exit"}},
        {"click", {{on, false}, {on, true}, {on, false}}, {"enter", "down", "up", "click"}},
        {"press, leave, release: no click",
         {{on, true}, {off, true}, {off, false}},
         {"enter", "down", "exit", "up"}},
        {"press outside, release on it: no up, no click", {{off, true}, {on, true}, {on, false}}, {"enter"}},
        {"small move is still a click",
         {{on, true}, {alsoOn, true}, {alsoOn, false}},
         {"enter", "down", "up", "click"}},
    };
    for (const Case& c : cases) {
        auto* button = Box(c.name, {0, 0}, {100, 60})->gameObject().AddComponent<Recorder>();
        // Parks the pointer away from the box with the button up and lets a frame pass, so no
        // hover or press from the previous case leaks into this one.
        input->SetMouse(off);
        input->SetMouseButton(0, false);
        Frame();
        for (const Step& s : c.steps) {
            input->SetMouse(s.mouse);
            input->SetMouseButton(0, s.button);
            Frame();
        }
        EXPECT_EQ(button->seen, c.expected) << c.name;
        // The next case puts its box in the same place, so this one is taken out of the way.
        button->gameObject().SetActive(false);
    }
}

TEST_F(UiTest, TheTopGraphicTakesThePointerAndGroupsCanLetItThrough) {
    auto* below = Box("below", {0, 0}, {200, 200})->gameObject().AddComponent<Recorder>();
    // Both boxes share a centre, and the one made later lies on top. At (640, 360) the pointer is
    // over both.
    auto* above = Box("above", {0, 0}, {100, 100})->gameObject().AddComponent<Recorder>();
    input->SetMouse({640, 360});
    input->SetMouseButton(0, true);
    Frame();
    EXPECT_EQ(above->seen, (Events{"enter", "down"}));
    // Nothing is passed down to the covered box, not even the hover.
    EXPECT_EQ(below->seen, Events{});
    input->SetMouseButton(0, false);
    Frame();
    // Drops the press and release, leaving only what the change of blocking causes.
    above->seen.clear();
    // The upper one stops blocking: the pointer now reaches the lower one.
    above->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // The pointer is nudged by 5 pixels because one at rest is cast again only every few frames,
    // and the checks below allow a single frame.
    input->SetMouse({645, 360});
    Frame();
    EXPECT_EQ(above->seen, Events{"exit"});
    EXPECT_EQ(below->seen, Events{"enter"});
}

TEST_F(UiTest, AStillPointerFindsWhatAppearsUnderItSoonAndLosesWhatGoesAtOnce) {
    input->SetMouse({640, 360});
    // Lets the pointer come to rest over nothing before the box exists.
    Frame();
    auto* box = Box("late", {0, 0}, {100, 100})->gameObject().AddComponent<Recorder>();
    int frames = 0;
    // The cap of 30 only keeps a failing run from looping for ever; the real limit is the 8
    // checked below.
    for (; box->seen.empty() && frames < 30; ++frames) Frame();
    EXPECT_EQ(box->seen, Events{"enter"});
    EXPECT_LE(frames, 8) << "a pointer at rest is cast again every few frames";
    EXPECT_TRUE(events->IsPointerOverGameObject(Input::kMouseFingerId));
    box->gameObject().SetActive(false);
    // Losing an object is held to a stricter rule than finding one: a single frame must do, or a
    // hidden control would still count as under the pointer.
    Frame();
    EXPECT_FALSE(events->IsPointerOverGameObject(Input::kMouseFingerId));
}

TEST_F(UiTest, ATouchPressesReleasesAndLeaves) {
    auto* button = Box("button", {0, 0}, {100, 60})->gameObject().AddComponent<Recorder>();
    // A finger does not hover first, so "enter" and "down" come from the same frame. Lifting it
    // ends the pointer, which is why "exit" follows the click here without a move, unlike the
    // mouse click above.
    input->TouchDown(3, {640, 360});
    Frame();
    input->TouchUp(3);
    Frame();
    EXPECT_EQ(button->seen, (Events{"enter", "down", "up", "click", "exit"}));
    // Asked by the finger's own id, the 3 given to TouchDown.
    EXPECT_FALSE(events->IsPointerOverGameObject(3));
}

TEST_F(UiTest, DragPastTheThresholdBeginsDragsAndEnds) {
    auto* handle = Box("handle", {0, 0}, {300, 300})->gameObject().AddComponent<DragRecorder>();
    input->SetMouse({640, 360});
    input->SetMouseButton(0, true);
    Frame();
    // Only 4 pixels from the press, so this frame adds nothing to the list.
    input->SetMouse({644, 360});  // under the threshold
    Frame();
    // Now 30 pixels from the press: the drag begins and delivers its first "drag" in this one
    // frame.
    input->SetMouse({670, 360});
    Frame();
    input->SetMouseButton(0, false);
    Frame();
    // "up" comes before "end drag", so a handler for the release runs while the drag has not yet
    // been told to end.
    EXPECT_EQ(handle->seen, (Events{"enter", "down", "begin drag", "drag", "up", "end drag"}))
        << "a drag that ends on the object gives no click";
}

TEST_F(UiTest, WheelScrollsWhatIsUnderThePointer) {
    auto* list = Box("list", {0, 0}, {300, 300})->gameObject().AddComponent<Recorder>();
    input->SetMouse({640, 360});
    input->Scroll({0, -2});
    Frame();
    // The second frame shows that a wheel step is spent in one frame: the scroll is recorded once,
    // not twice.
    Frame();
    EXPECT_EQ(list->seen, (Events{"enter", "scroll -2"}));
}

TEST_F(UiTest, KeysNavigateByPositionSubmitAndCancel) {
    // Three in a row and one under the middle one.
    GameObject* left = &Box("left", {-200, 0}, {100, 50})->gameObject();
    GameObject* middle = &Box("middle", {0, 0}, {100, 50})->gameObject();
    GameObject* right = &Box("right", {200, 0}, {100, 50})->gameObject();
    // Slightly right of centre, so moves up and down must tolerate an offset. Of the row, the
    // middle box is still the nearest: 20 across against 180 and 220.
    GameObject* under = &Box("under", {20, -300}, {100, 50})->gameObject();
    for (GameObject* o : {left, middle, right, under}) {
        o->AddComponent<Selectable>();
        o->AddComponent<Recorder>();
    }
    events->firstSelectedGameObject = Ref<GameObject>(middle);
    struct Step {
        KeyCode key;
        GameObject* selectedAfter;
    };
    // The steps build on one another. Arrows stop at the edge, so a second RightArrow stays on the
    // right box, while Tab runs middle, right, under and then wraps round to left.
    const Step steps[] = {
        {KeyCode::RightArrow, middle},  // nothing selected: the first move picks the first control
        {KeyCode::RightArrow, right},  {KeyCode::RightArrow, right}, {KeyCode::LeftArrow, middle},
        {KeyCode::GamepadLeft, left},  {KeyCode::DownArrow, under},  {KeyCode::GamepadUp, middle},
        {KeyCode::Tab, right},         {KeyCode::Tab, under},        {KeyCode::Tab, left},
    };
    for (const Step& s : steps) {
        input->Press(s.key);
        Frame();
        // Let go for a frame of its own, so that the same key in the next step is a new press and
        // not a held one.
        input->Release(s.key);
        Frame();
        EXPECT_EQ(events->currentSelectedGameObject(), s.selectedAfter) << KeyCodeName(s.key);
    }
    // The last Tab left the selection on this box, so submit and cancel are expected here. The
    // events gathered while navigating are cleared first.
    auto* recorder = left->GetComponent<Recorder>();
    recorder->seen.clear();
    input->Press(KeyCode::Return);
    Frame();
    EXPECT_TRUE(events->KeyUsedThisFrame(KeyCode::Return));
    input->Release(KeyCode::Return);
    // Return is released in the same frame as the next key goes down; its mark as used must not
    // outlast the frame in which it submitted.
    input->Press(KeyCode::GamepadB);
    Frame();
    EXPECT_FALSE(events->KeyUsedThisFrame(KeyCode::Return));
    EXPECT_EQ(recorder->seen, (Events{"submit", "cancel"}));
    // A locked control is skipped by navigation.
    middle->GetComponent<Selectable>()->interactable = false;
    input->Release(KeyCode::GamepadB);
    input->Press(KeyCode::RightArrow);
    Frame();
    // The move starts from the left box, whose nearest neighbour is the locked middle one, and
    // lands one further on.
    EXPECT_EQ(events->currentSelectedGameObject(), right);
}

TEST_F(UiTest, AHeldArrowRepeatsAfterTheDelayAndStopsWhenLetGo) {
    // A row of eight: where the selection is tells how many moves a held key made.
    std::vector<GameObject*> row;
    for (int i = 0; i < 8; ++i) {
        // Centres run from -560 to 560 in steps of 160, so the eight boxes fit the 1280 wide
        // canvas without touching.
        row.push_back(&Box("b" + std::to_string(i), {-560.0f + 160.0f * i, 0}, {100, 50})->gameObject());
        row.back()->AddComponent<Selectable>();
    }
    // Starts with a selection, because with none the first press would only pick a control and the
    // counts below would be one short.
    events->SetSelectedGameObject(row[0]);
    events->repeatDelay = 0.5f;
    events->inputActionsPerSecond = 10.0f;
    auto indexOfSelection = [&] {
        // A selection outside the row, or none, gives 8, which matches no expected index.
        return int(std::find(row.begin(), row.end(), events->currentSelectedGameObject()) - row.begin());
    };
    input->Press(KeyCode::RightArrow);
    Frame();
    EXPECT_EQ(indexOfSelection(), 1) << "the press itself moves once";
    for (int i = 0; i < 27; ++i) Frame();  // 0.45 s held: still within the delay
    EXPECT_EQ(indexOfSelection(), 1);
    // 33 frames at 60 a second make 0.55 s: past the first repeat at 0.5 s, short of the second at
    // 0.6 s.
    for (int i = 0; i < 6; ++i) Frame();  // past 0.5 s: the first repeat
    EXPECT_EQ(indexOfSelection(), 2);
    // 45 frames in all are 0.75 s, so repeats at 0.5, 0.6 and 0.7 s add three moves to the first
    // one.
    for (int i = 0; i < 12; ++i) Frame();  // 0.2 s more at ten a second
    EXPECT_EQ(indexOfSelection(), 4);
    input->Release(KeyCode::RightArrow);
    // A whole second, long enough for several repeats if the release were missed.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_EQ(indexOfSelection(), 4) << "a released key repeats no more";
    // The d-pad repeats the same way, and a new press starts the delay again.
    input->Press(KeyCode::GamepadLeft);
    // 20 frames are 0.33 s, less than the delay, so only the press itself moves: 4 to 3.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(indexOfSelection(), 3);
}

TEST_F(UiTest, PressingAControlSelectsItAndPressingElsewhereLetsGo) {
    GameObject* a = &Box("a", {0, 0}, {100, 50})->gameObject();
    a->AddComponent<Selectable>();
    auto* rec = a->AddComponent<Recorder>();
    input->SetMouse({640, 360});
    input->SetMouseButton(0, true);
    Frame();
    input->SetMouseButton(0, false);
    Frame();
    EXPECT_EQ(events->currentSelectedGameObject(), a);
    // Far from the box, over no control at all.
    input->SetMouse({10, 10});
    input->SetMouseButton(0, true);
    Frame();
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    // "select" falls in the press frame, before the button is let go. Pressing elsewhere gives
    // "exit" before "deselect", and the box sees nothing of that second press.
    EXPECT_EQ(rec->seen, (Events{"enter", "down", "select", "up", "click", "exit", "deselect"}));
}

}  // namespace
}  // namespace engine::testing
