// Value bars on a real canvas: how each kind draws a fraction, how the shown value follows
// its target, the read-outs, and the bar as a slider under the mouse, the arrow keys and a
// mixer volume.

#include "engine/ui/Text.h"
#include "modules/entities/Entity.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/screencontrol/ValueBarElement_ImageEdge.h"
#include "modules/screencontrol/ValueBarElement_Text.h"
#include "modules/screencontrol/ValueBarElement_VolumeSlider.h"
#include "modules/screencontrol/ValueBar_Bits.h"
#include "modules/screencontrol/ValueBar_Entities.h"
#include "modules/screencontrol/ValueBar_Image.h"
#include "modules/screencontrol/ValueBar_RectTransform.h"
#include "modules/soundcontrol/SoundMixerParameter.h"
#include "tests/modules/screencontrol/ScreenRig.h"

#include <vector>

namespace screentests {
namespace {

using WispModules::UtilityCollection::Direction;

// A 400x40 bar in the middle of an open screen (x 440..840, y 340..380 in pixels).
struct ValueBarTest : ScreenRig {
    ScreenBase* screen = nullptr;

    void SetUp() override {
        ScreenRig::SetUp();
        screen = MakeScreen("menu", 0);
        ScreenSwitchControl::OpenScreen(screen, true);
    }
    // A bare rectangle with no graphic, for callers to size and fill with components.
    engine::GameObject* Rect(const std::string& name, engine::Transform* parent) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->AddComponent<engine::RectTransform>();
        return o;
    }
    /// A bar object with its control, kind T, maximum `max` and a value that moves at once.
    template <class T>
    T* MakeBar(float max, bool control = true) {
        // Keeps the bar and its control from setting up until the maximum and the speed are in
        // place. What a test wires up after this returns, such as a fill, is outside the batch.
        engine::Runtime::Batch batch(runtime);
        engine::GameObject* o = Rect("bar", &screen->transform());
        o->GetComponent<engine::RectTransform>()->SetSizeDelta({400, 40});
        o->AddComponent<engine::UiImage>();
        // Bars that are only looked at can do without the control; dragging and stepping need it,
        // and tests reach it through interactable().
        if (control) {
            auto* c = o->AddComponent<ScreenInteractable>();
            c->globalSelectable = true;
            // Keeps a drag alive once the mouse has left the bar, as the drag to x 2000 needs.
            c->holdInteractionOutsideBounds = true;
        }
        T* bar = o->AddComponent<T>();
        bar->maximumValue = max;
        // Fast enough to arrive within a frame or two.
        bar->valueSpeed.constant.linearSpeed.SetConstant(1000.0f);
        return bar;
    }
    /// A full-size fill under the bar, for image and rectangle kinds.
    engine::GameObject* Fill(ValueBar* bar) {
        // Only creates the child. The caller still has to hand its image or rectangle to the bar,
        // since the field differs between kinds.
        engine::GameObject* fill = Rect("fill", &bar->transform());
        auto* rt = fill->GetComponent<engine::RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, 0});
        auto* img = fill->AddComponent<engine::UiImage>();
        img->type = engine::ImageType::filled;
        return fill;
    }
    // Each change of the mouse gets its own frame, so the press lands at `from`, the move is seen
    // with the button down, and the release comes at `to`. Joining steps would lose the drag in
    // between. `from` must lie on the control.
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        input->SetMouse(from);
        Frame();
        input->SetMouseButton(0, true);
        Frame();
        input->SetMouse(to);
        Frame();
        input->SetMouseButton(0, false);
        Frame();
    }
    // The frame between press and release lets the key be seen as down; the one after it clears
    // the way for another tap of the same key.
    void Tap(engine::KeyCode key) {
        input->Press(key);
        Frame();
        input->Release(key);
        Frame();
    }
};

// Three kinds of bar get the same value in turn and each is checked by what it changed: the fill
// amount, the anchors of a rectangle, or the number of active objects.
TEST_F(ValueBarTest, EachKindDrawsTheFraction) {
    auto* image = MakeBar<ValueBar_Image>(10.0f);
    auto* imageFill = Fill(image)->GetComponent<engine::UiImage>();
    image->image = engine::Ref<engine::UiImage>(imageFill);

    auto* rect = MakeBar<ValueBar_RectTransform>(10.0f);
    rect->targetTransform =
        engine::Ref<engine::RectTransform>(Fill(rect)->GetComponent<engine::RectTransform>());

    auto* bits = MakeBar<ValueBar_Bits>(10.0f);
    for (int i = 0; i < 4; ++i) Rect("pip", &bits->transform());
    // Called once the four pips exist as children. With a maximum of 10 each stands for 2.5, so
    // 5.0 lights two of them.
    bits->FillBits();
    Frame();

    auto activePips = [&] {
        std::string out;
        for (auto& b : bits->bits) out += b->activeSelf() ? '1' : '0';
        return out;
    };
    // min and max are the anchors expected of the rectangle. Going right, 2.5 of 10 moves the
    // right edge to 0.25; going down, it keeps the top quarter, so the lower edge is at 1 - 0.25 =
    // 0.75. Direction::any leaves the rectangle at full size even at 0. Image and pips take no
    // notice of the direction.
    struct Case {
        float value;
        Direction direction;
        engine::Vector2 min, max;
        const char* pips;
    } cases[] = {
        {2.5f, Direction::right, {0, 0}, {0.25f, 1}, "1000"},
        {5.0f, Direction::left, {0.5f, 0}, {1, 1}, "1100"},
        {7.5f, Direction::up, {0, 0}, {1, 0.75f}, "1110"},
        {2.5f, Direction::down, {0, 0.75f}, {1, 1}, "1000"},
        {0.0f, Direction::any, {0, 0}, {1, 1}, "0000"},
        {10.0f, Direction::right, {0, 0}, {1, 1}, "1111"},
    };
    for (const Case& c : cases) {
        rect->direction = c.direction;
        // Reset draws within the call, so the checks can follow without a frame.
        for (ValueBar* bar :
             {static_cast<ValueBar*>(image), static_cast<ValueBar*>(rect), static_cast<ValueBar*>(bits)})
            bar->Reset(c.value);
        EXPECT_FLOAT_EQ(imageFill->fillAmount, c.value / 10.0f) << c.value;
        EXPECT_EQ(rect->targetTransform->anchorMin(), c.min) << c.value;
        EXPECT_EQ(rect->targetTransform->anchorMax(), c.max) << c.value;
        EXPECT_EQ(activePips(), c.pips) << c.value;
    }

    // A bar whose maximum is not positive draws as empty.
    image->SetMaxValue(0.0f);
    // The value was 10 after the last case, yet the fraction is 0 rather than a division by zero,
    // and SetMaxValue alone was enough to redraw the fill.
    EXPECT_EQ(image->percentage(), 0.0f);
    EXPECT_EQ(imageFill->fillAmount, 0.0f);
}

// Slows the bar to a known step so that each frame's value can be listed, then checks which calls
// raise an event and which do not.
TEST_F(ValueBarTest, TheShownValueFollowsItsTargetAndRaisesOnlyOnChange) {
    auto* bar = MakeBar<ValueBar>(4.0f);
    // Replaces the fast speed from MakeBar: 60 units a second over frames of 1/60 s.
    bar->useValue().settings.constant.linearSpeed.SetConstant(60.0f);  // one unit per frame
    bar->Reset(1.0f);
    engine::GameObject* readout = nullptr;
    {
        // The mode is set before the element sets up, so its first text is already in the "value /
        // maximum" form.
        engine::Runtime::Batch batch(runtime);
        readout = Rect("readout", &bar->transform());
        readout->AddComponent<engine::Text>();
        readout->AddComponent<ValueBarElement_Text>()->mode = ValueBarElement_Text::Mode::relative;
    }
    Frame();
    std::vector<float> values, targets;
    // Subscribed after the Reset and the first frame, so the lists hold only what the calls below
    // cause.
    bar->onValueUpdated.Subscribe([&](float v) { values.push_back(v); });
    bar->onTargetUpdated.Subscribe([&](float v) { targets.push_back(v); });
    EXPECT_EQ(readout->GetComponent<engine::Text>()->text, "1 / 4") << "the element drew at set-up";

    bar->SetValue(1.0f);
    bar->SetTarget(1.0f);
    EXPECT_TRUE(values.empty() && targets.empty()) << "the current value and target raise nothing";

    // Starting from 1, the frames give 2, then 3, then nothing, while the target event comes once,
    // at the call. The third frame is there to show that a bar at rest stays silent.
    bar->SetTarget(3.0f);
    Frames(3);
    EXPECT_EQ(targets, std::vector<float>{3.0f});
    EXPECT_EQ(values, (std::vector<float>{2.0f, 3.0f})) << "one step a frame, then at rest";
    EXPECT_EQ(readout->GetComponent<engine::Text>()->text, "3 / 4");

    // The target is not clamped, the value is: it stops at the full bar.
    bar->SetTarget(9.0f);
    // One frame takes the value from 3 to 4, the maximum; the other three show that it stays there
    // while the target remains at 9.
    Frames(4);
    EXPECT_EQ(bar->target(), 9.0f);
    EXPECT_EQ(bar->value(), 4.0f);
    bar->SetValue(-2.0f);
    EXPECT_EQ(bar->value(), 0.0f);

    // A destroyed element leaves the bar.
    engine::Destroy(readout);
    // The element is checked for after a frame, once the destruction has gone through.
    Frame();
    EXPECT_TRUE(bar->elements().empty());
}

TEST(ValueBarText, ReadOutsRoundHalvesToEven) {
    using Mode = ValueBarElement_Text::Mode;
    struct Case {
        Mode mode;
        float value, maximum;
        const char* shown;
    } cases[] = {
        {Mode::percentage, 62.5f, 100.0f, "62%"}, {Mode::percentage, 63.5f, 100.0f, "64%"},
        {Mode::percentage, 1.0f, 0.0f, "0%"},     {Mode::percentage, 1.0f, 3.0f, "33%"},
        {Mode::absolute, 0.5f, 1.0f, "0.5"},      {Mode::relative, 3.0f, 4.0f, "3 / 4"},
    };
    for (const Case& c : cases) {
        // Format takes the fraction ready-made, so the guard against a zero maximum sits here; it
        // is what makes 1 of 0 read "0%".
        const float p = c.maximum > 0.0f ? c.value / c.maximum : 0.0f;
        EXPECT_EQ(ValueBarElement_Text::Format(c.mode, c.value, c.maximum, p), c.shown) << c.value;
    }
}

// The bar spans x 440 to 840 and y 340 to 380, and the maximum is 8. At x 540 the share is 100 /
// 400 = 0.25, so going right gives 2 and going left, measured from the other end, gives 6. Going
// up, y 370 is 30 / 40 = 0.75, again 6.
TEST_F(ValueBarTest, DraggingTheControlSetsTheTargetAlongTheBar) {
    auto* rect = MakeBar<ValueBar_RectTransform>(8.0f);
    rect->targetTransform =
        engine::Ref<engine::RectTransform>(Fill(rect)->GetComponent<engine::RectTransform>());
    Frame();
    struct Case {
        Direction direction;
        engine::Vector2 to;
        float target;
    } cases[] = {
        {Direction::right, {640, 360}, 4.0f},  // the middle, whatever the maximum
        {Direction::right, {540, 360}, 2.0f}, {Direction::left, {540, 360}, 6.0f},
        {Direction::up, {640, 370}, 6.0f},    {Direction::right, {2000, 360}, 8.0f},  // beyond the end: full
    };
    for (const Case& c : cases) {
        rect->direction = c.direction;
        // Starts on the bar, so that the press reaches its control. The expected target depends
        // only on where the drag ends, not on the case before.
        Drag({700, 360}, c.to);
        EXPECT_FLOAT_EQ(rect->target(), c.target) << c.to.x << "," << c.to.y;
    }

    // An image bar filled from the right takes the distance from its right edge.
    auto* image = MakeBar<ValueBar_Image>(1.0f);
    auto* fill = Fill(image)->GetComponent<engine::UiImage>();
    fill->fillOrigin = 1;
    image->image = engine::Ref<engine::UiImage>(fill);
    // Moves the second bar down to y 140 to 180, clear of the first one, so the mouse meets only
    // this one.
    image->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -200});
    Frame();
    // Ends 100 pixels short of the right edge at 840, and 100 / 400 is the 0.25 expected.
    Drag({700, 160}, {740, 160});
    EXPECT_FLOAT_EQ(image->target(), 0.25f);
}

// Arrows along a horizontal bar change its target while the selection stays put; arrows across it
// move the selection and leave the target alone.
TEST_F(ValueBarTest, ArrowsAlongTheBarStepTheSelectedSlider) {
    auto* bar = MakeBar<ValueBar_Image>(1.0f);
    Fill(bar);
    bar->Reset(0.5f);
    bar->moveStep = 0.2f;
    // Sits below the bar, so that the last down arrow has a control to move to.
    auto* other = Rect("other", &screen->transform());
    other->GetComponent<engine::RectTransform>()->SetSizeDelta({100, 40});
    other->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -150});
    other->AddComponent<engine::UiImage>();
    other->AddComponent<ScreenInteractable>()->globalSelectable = true;
    Frame();
    Tap(engine::KeyCode::DownArrow);  // the first move selects the first control: the bar
    ASSERT_TRUE(bar->interactable()->isSelected());

    // Two steps of 0.2 from 0.5 make 0.9, the gamepad's right counting the same as the arrow key.
    Tap(engine::KeyCode::RightArrow);
    Tap(engine::KeyCode::GamepadRight);
    EXPECT_FLOAT_EQ(bar->target(), 0.9f);
    Tap(engine::KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(bar->target(), 1.0f) << "steps stop at the full bar";
    // One step back from the full 1.0, not from the 1.1 that the last step would have reached
    // without the limit. The value is read here, as the bar is fast enough to arrive during the
    // tap.
    Tap(engine::KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(bar->value(), 0.8f);
    Tap(engine::KeyCode::DownArrow);
    EXPECT_FLOAT_EQ(bar->target(), 0.8f) << "across the bar the selection moves";
    EXPECT_TRUE(other->GetComponent<ScreenInteractable>()->isSelected());
}

// Checks both ways of the link: the parameter moves the bar, and a drag or a key step on the bar
// writes the parameter.
TEST_F(ValueBarTest, AVolumeSliderAndItsParameterFollowEachOther) {
    WispModules::SoundControl::SoundMixerParameter volume;
    volume.SetName("MusicVolume");
    volume.parameterName = "MusicVolume";
    volume.isVolume = true;
    auto* bar = MakeBar<ValueBar_RectTransform>(1.0f);
    bar->targetTransform =
        engine::Ref<engine::RectTransform>(Fill(bar)->GetComponent<engine::RectTransform>());
    bar->moveStep = 0.25f;
    engine::GameObject* link = Rect("link", &bar->transform());
    // Switched off while the element is added, so that it sets up only when switched on again,
    // with its parameter already assigned.
    link->SetActive(false);
    link->AddComponent<ValueBarElement_VolumeSlider>()->parameter = &volume;
    link->SetActive(true);
    // Gives the bar time to travel to the value it took over from the parameter; the checks
    // further down wait in the same way.
    Frames(2);
    EXPECT_EQ(bar->value(), 1.0f) << "a volume starts full and the bar heads there";

    volume.SetValue(0.4f);
    Frames(2);
    EXPECT_FLOAT_EQ(bar->value(), 0.4f) << "a change elsewhere (the stored settings) moves the bar";

    // Ends at (540 - 440) / 400 = 0.25 of the bar, and with a maximum of 1 that is the volume
    // itself.
    Drag({700, 360}, {540, 360});
    EXPECT_FLOAT_EQ(volume.value(), 0.25f) << "dragging writes the volume";

    // Clears any selection left by the drag, so the down arrow begins from nothing selected.
    bar->interactable()->Select(false);
    Tap(engine::KeyCode::DownArrow);  // selects the only control: the bar
    // One step of 0.25 on top of the 0.25 from the drag gives the 0.5 checked below.
    Tap(engine::KeyCode::RightArrow);
    Frames(2);
    EXPECT_FLOAT_EQ(volume.value(), 0.5f) << "so does stepping with the keys";
}

// With three entities and a maximum of 3, each stands for one whole unit: 2 shows the first two.
// At 0.5 none is shown, so an entity does not appear for a part of its unit.
TEST_F(ValueBarTest, EntitiesAppearOneByOne) {
    auto* bar = MakeBar<ValueBar_Entities>(3.0f, false);
    for (int i = 0; i < 3; ++i) Rect("e", &bar->transform())->AddComponent<WispModules::Entities::Entity>();
    // Gathers the entities, so it has to come after the children were created.
    bar->FillEntities();
    Frame();
    bar->Reset(2.0f);
    Frame();
    std::string shown;
    // Reads where each entity is heading rather than its state, so the check does not depend on
    // how long appearing takes.
    for (auto& e : bar->entities) shown += e->toVisible() ? '1' : '0';
    EXPECT_EQ(shown, "110");
    bar->Reset(0.5f);
    Frame();
    shown.clear();
    for (auto& e : bar->entities) shown += e->toVisible() ? '1' : '0';
    EXPECT_EQ(shown, "000");
}

}  // namespace
}  // namespace screentests
