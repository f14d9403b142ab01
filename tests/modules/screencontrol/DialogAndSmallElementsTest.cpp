// Dialogs, drop-down panels and the small screen elements on a real canvas: what a dialog
// shows for its options, how its buttons close it, how a drop-down opens and collapses, and the
// elements that follow a screen's appearing.

#include "engine/render/PostProcessVolume.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "modules/dynamicvariables/ValueVariable.h"
#include "modules/screencontrol/BlurMatchCanvasGroup.h"
#include "modules/screencontrol/DropDownPanel.h"
#include "modules/screencontrol/DropDownPanelButton.h"
#include "modules/screencontrol/OpenAfterDelay.h"
#include "modules/screencontrol/ScreenDialog.h"
#include "modules/screencontrol/ScreenDialogButton.h"
#include "modules/screencontrol/ScreenDialogButtonInteraction.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/screencontrol/ScreenModeSetter.h"
#include "tests/modules/screencontrol/ScreenRig.h"

#include <string>
#include <vector>

namespace screentests {
namespace {

// Helpers for building small pieces of UI by hand. DialogTest derives from it, so a change to the
// sizes or components made here also reaches the dialog's template and rows.
struct SmallElementsTest : ScreenRig {
    // The RectTransform goes on with the object, so callers can chain GetComponent or add graphics
    // and controls to the result. Left at the default size of zero, it serves as a mere container
    // or holder for a component.
    engine::GameObject* Rect(const std::string& name, engine::Transform* parent,
                             engine::Vector2 size = {0, 0}) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
        return o;
    }
    // The label gets a child object of its own instead of sitting on the container. That lets a
    // test look at the container's active state, as the dialog test does with the header.
    engine::Text* TextIn(engine::GameObject* container) {
        return Rect("text", &container->transform())->AddComponent<engine::Text>();
    }
    /// A button for a list: an image, a control and a label.
    engine::GameObject* Button(const std::string& name, engine::Transform* parent) {
        engine::GameObject* o = Rect(name, parent, {200, 60});
        o->AddComponent<engine::UiImage>();
        o->AddComponent<ScreenInteractable>()->globalSelectable = true;
        TextIn(o);
        return o;
    }
    // Labels in list order, so one comparison checks the number of visible buttons, their texts
    // and their order. Hidden buttons are left out, which is why the size of the list itself is
    // checked separately where surplus buttons matter.
    std::vector<std::string> Shown(const std::vector<engine::Ref<ScreenDialogButton>>& buttons) {
        std::vector<std::string> out;
        // An empty reference is skipped before it is followed. activeSelf looks at the button's
        // own switch, so a hidden parent would not remove it from the result.
        for (auto& b : buttons)
            if (b && b->gameObject().activeSelf()) out.push_back(b->buttonText->text);
        return out;
    }
};

// Wires a complete modal dialog to a dialog type. The tests open it through `type` and then read
// the result from `dialog`, so the two have to stay connected until TearDown.
struct DialogTest : SmallElementsTest {
    ScreenDialogType type;
    ScreenDialog* dialog = nullptr;
    engine::GameObject* header = nullptr;

    void SetUp() override {
        SmallElementsTest::SetUp();
        type.SetName("TestDialog");
        // Lives until the end of SetUp, so the dialog gets its fields, its button row and its
        // hidden template while the batch is still open.
        engine::Runtime::Batch batch(runtime);
        engine::GameObject* o = Rect("dialog", &canvasObject->transform());
        dialog = o->AddComponent<ScreenDialog>();
        dialog->layer = 1;
        dialog->modal = true;
        dialog->dialogType = &type;
        // The header's container is kept in a field because hiding an unused header switches off
        // this object, not the text inside it.
        header = Rect("header", &o->transform());
        dialog->textHeader = engine::Ref<engine::Text>(TextIn(header));
        dialog->textBody = engine::Ref<engine::Text>(TextIn(Rect("body", &o->transform())));
        // 600 by 60 is room for three template buttons of 200 by 60 side by side, the largest
        // number of options a test here asks for.
        auto* row = Rect("buttons", &o->transform(), {600, 60})->GetComponent<engine::RectTransform>();
        dialog->buttonParent = engine::Ref<engine::RectTransform>(row);
        engine::GameObject* t = Button("template", &o->transform());
        t->AddComponent<ScreenDialogButtonInteraction>();
        dialog->buttonTemplate = engine::Ref<ScreenDialogButton>(t->AddComponent<ScreenDialogButton>());
        // The template hangs beside the button row, not in it, and is switched off, so it does not
        // show up as an option of its own.
        t->SetActive(false);
    }
    // The type is a member of this fixture and goes before the base's runtime ends the dialog,
    // which would tell the type it went.
    void TearDown() override { dialog->dialogType = nullptr; }
};

// One dialog is opened three times in a row, with three options, one and none, so the later parts
// also check what is left over from the earlier ones.
TEST_F(DialogTest, OptionsBecomeButtonsThatCloseTheDialogBeforeTheirCallback) {
    std::vector<std::string> calls;
    // Makes an option's callback. Whether the dialog is open is read when the callback runs, not
    // when it is made, and that is how the order of closing and calling becomes visible in
    // `calls`.
    auto note = [&](const char* what) {
        return [&calls, what, this] {
            calls.push_back(std::string(what) + (dialog->isOpen() ? " open" : " closed"));
        };
    };
    // The returned dialog is asserted because everything below reads `dialog`. "Later" has an
    // empty callback, so an option without an action must still get its button.
    ASSERT_EQ(type.OpenDialog("Sure?", "It cannot be undone.",
                              {{"Yes", note("yes")}, {"No", note("no")}, {"Later", {}}}),
              dialog);
    Frame();
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(Shown(dialog->buttons), (std::vector<std::string>{"Yes", "No", "Later"}));
    EXPECT_TRUE(header->activeSelf());

    engine::BaseEventData submit;
    // Submitting the control directly takes the place of a key or a click; the first button
    // belongs to the first option, "Yes".
    dialog->buttons[0]->GetComponent<ScreenInteractable>()->OnSubmit(submit);
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"yes closed"}) << "closed first, then the option ran";

    // Fewer options, no header: the surplus buttons hide and stay for later, the header's
    // container hides.
    type.OpenDialog("Only a body", {{"Fine", note("fine")}});
    Frame();
    EXPECT_EQ(Shown(dialog->buttons), std::vector<std::string>{"Fine"});
    // Three buttons were made for the first call and one is needed now: "Yes" has become "Fine"
    // and the other two are hidden but still in the list.
    EXPECT_EQ(dialog->buttons.size(), 3u);
    EXPECT_FALSE(header->activeSelf());

    // No options: one button with the default text that only closes.
    dialog->Close();
    Frame();
    type.OpenDialog("Header", "Body", {});
    Frame();
    EXPECT_EQ(Shown(dialog->buttons), std::vector<std::string>{"OK"});
    dialog->buttons[0]->GetComponent<ScreenInteractable>()->OnSubmit(submit);
    Frame();
    EXPECT_FALSE(dialog->isOpen());
    // Still just the "yes" from the beginning: neither Close() nor the default button ran an
    // option's callback.
    EXPECT_EQ(calls.size(), 1u);
}

// Asks the same control before the dialog opens, while it is open, and after it stops being modal,
// so the change in the answer can only come from the dialog.
TEST_F(DialogTest, AModalDialogTakesTheInputFromTheScreensBelow) {
    ScreenBase* menu = MakeScreen("menu", 0);
    engine::GameObject* behind = Button("behind", &menu->transform());
    ScreenSwitchControl::OpenScreen(menu, true);
    Frame();
    auto* control = behind->GetComponent<ScreenInteractable>();
    EXPECT_TRUE(control->ScreenAllowsInput());
    type.OpenDialog("Body", {{"A", {}}});
    Frame();
    EXPECT_FALSE(control->ScreenAllowsInput()) << "covered by the dialog";
    // The dialog's own buttons must keep their input, otherwise a modal dialog could not be
    // answered.
    EXPECT_TRUE(dialog->buttons[0]->GetComponent<ScreenInteractable>()->ScreenAllowsInput());
    // No frame runs between this change and the check, so the answer has to follow the flag at
    // once and not a state stored when the dialog opened.
    dialog->modal = false;
    EXPECT_TRUE(control->ScreenAllowsInput()) << "a plain screen above leaves the one below alone";
}

// Follows one panel through its life: closed at the start, opened with three options, reopened
// with one, then closed while it cannot be seen.
TEST_F(SmallElementsTest, ADropDownGrowsToItsOptionsAndCollapsesAtOnceWhenTransparent) {
    ScreenBase* menu = MakeScreen("menu", 0);
    ScreenSwitchControl::OpenScreen(menu, true);
    // Declared outside the block because the block ends the batch before the first frame, while
    // the panel and its group are needed to the end.
    DropDownPanel* panel = nullptr;
    engine::CanvasGroup* group = nullptr;
    {
        engine::Runtime::Batch batch(runtime);
        engine::GameObject* o = Rect("panel", &menu->transform(), {300, 50});
        group = o->AddComponent<engine::CanvasGroup>();
        // The content is 120 high and has no layout group here, so its height does not depend on
        // the number of options. With the padding of 10 the open panel comes to 130.
        engine::GameObject* content = Rect("content", &o->transform(), {300, 120});
        engine::GameObject* t = Button("option", &content->transform());
        t->AddComponent<DropDownPanelButton>();
        t->SetActive(false);
        panel = o->AddComponent<DropDownPanel>();
        panel->content = engine::Ref<engine::RectTransform>(content->GetComponent<engine::RectTransform>());
        panel->contentPadding = 10.0f;
        panel->buttonTemplate = engine::Ref<DropDownPanelButton>(t->GetComponent<DropDownPanelButton>());
    }
    Frame();
    // Reads the size afresh at every call, since the panel changes its height over several frames.
    auto height = [&] { return panel->GetComponent<engine::RectTransform>()->sizeDelta().y; };
    // The panel was built 50 high; one frame is enough for a closed panel to be collapsed and
    // transparent.
    EXPECT_EQ(height(), 0.0f);
    EXPECT_EQ(group->alpha, 0.0f);

    std::vector<int> chosen;
    panel->onSelectedOption.Subscribe([&](int i) { chosen.push_back(i); });
    panel->ActivatePanel({"30", "60", "uncapped"});
    // Growing and fading take several frames. 120 leaves plenty of time for both to finish, so the
    // checks can compare with the end values.
    Frames(120);
    EXPECT_FLOAT_EQ(height(), 130.0f) << "content height plus padding";
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    ASSERT_EQ(panel->buttons.size(), 3u);
    EXPECT_EQ(panel->buttons[2]->optionText()->text, "uncapped");
    // Releases the control without a pointer. The reported index counts from zero, so 1 stands for
    // "60".
    panel->buttons[1]->GetComponent<ScreenInteractable>()->ReleaseInteraction();
    EXPECT_EQ(chosen, std::vector<int>{1});

    panel->ActivatePanel({"on"});
    Frame();
    // Unlike the dialog, which hides the buttons it does not need, the panel shortens its list, so
    // a reference to an old option should not be kept across ActivatePanel.
    EXPECT_EQ(panel->buttons.size(), 1u) << "surplus buttons go";

    // Closed while fully transparent: no shrinking from the old height.
    panel->DeactivatePanel();
    // Set by hand after the closing call and before the frame, so the panel finds itself invisible
    // on its first step of closing. A single frame then has to bring the height to zero.
    group->alpha = 0.0f;
    Frame();
    EXPECT_EQ(height(), 0.0f);
}

// The screens are left to run by themselves: the splash opens the title after its delay, and the
// title's appearing sets the mode. The test opens only the splash.
TEST_F(SmallElementsTest, ElementsFollowTheirScreenAppearing) {
    ScreenBase* splash = MakeScreen("splash", 0);
    ScreenBase* title = MakeScreen("title", 0);
    WispModules::DynamicVariables::IntVariable mode;
    {
        engine::Runtime::Batch batch(runtime);
        auto* open = Rect("next", &splash->transform())->AddComponent<OpenAfterDelay>();
        // Half a second lies between the two checks below: after 20 frames the splash must still
        // be open, after 40 the title must have replaced it.
        open->delay.time.SetValue(0.5f);
        open->nextScreen = engine::Ref<ScreenBase>(title);
        auto* setter = Rect("mode", &title->transform())->AddComponent<ScreenModeSetter>();
        setter->modeAsset.SetVariable(&mode);
        // Differs from the 0 the variable starts with, so reading 2 later shows that the setter
        // ran, and reading 0 before shows that it did not run early.
        setter->modeValue = 2;
    }
    Frame();
    ScreenSwitchControl::OpenScreen(splash, false);
    Frames(20);
    EXPECT_EQ(OpenNames(), "splash");
    EXPECT_EQ(mode.value(), 0);
    Frames(20);
    EXPECT_EQ(OpenNames(), "title") << "half a second after the splash began";
    EXPECT_EQ(mode.value(), 2) << "the title set its mode as it appeared";
}

TEST_F(SmallElementsTest, TheBlurFollowsTheCanvasGroup) {
    engine::GameObject* o = Rect("blur", &canvasObject->transform());
    auto* group = o->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.0f;
    auto* volume = o->AddComponent<engine::PostProcessVolume>();
    auto* blur = o->AddComponent<BlurMatchCanvasGroup>();
    blur->maxBlur = 6.0f;
    // The active blur is compared as a share of the volume's largest radius, not as a radius. At
    // alpha 0.5 a maximum of 6 gives 3 / kMaxBlurRadius.
    const float full = 6.0f / engine::PostProcessVolume::kMaxBlurRadius;
    for (float alpha : {0.0f, 0.5f, 1.0f}) {
        group->alpha = alpha;
        Frame();
        EXPECT_FLOAT_EQ(engine::PostProcessVolume::ActiveBlur(), alpha * full) << alpha;
    }
    // The test does not hand the volume over, so the component must have found the one on its own
    // object.
    EXPECT_EQ(blur->blurVolume(), volume);
}

}  // namespace
}  // namespace screentests
