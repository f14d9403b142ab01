// A runtime that starts after another one in the same process begins from clean process-wide
// state, with nothing reset by hand.

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeReset.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/DataAsset.h"
#include "engine/render/SortingLayer.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Lives outside the tests because the lambda added below captures nothing. The count is not set
// back, so the checks compare it with a value read just before.
int g_hookRuns = 0;

TEST(RuntimeStart, RunsEveryRegisteredHookOnceEachTime) {
    // A static local is initialised once per process, so running this test again does not add a
    // second hook and make one start count twice.
    static const bool added = engine::RuntimeReset::Add("test counter", [] { ++g_hookRuns; });
    ASSERT_TRUE(added);
    const int before = g_hookRuns;
    { engine::Runtime runtime; }
    EXPECT_EQ(g_hookRuns, before + 1);
    { engine::Runtime runtime; }
    EXPECT_EQ(g_hookRuns, before + 2);

    // Every library linked here registered its own hook from a static initialiser.
    const auto names = engine::RuntimeReset::names();
    // Only presence is checked: the order of names is free, and other hooks, such as the test
    // counter, may stand among them.
    for (const char* expected : {"time", "random", "input", "assets", "screen", "quit request",
                                 "sorting layers", "render texture pool"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST(RuntimeStart, StateLeftByTheLastRuntimeIsGone) {
    // Seeded once, before either runtime. The two draws of three values can match only if a
    // starting runtime rewinds the sequence to this seed; carrying on would give values four to
    // six.
    engine::Random::InitState(17);
    std::vector<float> first;
    std::string authoredName;
    {
        engine::Runtime runtime;
        for (int i = 0; i < 3; ++i) first.push_back(engine::Random::value());
        runtime.Frame(0.5f);
        engine::InputSnapshot pressed;
        pressed.keysHeld.insert(engine::KeyCode::Space);
        engine::Input::Advance(pressed);
        // Proves the key really was held, so that the later check for a released key cannot pass
        // by accident.
        ASSERT_TRUE(engine::Input::GetKey(engine::KeyCode::Space));
        engine::Screen::SetSize(800, 600);
        engine::Application::Quit();
        engine::SortingLayer::SetNames({"Default", "Only"});
        engine::DataAsset* sky = engine::Assets::LoadAny("data/materials/sky", typeid(engine::DataAsset));
        ASSERT_NE(sky, nullptr);
        // Copied into a string outside the block, because the name is needed after this runtime
        // has ended.
        authoredName = sky->name();
        sky->SetName("changed at run time");
    }
    engine::Runtime runtime;
    EXPECT_EQ(engine::Time::time(), 0.0);
    EXPECT_EQ(engine::Time::frameCount(), 0);
    std::vector<float> again;
    for (int i = 0; i < 3; ++i) again.push_back(engine::Random::value());
    EXPECT_EQ(again, first) << "the seed's sequence starts over";
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::Space));
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    EXPECT_FALSE(engine::Application::isQuitRequested());
    EXPECT_FALSE(engine::SortingLayer::Exists("Only"));
    engine::DataAsset* sky = engine::Assets::LoadAny("data/materials/sky", typeid(engine::DataAsset));
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->name(), authoredName) << "read afresh from its file";
}

}  // namespace
