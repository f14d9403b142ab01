/*
 * Checks how scenes are loaded, held, woken, unloaded and shut down, mostly by comparing one
 * ordered journal. A scene job builds one probe object per step; the probes and the subscribed
 * scene events write to the same journal, so the tests can see how object callbacks and scene
 * events interleave. Frames are driven by hand, which makes the progress of a load countable. A
 * separate shutdown test destroys a runtime with two scenes and looks at what their components can
 * still read.
 */
#include "tests/engine/core/CallinProbe.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::AddProbe;
using testing::Journal;

// Builds `total` objects, one a step, each with a probe; the first one's Awake makes one
// more object, as scene controllers do.
class ProbeSceneJob : public SceneBuildJob {
public:
    ProbeSceneJob(Journal& journal, int total) : journal_(journal), total_(total) {}
    // Returns the share built so far. With a total of 3 the steps return 1/3, 2/3 and 1, and the
    // load shows nine tenths of that as its progress.
    float Step(Scene& scene) override {
        GameObject* object = GameObject::CreateInScene("built" + std::to_string(built_), scene);
        // Taken before the increment and captured by value: the probe's Awake runs at activation,
        // long after this step, when built_ has already moved on.
        const bool first = built_ == 0;
        AddProbe(*object, journal_, object->name(),
                 [first](testing::CallinProbe&, const std::string& callin) {
                     if (first && callin == "Awake") GameObject::Create("madeInAwake");
                 });
        ++built_;
        return static_cast<float>(built_) / static_cast<float>(total_);
    }

private:
    // Held by reference, so the journal has to outlive the job.
    Journal& journal_;
    int total_;
    int built_ = 0;
};

struct SceneLoadTest : ::testing::Test {
    Journal journal;  // outlives the runtime, which still journals while shutting down
    Runtime runtime;
    // The subscriptions are in place before a test loads its first scene, so loading Launch also
    // leaves entries in the journal.
    void SetUp() override {
        SceneManager& scenes = runtime.scenes();
        scenes.SetSceneList({{"Launch", "scenes/launch"}, {"Game", "scenes/game"}});
        scenes.SetBuilder([this](const SceneInfo& info) -> std::unique_ptr<SceneBuildJob> {
            if (info.name == "Game") return std::make_unique<ProbeSceneJob>(journal, 3);
            return nullptr;  // loads empty
        });
        scenes.sceneLoaded.Subscribe(
            [this](Scene& s, LoadSceneMode) { journal.push_back("loaded " + s.name()); });
        scenes.sceneUnloaded.Subscribe([this](Scene& s) { journal.push_back("unloaded " + s.name()); });
        // The next scene can be null when nothing becomes active, hence the "none" entry.
        scenes.activeSceneChanged.Subscribe([this](Scene*, Scene* next) {
            journal.push_back("active " + (next ? next->name() : std::string("none")));
        });
    }
    void Frame() { runtime.Frame(1.0f / 60); }
};

TEST_F(SceneLoadTest, HeldLoadStopsAtNineTenthsUntilAllowed) {
    SceneManager& scenes = runtime.scenes();
    Scene* launch = scenes.LoadSceneNow(0);
    ASSERT_NE(launch, nullptr);
    GameObject* keeper = GameObject::Create("keeper");
    keeper->DontDestroyOnLoad();
    Ref<GameObject> keeperRef(keeper);
    Ref<GameObject> launchObject(GameObject::Create("launchObject"));
    // Drops what loading Launch wrote, so the full comparison further down covers just the second
    // load.
    journal.clear();

    auto op = scenes.LoadSceneAsync(1);
    // Set before the first frame, since the load would otherwise wake the scene by itself once its
    // parts are built.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        Frame();
        progress.push_back(op->progress);
    }
    // One of three parts is built: 1/3 of 0.9 is 0.3. The third part brings it to 0.9, where a
    // held load stays.
    EXPECT_NEAR(progress[0], 0.3f, 1e-5);
    EXPECT_NEAR(progress[1], 0.6f, 1e-5);
    for (int i = 2; i < 6; ++i) EXPECT_FLOAT_EQ(progress[i], 0.9f) << "frame " << i;
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(scenes.GetSceneByName("Game"), nullptr) << "not loaded while held";
    EXPECT_TRUE(journal.empty()) << "nothing in a held scene wakes";

    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.0f);
    Scene* game = scenes.GetSceneByName("Game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(scenes.activeScene(), game);
    EXPECT_EQ(scenes.sceneCount(), 1);
    EXPECT_FALSE(launchObject) << "a single load unloads the old scene";
    EXPECT_TRUE(keeperRef) << "marked objects survive";
    // The order is what scripts depend on: the old scene is gone and the new one is active before
    // the first Awake, each object is enabled right after it wakes, and sceneLoaded comes after
    // all of them.
    EXPECT_EQ(journal,
              (Journal{"unloaded Launch", "active Game", "built0.Awake", "built0.OnEnable", "built1.Awake",
                       "built1.OnEnable", "built2.Awake", "built2.OnEnable", "loaded Game"}));
    // What the scene's Awake made belongs to the scene being activated.
    GameObject* made = GameObject::Find("madeInAwake");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->scene(), game);
    // Three built objects plus the one made in Awake.
    EXPECT_EQ(game->rootCount(), 4);

    Frame();
    // The objects take part in the frame after activation, and the one built last is also the last
    // to get LateUpdate.
    EXPECT_EQ(journal.back(), "built2.LateUpdate");
}

TEST_F(SceneLoadTest, AdditiveLoadAndUnloadKeepTheActiveScene) {
    SceneManager& scenes = runtime.scenes();
    Scene* launch = scenes.LoadSceneNow(0);
    auto load = scenes.LoadSceneAsync(1, LoadSceneMode::additive);
    bool completed = false;
    // Copies isDone instead of just setting true, so it also checks that the flag is up before
    // subscribers are called.
    load->completed.Subscribe([&](AsyncOperation& op) { completed = op.isDone; });
    for (int i = 0; i < 3; ++i) Frame();  // built, a part a frame
    EXPECT_FALSE(completed) << "the frame that built the last part does not also wake the scene";
    Frame();
    EXPECT_TRUE(completed);
    EXPECT_EQ(scenes.sceneCount(), 2);
    EXPECT_EQ(scenes.activeScene(), launch);

    Scene* game = scenes.GetSceneByBuildIndex(1);
    ASSERT_NE(game, nullptr);
    auto unload = scenes.UnloadSceneAsync(game);
    Frame();
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(scenes.sceneCount(), 1);
    // The unload event is the last entry, so the destroy callback counted below ran before it and
    // subscribers hear of the unload afterwards.
    EXPECT_EQ(journal.back(), "unloaded Game");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "built1.OnDestroy"), 1);
}

// The list holds indices 0 and 1, so both 7 and -1 are out of range. A refused request returns
// null, which callers have to check before touching the operation.
TEST_F(SceneLoadTest, BadBuildIndexIsRefused) {
    EXPECT_EQ(runtime.scenes().LoadSceneAsync(7), nullptr);
    EXPECT_EQ(runtime.scenes().LoadSceneNow(-1), nullptr);
    EXPECT_EQ(runtime.scenes().UnloadSceneAsync(nullptr), nullptr);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Reads the active scene while being disabled, as overlay cameras do when they leave a stack.
class ActiveSceneReader : public Component {
public:
    // Must be set before the component is disabled, as OnDisable writes through it unchecked. The
    // vector stands outside the runtime's block because the writes come while the runtime is being
    // destroyed.
    std::vector<std::string>* seen = nullptr;
    void OnDisable() override {
        Scene* active = Runtime::Current().scenes().activeScene();
        seen->push_back(active ? active->name() : "none");
    }
};

TEST(SceneShutdown, ObjectsOfLaterScenesNeverSeeAFreedActiveScene) {
    std::vector<std::string> seen;
    {
        Runtime runtime;
        Scene* first = runtime.scenes().CreateScene("first");
        Scene* second = runtime.scenes().CreateScene("second");
        runtime.scenes().SetActiveScene(second);
        GameObject::CreateInScene("a", *first)->AddComponent<ActiveSceneReader>()->seen = &seen;
        GameObject::CreateInScene("b", *second)->AddComponent<ActiveSceneReader>()->seen = &seen;
    }
    // One object reads the active scene while it is still there; the other reads null once it has
    // been cleared, not a pointer to a destroyed scene.
    EXPECT_EQ(seen, (std::vector<std::string>{"second", "none"}));
}

}  // namespace
}  // namespace engine
