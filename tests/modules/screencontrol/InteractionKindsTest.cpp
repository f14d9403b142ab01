// The smaller interaction kinds on real controls: sprite swaps by state, a mute switch tied to
// a mixer volume, and an overlay that lets the pointer through to the control below it.

#include "engine/render/Sprite.h"
#include "modules/screencontrol/PassOnPointerEvents.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/screencontrol/ScreenInteraction_SoundMute.h"
#include "modules/screencontrol/ScreenInteraction_Sprite.h"
#include "modules/soundcontrol/SoundMixerParameter.h"
#include "tests/modules/screencontrol/ScreenRig.h"

#include <string>
#include <vector>

namespace screentests {
namespace {

// Opens one screen and puts controls at its centre, where the fixture's mouse points. A test
// therefore needs just the button state to hover, press and release.
struct KindsTest : ScreenRig {
    ScreenBase* screen = nullptr;
    void SetUp() override {
        ScreenRig::SetUp();
        screen = MakeScreen("menu", 0);
        ScreenSwitchControl::OpenScreen(screen, true);
    }
    /// A 200x80 image at the centre of the screen, with a control when `control`.
    engine::GameObject* Button(const std::string& name, bool control = true) {
        engine::GameObject* o = engine::GameObject::Create(name, &screen->transform());
        o->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 80});
        o->AddComponent<engine::UiImage>();
        // Without a control the object is an image alone, which is what the overlay test needs on
        // top of a real button.
        if (control) o->AddComponent<ScreenInteractable>();
        return o;
    }
    // The pointer stays at one spot and a frame follows each change. False, true, false in a row
    // is thus a hover, a press and a release, each handled in its own frame.
    void Mouse(bool held) {
        input->SetMouse({640, 360});
        input->SetMouseButton(0, held);
        Frame();
    }
};

TEST_F(KindsTest, TheSpriteFollowsLockedThenPressedThenSelected) {
    engine::Sprite base, pressed, selected, locked;
    engine::GameObject* o = Button("button");
    // The image has its own sprite before the swap is added; that is the one expected back when no
    // state applies any more.
    o->GetComponent<engine::UiImage>()->sprite = &base;
    auto* swap = o->AddComponent<ScreenInteraction_Sprite>();
    swap->pressedSprite.SetConstant(&pressed);
    swap->selectedSprite.SetConstant(&selected);
    swap->lockedSprite.SetConstant(&locked);
    auto* control = o->GetComponent<ScreenInteractable>();
    auto shown = [&] { return o->GetComponent<engine::UiImage>()->sprite; };
    Frame();

    control->Select(false);
    // Checked without a frame in between, so the sprite has to change within the call that changes
    // the state. The lock and deselect checks below rely on the same.
    EXPECT_EQ(shown(), &selected);
    Mouse(false);
    Mouse(true);
    EXPECT_EQ(shown(), &pressed) << "pressed shows over selected";
    control->SetInteractable(false);
    EXPECT_EQ(shown(), &locked) << "locked shows over everything";
    control->SetInteractable(true);
    // The mouse button is still held here, yet the selected sprite returns and not the pressed
    // one: locking ended the press, and unlocking does not resume it.
    EXPECT_EQ(shown(), &selected);
    control->Deselect(false);
    EXPECT_EQ(shown(), &base);
}

TEST_F(KindsTest, AMuteSwitchFlipsItsVolumeAndShowsChangesMadeElsewhere) {
    WispModules::SoundControl::SoundMixerParameter music;
    music.SetName("MusicVolume");
    music.parameterName = "MusicVolume";
    music.isVolume = true;
    engine::GameObject* o = Button("mute");
    // Switched off while the mute switch is added, so the switch already has its parameter when
    // the object comes on.
    o->SetActive(false);
    o->AddComponent<ScreenInteraction_SoundMute>()->parameter = &music;
    o->SetActive(true);
    auto* control = o->GetComponent<ScreenInteractable>();
    Frame();
    EXPECT_FALSE(control->isSelected()) << "full volume shows as not muted";

    Mouse(false);
    Mouse(true);
    Mouse(false);  // a click
    EXPECT_EQ(music.value(), 0.0f);
    EXPECT_TRUE(control->isSelected()) << "muted shows as selected";

    // Changes the volume behind the switch's back. One frame later the control must have dropped
    // its selection by itself.
    music.SetValue(0.6f);  // the settings screen's slider
    Frame();
    EXPECT_FALSE(control->isSelected());
    // The pointer still rests on the control from the first click, so press and release are
    // enough.
    Mouse(true);
    Mouse(false);
    // The second click mutes again because the volume was up. Had the switch merely alternated
    // with each click, this one would have unmuted.
    EXPECT_EQ(music.value(), 0.0f);
}

TEST_F(KindsTest, AnOverlayPassesThePointerToTheControlBelow) {
    engine::GameObject* below = Button("below");
    // Same size and place as the button below, so the overlay's image covers it completely and the
    // pointer meets the overlay first.
    engine::GameObject* overlay = Button("overlay", false);  // created later: drawn on top
    auto* pass = overlay->AddComponent<PassOnPointerEvents>();
    std::vector<std::string> seen;
    auto* control = below->GetComponent<ScreenInteractable>();
    control->onHoverOn.Subscribe([&] { seen.push_back("hover"); });
    control->onInteractStart.Subscribe([&] { seen.push_back("start"); });
    control->onInteractRelease.Subscribe([&] { seen.push_back("release"); });
    Frame();
    Mouse(false);
    Mouse(true);
    Mouse(false);
    EXPECT_EQ(pass->nextDown(), below);
    // The exact list also shows that passing on does not double an event: each of the three
    // arrives once.
    EXPECT_EQ(seen, (std::vector<std::string>{"hover", "start", "release"}));
}

}  // namespace
}  // namespace screentests
