/*
 * Checks what game code reads from Input when a scripted source supplies the raw state. Each test
 * queues presses, touches or a per-frame script, then runs frames; a frame polls the source,
 * compares the result with the previous poll and derives edges such as down, up, began and ended.
 * Because of that, a change on the source has no effect until the next Frame call. The last tests
 * cover state carried between runtimes and the mapping of key names.
 */
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/time/Time.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// A component that records what the game sees in Update, so the tests read input the way
// gameplay does: inside the frame, after the input system polled.
struct KeyProbe : Component {
    // One entry per frame, an empty string when the key shows nothing, so an entry's position
    // tells its frame.
    std::vector<std::string> seen;
    void Update() override {
        std::string s;
        if (Input::GetKeyDown(KeyCode::Space)) s += "down ";
        if (Input::GetKey(KeyCode::Space)) s += "held ";
        if (Input::GetKeyUp(KeyCode::Space)) s += "up ";
        seen.push_back(s);
    }
};

struct InputTest : ::testing::Test {
    Runtime runtime;
    std::shared_ptr<ScriptedInputSource> source = std::make_shared<ScriptedInputSource>();
    void SetUp() override { Input::SetSource(source); }
    void Frame() { runtime.Frame(1.0f / 60); }
};

TEST_F(InputTest, KeyEdgesOverFrames) {
    auto* probe = GameObject::Create("probe")->AddComponent<KeyProbe>();
    // The end frame is exclusive: held at polls 2 and 3, released at poll 4, which is where "up"
    // is read.
    source->HoldKey(KeyCode::Space, 2, 4);  // frames 2 and 3
    source->PressAt(6, KeyCode::Space);
    source->ReleaseAt(6, KeyCode::Space);  // pressed and released at the same poll: never held
    for (int i = 0; i < 6; ++i) Frame();
    // Polls count from 1, so index 1 is frame 2. The press and release at frame 6 cancel out
    // before the poll sees them and leave no edge.
    const std::vector<std::string> expected = {"", "down held ", "held ", "up ", "", ""};
    EXPECT_EQ(probe->seen, expected);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

TEST_F(InputTest, ATapShorterThanAFrameStillReadsAsDownThenUp) {
    source->SetScript([](std::int64_t frame, InputSnapshot& now) {
        // The key is reported as tapped without being listed as held. The press shows in this
        // frame and the release one frame later, so game code that looks for either edge does not
        // miss a quick tap.
        if (frame == 2) now.keysTapped.insert(KeyCode::Return);
    });
    Frame();
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
}

// Finger 4 appears at frame 2, rests at 3, moves at 4 and is gone at 5, which gives the four
// phases in that order.
TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    std::vector<TouchPhase> phases;
    std::vector<Vector2> deltas;
    source->SetScript([](std::int64_t frame, InputSnapshot& now) {
        // The script states which fingers are down at each poll, so lifting one means no longer
        // listing it.
        if (frame >= 2 && frame <= 3) now.pointers.emplace_back(4, Vector2(10, 20));
        if (frame == 4) now.pointers.emplace_back(4, Vector2(15, 18));
    });
    for (int i = 0; i < 6; ++i) {
        Frame();
        ASSERT_LE(Input::touchCount(), 1);
        if (Input::touchCount() == 1) {
            EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
            phases.push_back(Input::GetTouch(0).phase);
            deltas.push_back(Input::GetTouch(0).deltaPosition);
        }
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::began, TouchPhase::stationary, TouchPhase::moved,
                                               TouchPhase::ended}));
    // The third recorded touch is the move from (10,20) to (15,18).
    EXPECT_EQ(deltas[2], Vector2(5, -2));
    EXPECT_EQ(Input::touchCount(), 0);  // an ended touch is listed for one frame only
}

TEST_F(InputTest, FingersKeepTheirOrderAndTheMouseIsOneMoreTouch) {
    source->TouchDown(1, {1, 1});
    Frame();
    source->TouchDown(0, {2, 2});
    source->SetMouse({50, 60});
    // The pressed button is what adds the mouse to the touch list, at the mouse position and under
    // its own finger id.
    source->SetMouseButton(0, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::touches()[0].fingerId, 1);  // down first, listed first
    EXPECT_EQ(Input::touches()[1].fingerId, 0);
    EXPECT_EQ(Input::touches()[2].fingerId, Input::kMouseFingerId);
    EXPECT_EQ(Input::touches()[2].position, Vector2(50, 60));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    source->TouchUp(1);
    source->SetMouseButton(0, false);
    Frame();
    // Ended touches keep their place for this frame, so the indices still match those above.
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::ended);
    EXPECT_EQ(Input::touches()[1].phase, TouchPhase::stationary);
    EXPECT_EQ(Input::touches()[2].phase, TouchPhase::ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, CanceledTouchesDoNotComeBackUntilLifted) {
    source->TouchDown(3, {5, 5});
    Frame();
    // Cancels at the second poll and clears the flag at later ones, while the finger itself stays
    // down.
    source->SetScript([](std::int64_t frame, InputSnapshot& now) { now.cancelTouches = frame == 2; });
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);  // still held, but its touch is over
    // The finger has to be seen lifted at a poll before the same id can begin a new touch, hence a
    // frame between the lift and the next press.
    source->TouchUp(3);
    Frame();
    source->TouchDown(3, {6, 6});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::began);
}

TEST_F(InputTest, ChangingTheSourceCancelsTouchesAndReleasesKeys) {
    source->TouchDown(0, {1, 1});
    source->Press(KeyCode::LeftShift);
    Frame();
    // The new source reports nothing held. A touch from the old one ends as canceled, not as a
    // normal lift, so the game does not take it for a tap; the key gets an ordinary release.
    Input::SetSource(std::make_shared<ScriptedInputSource>());
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::canceled);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
}

TEST_F(InputTest, OutOfRangeTouchIsLoggedAndDefault) {
    testsupport::LogCapture log;
    Frame();
    const Touch touch = Input::GetTouch(2);
    // The default carries finger id 0, which a real finger can have too, so callers should go by
    // touchCount and not by the id.
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(log.Count(LogLevel::error, "GetTouch"), 1);
}

TEST(InputLifetime, ANewRuntimeStartsWithoutStaleInput) {
    {
        Runtime runtime;
        auto source = std::make_shared<ScriptedInputSource>();
        source->Press(KeyCode::Escape);
        source->RequestQuit();
        Input::SetSource(source);
        runtime.Frame(1.0f / 60);
        // Makes sure the key and the quit request did arrive; otherwise the checks on the second
        // runtime would prove nothing.
        ASSERT_TRUE(Input::GetKey(KeyCode::Escape));
        ASSERT_TRUE(Input::quitRequested());
    }
    Runtime next;
    next.Frame(1.0f / 60);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::quitRequested());
    // A source belongs to the runtime it was set on: the next one starts with none, and its frame
    // still runs.
    EXPECT_EQ(Input::source(), nullptr);
}

TEST(KeyCodeNames, EveryKeyHasAUniqueNameThatMapsBack) {
    // Relies on the key values running without gaps from 0 up to Count. Mapping each name back
    // also proves the names unique, since a shared name could give back just one of its keys.
    for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i) {
        const auto key = static_cast<KeyCode>(i);
        const std::string_view name = KeyCodeName(key);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(KeyCodeFromName(name), key) << name;
    }
    EXPECT_EQ(KeyCodeName(KeyCode::Slash), "Slash");
    EXPECT_EQ(KeyCodeName(KeyCode::F12), "F12");
    EXPECT_EQ(KeyCodeFromName("NoSuchKey"), std::nullopt);
}

}  // namespace
}  // namespace engine
