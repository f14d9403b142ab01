// Scene changes through the real scene manager and authored scenes in a private folder: a
// start scene "a", a transition scene with a curtain and a volume fade, and scene "b".

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/RunStats.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "modules/scenecontrol/SceneAsset.h"
#include "modules/scenecontrol/SceneController.h"
#include "modules/scenecontrol/SceneTransitionController.h"
#include "modules/scenecontrol/SceneTransitionEntity.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace WispModules::SceneControl;
using State = SceneTransitionState;

namespace {

// At this step the 0.25 s curtain takes about 15 frames each way and the 0.2 s volume fade about
// 12.
constexpr float kFrame = 1.0f / 60.0f;

class SceneTransitionTest : public ::testing::Test {
protected:
    // The order matters: the root must point at the private folder and the files must exist before
    // anything loads, and the scene list must be installed before scene 0 can be asked for by its
    // index.
    void SetUp() override {
        previous_ = engine::Assets::root();
        engine::Assets::SetRoot(folder_.path());
        // The place in this list is the scene's index, so "a" is 0. The scene "nowhere" is left
        // out, which is why requests for it speak of index -1.
        Write("scenes/scenes.json", R"({"scenes": ["a", "transition", "b"]})");
        // SceneSetup tells the controller which asset the start scene belongs to. Scene "b" has no
        // such component, so there mainScene must come from the change itself.
        Write("scenes/a.json", R"({"objects": [{"name": "A", "components": [
            {"type": "SceneSetup", "thisScene": "data/scenes/a"}]}]})");
        Write("scenes/b.json", R"({"objects": [{"name": "B"}]})");
        // The volume curves end at 0.2 s, before the 0.25 s curtain does, so the sound has reached
        // silence by the time the curtain is fully closed.
        Write("scenes/transition.json", R"({"objects": [{"name": "Transition", "components": [
              {"type": "SceneTransitionController"},
              {"type": "SceneTransitionVolumeController", "audioMixer": "data/mixer",
               "volumeModifiers": ["FadeVolume"],
               "volumeOverTimeDuringClose": {"keys": [{"time": 0, "value": 1}, {"time": 0.2, "value": 0}]},
               "volumeOverTimeDuringOpen": {"keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": 1}]}}],
            "children": [
              {"name": "Curtain", "components": [{"type": "SceneTransitionEntity"},
                                                 {"type": "SceneCurtainFade", "fadeTime": 0.25}]},
              {"name": "Name", "components": [{"type": "TextMesh"},
                                              {"type": "SceneNameText", "text": "#name", "preText": "to "}],
               "id": "name"}]}]})");
        Write("data/fade.json", R"({"type": "AudioMixerGroup", "mixer": "data/mixer"})");
        Write("data/mixer.json", R"({"type": "AudioMixer", "groups": ["data/fade"],
            "exposedParameters": [{"name": "FadeVolume", "group": "data/fade", "kind": "volume"}]})");
        Write("data/scenes/a.json", R"({"type": "SceneAsset", "scene": {"name": "a"}, "friendlyName": "A"})");
        Write("data/scenes/b.json",
              R"({"type": "SceneAsset", "scene": {"name": "b"}, "friendlyName": "Bee"})");
        // "lost" and "side" both name a scene that is not in the list, one as a main change and
        // one as an additive load, because the two fail in different ways.
        Write("data/scenes/lost.json", R"({"type": "SceneAsset", "scene": {"name": "nowhere"}})");
        Write("data/scenes/side.json",
              R"({"type": "SceneAsset", "scene": {"name": "nowhere"}, "loadSceneMode": "additive"})");
        Write("resources/Config/SceneControlConfig.json",
              R"({"type": "SceneControlConfig", "transitionScene": {"name": "transition"}})");
        // Drops a config kept from an earlier test, so the next use reads the one just written.
        SceneControlConfig::ForgetInstance();
        runtime_ = std::make_unique<engine::Runtime>();
        ASSERT_TRUE(engine::SceneLoader::Install(runtime_->scenes()));
        ASSERT_NE(runtime_->scenes().LoadSceneNow(0), nullptr);
    }
    void TearDown() override {
        runtime_.reset();
        // These events are static and outlive the test, while the handlers refer to local
        // variables of the test body. None may be left for the next test to call.
        SceneController::onLoadingSceneStart.Clear();
        SceneController::onLoadingSceneUnloaded.Clear();
        SceneController::onLoadingSceneLoaded.Clear();
        SceneController::onLoadingSceneCompleted.Clear();
        SceneControlConfig::ForgetInstance();
        engine::Assets::UnloadAll();
        // The old root comes back last, after everything loaded from the private folder has been
        // let go.
        engine::Assets::SetRoot(previous_);
    }
    void Write(const std::string& path, const std::string& text) const {
        const auto file = folder_ / path;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before anyone loads it.
        std::ofstream(file) << text;
    }
    SceneAsset* Asset(const char* name) {
        return engine::Assets::Load<SceneAsset>(std::string("data/scenes/") + name);
    }
    bool Loaded(const char* name) const { return runtime_->scenes().GetSceneByName(name) != nullptr; }
    // The exposed volume in decibels: 0 is full and -200 stands for silence. It starts from 1000,
    // which no test expects, so a parameter that was not found cannot pass for either.
    float Fade() const {
        float db = 1000.0f;
        engine::Assets::Load<engine::AudioMixer>("data/mixer")->GetFloat("FadeVolume", db);
        return db;
    }

    // Declared before the runtime, so the folder is removed only after it.
    testsupport::PrivateTempDir folder_{"moodslope-scenes"};
    std::filesystem::path previous_;
    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace

TEST_F(SceneTransitionTest, AMainChangeClosesUnloadsLoadsAndOpensInOrder) {
    SceneController& controller = *SceneController::instance();
    ASSERT_EQ(controller.mainScene, Asset("a")) << "the start scene named itself";
    std::vector<std::string> events;
    SceneController::onLoadingSceneStart.Subscribe([&](SceneTransition&) { events.push_back("start"); });
    SceneController::onLoadingSceneLoaded.Subscribe(
        [&](SceneTransition& t) { events.push_back("loaded " + t.sceneAsset->sceneName()); });
    SceneController::onLoadingSceneCompleted.Subscribe([&] { events.push_back("completed"); });

    // From here a main change is under way. Asking for the same scene joins it, asking for another
    // is refused, and neither starts anything new.
    SceneTransition* transition = Asset("b")->LoadScene(false);
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(Asset("b")->LoadScene(false), transition) << "the same scene under way: the same transition";
    EXPECT_EQ(Asset("a")->LoadScene(false), nullptr) << "one main change at a time";
    EXPECT_TRUE(controller.isLoading);

    std::vector<State> states;
    float lastClosed = 0.0f, closedWhenAGone = -1.0f, fadeWhenClosed = 0.0f;
    bool openedBeforeB = false;
    std::string shownName;
    // The cap of 120 frames, or 2 s, makes a stuck change fail the checks below instead of hanging
    // the test; both curtain moves together need only about 30.
    for (int frame = 0; frame < 120 && controller.isLoading; ++frame) {
        runtime_->Frame(kFrame);
        // The frame that ends the change also clears mainTransition, so it has to be tested again
        // before its state is read.
        if (!controller.mainTransition) break;
        // Only a state that differs from the last one is noted, so the list shows the order and
        // not how many frames each state took.
        if (states.empty() || states.back() != controller.mainTransition->state)
            states.push_back(controller.mainTransition->state);
        // The curtain exists only while the transition scene is loaded, so the first and last
        // frames may have none.
        const auto* fade = engine::FindObjectOfType<SceneCurtainFade>();
        if (!fade) continue;
        const float closed = fade->closedness();
        // The -1 means not seen yet, so this keeps the curtain's value from the first frame
        // without "a" and no later one.
        if (!Loaded("a") && closedWhenAGone < 0.0f) closedWhenAGone = closed;
        // A curtain less closed than a frame ago is opening, which must not happen before "b" is
        // there.
        if (closed < lastClosed && !Loaded("b")) openedBeforeB = true;
        if (closed == 1.0f) fadeWhenClosed = Fade();
        if (const auto* text = engine::GameObject::Find("Name"))
            shownName = text->GetComponent<engine::TextMesh>()->text;
        lastClosed = closed;
    }
    EXPECT_FALSE(controller.isLoading) << "the change ended";
    // As seen between frames: a scene this small builds within the frame its load starts and
    // wakes in the next.
    const std::vector<State> expected = {State::closing, State::unloadCompleted, State::loading,
                                         State::opening};
    EXPECT_EQ(states, expected);
    EXPECT_EQ(closedWhenAGone, 1.0f) << "the old scene goes only behind a closed curtain";
    EXPECT_FALSE(openedBeforeB) << "the curtain opens only once the new scene is there";
    EXPECT_EQ(fadeWhenClosed, -200.0f) << "silent behind the curtain";
    EXPECT_EQ(Fade(), 0.0f) << "and back to full once open";
    EXPECT_EQ(shownName, "to Bee");
    EXPECT_TRUE(Loaded("b"));
    EXPECT_FALSE(Loaded("a"));
    // The transition object is destroyed at the end of the change and needs one more frame to be
    // gone.
    runtime_->Frame(kFrame);
    EXPECT_EQ(engine::FindObjectOfType<SceneTransitionController>(), nullptr) << "the transition object went";
    EXPECT_EQ(controller.mainScene, Asset("b"));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "loaded b", "completed"}));
    const auto stats = engine::RunStats::Collect()["scenes"];
    // The transition scene counts as loaded like the others, but the whole change counts as one
    // transition.
    EXPECT_EQ(stats["loaded"], nlohmann::ordered_json({"a", "transition", "b"}));
    EXPECT_EQ(stats["transitions"], 1);
}

TEST_F(SceneTransitionTest, TheSoundFadesInWhileTheNewSceneStandsStill) {
    // A game scene starts with its world stopped behind the start screen: the fade keeps real time.
    ASSERT_NE(Asset("b")->LoadScene(false), nullptr);
    SceneController& controller = *SceneController::instance();
    float silentMidway = 0.0f;
    for (int frame = 0; frame < 240 && controller.isLoading; ++frame) {
        // Set again before every frame, so the world stands still throughout, whatever the scene
        // change does to the time scale.
        engine::Time::SetTimeScale(0.0f);
        runtime_->Frame(kFrame);
        // Keeps the lowest volume of the whole run. Without it a sound that never faded at all
        // would pass the final check for 0.
        silentMidway = std::min(silentMidway, Fade());
    }
    // The time scale is global, so it is put back before the next test can see it.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(controller.isLoading);
    EXPECT_EQ(silentMidway, -200.0f) << "it did fade out";
    EXPECT_EQ(Fade(), 0.0f) << "and back in with the world still stopped";
}

TEST_F(SceneTransitionTest, ARestartLoadsTheMainSceneAgainAndTellsWhenTheOldCopyWent) {
    SceneController& controller = *SceneController::instance();
    const engine::GameObject* before = engine::GameObject::Find("A");
    ASSERT_NE(before, nullptr);
    // The old object is destroyed on the way, so its handle is kept and not its pointer; a new
    // object could also land at the same address and look like the old one.
    const engine::HandleId oldId = before->handle();
    SceneTransition* restart = controller.RestartMainScene();
    ASSERT_NE(restart, nullptr);
    int unloadedTold = 0;
    SceneController::onLoadingSceneUnloaded.Subscribe([&](SceneTransition& t) {
        // The event must carry the very transition that RestartMainScene returned, so a caller can
        // tell its own restart from another change.
        EXPECT_EQ(&t, restart);
        ++unloadedTold;
    });
    for (int frame = 0; frame < 120 && controller.isLoading; ++frame) runtime_->Frame(kFrame);
    EXPECT_FALSE(controller.isLoading);
    EXPECT_EQ(unloadedTold, 1);
    const engine::GameObject* after = engine::GameObject::Find("A");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->handle(), oldId) << "a fresh copy of the scene";
}

TEST_F(SceneTransitionTest, ProgressShowsAHeldBackLoadAsFull) {
    SceneTransition t;
    EXPECT_EQ(t.progress(), 0.0f) << "no load yet";
    t.loadOperation = std::make_shared<engine::AsyncOperation>();
    t.loadOperation->progress = 0.45f;
    // While completion is held back, progress is measured against 0.9: 0.45 / 0.9 = 0.5, and a
    // load waiting at 0.9 would read as full.
    EXPECT_FLOAT_EQ(t.progress(), 0.5f);
    t.AllowLoadCompletion();
    // Once the load may complete, its own number counts unscaled, so the value drops from 0.5 to
    // 0.45 here.
    EXPECT_FLOAT_EQ(t.progress(), 0.45f);
    t.state = State::opening;
    // The load has to be over before the opening starts, so that state reads as full whatever the
    // operation says.
    EXPECT_FLOAT_EQ(t.progress(), 1.0f);
}

TEST_F(SceneTransitionTest, BadRequestsLogAndLeaveTheCurrentSceneAlone) {
    testsupport::LogCapture log;
    // A main change to a scene that is not in the list never closes the curtain over the
    // current scene: it is refused with the error and the player stays where they are.
    EXPECT_EQ(Asset("lost")->LoadScene(false), nullptr);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::error, "Scene index -1 not included in build settings! ('a' stays)"));
    EXPECT_FALSE(SceneController::instance()->isLoading);
    // Half a second, twice the curtain's fade time, gives a change started by mistake ample time
    // to show itself.
    for (int frame = 0; frame < 30; ++frame) runtime_->Frame(kFrame);
    EXPECT_TRUE(Loaded("a"));
    EXPECT_FALSE(Loaded("transition")) << "no curtain for a change that cannot happen";
    EXPECT_EQ(SceneController::instance()->mainScene, Asset("a"));

    // With no main scene recorded there is nothing to load again, so the restart gives null and an
    // error.
    SceneController::instance()->mainScene = nullptr;
    EXPECT_EQ(SceneController::instance()->RestartMainScene(), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "Could not restart main scene! It has not been set yet."));
    // Unlike the main change, an additive load of an unlisted scene still returns a transition,
    // since no curtain and no current scene are at stake.
    SceneTransition* side = Asset("side")->LoadScene(false);
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::error, "ERROR - Scene index -1 not included in build settings!"), 2)
        << "the main change's and the side load's";
    for (int frame = 0; frame < 10; ++frame) runtime_->Frame(kFrame);
    EXPECT_TRUE(Loaded("a"));
    // Only "a" is loaded: the failed side load left no empty scene behind.
    EXPECT_EQ(runtime_->scenes().sceneCount(), 1);
    EXPECT_EQ(Asset("side")->activeTransition(), side) << "the failed side load stays recorded";
}

TEST_F(SceneTransitionTest, AChangeAskedForWhileOneRunsNeverBringsASecondCurtain) {
    SceneController& controller = *SceneController::instance();
    SceneTransition* first = Asset("b")->LoadScene(false);
    ASSERT_NE(first, nullptr);
    int mostCurtains = 0, asks = 0, answeredOtherwise = 0;
    for (int frame = 0; frame < 120 && controller.isLoading; ++frame) {
        // At every stage of the running change, ask again: a restart, the other scene, the
        // same one. None may start a change; the same scene answers with the one under way.
        ++asks;
        // A restart may answer with null or with the change under way; only a transition other
        // than the first counts as wrong.
        SceneTransition* restart = controller.RestartMainScene();
        if (restart != nullptr && restart != first) ++answeredOtherwise;
        if (Asset("a")->LoadScene(false) != nullptr) ++answeredOtherwise;
        if (Asset("b")->LoadScene(false) != first) ++answeredOtherwise;
        runtime_->Frame(kFrame);
        std::vector<SceneTransitionController*> curtains;
        engine::FindObjectsOfType(curtains);
        // Keeps the highest number seen in any frame, so a second curtain that came and went at
        // once would still be caught.
        mostCurtains = std::max(mostCurtains, static_cast<int>(curtains.size()));
    }
    EXPECT_FALSE(controller.isLoading);
    // Guards against an empty run: had the change ended at once, the checks below would pass
    // without having tried its stages.
    EXPECT_GT(asks, 3);
    EXPECT_EQ(mostCurtains, 1);
    EXPECT_EQ(answeredOtherwise, 0);
    EXPECT_TRUE(Loaded("b"));
    // Three requests in every frame, and still just one transition and one load of each scene on
    // record.
    EXPECT_EQ(engine::RunStats::Collect()["scenes"]["transitions"], 1);
    EXPECT_EQ(engine::RunStats::Collect()["scenes"]["loaded"],
              nlohmann::ordered_json({"a", "transition", "b"}));
}
