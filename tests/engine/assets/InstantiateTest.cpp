#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Records what it saw in Awake, so tests can check that fields and handles were set first.
class Linker : public engine::Component {
public:
    engine::Ref<engine::GameObject> partner;
    engine::Ref<Linker> peer;
    float weight = 0.0f;
    bool partnerSetAtAwake = false;
    void Reflect(engine::Reflector& r) override {
        r.Field("partner", partner);
        r.Field("peer", peer);
        r.Field("weight", weight);
    }
    void Awake() override { partnerSetAtAwake = static_cast<bool>(partner); }
};

class Tuning : public engine::DataAsset {
public:
    float gravity = 9.8f;
    Tuning* fallback = nullptr;
    void Reflect(engine::Reflector& r) override {
        r.Field("gravity", gravity);
        r.Field("fallback", fallback);
    }
};

class UsesTuning : public engine::Component {
public:
    Tuning* tuning = nullptr;
    engine::Prefab* spawn = nullptr;
    void Reflect(engine::Reflector& r) override {
        r.Field("tuning", tuning);
        r.Field("spawn", spawn);
    }
};

}  // namespace

MOODSLOPE_COMPONENT(Linker)
MOODSLOPE_COMPONENT(UsesTuning)
MOODSLOPE_ASSET(Tuning)

namespace {

// A throwaway assets folder with the files a test writes into it.
class TempAssets : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("moodslope-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        previous_ = engine::Assets::root();
        engine::Assets::SetRoot(root_);
    }
    void TearDown() override {
        engine::Assets::UnloadAll();
        engine::Assets::SetRoot(previous_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& path, const std::string& text) {
        auto file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::filesystem::path root_, previous_;
    engine::Runtime runtime_;
};

const char* kPairTemplate = R"({
    "name": "Pair", "id": "root",
    "components": [{"type": "Linker", "partner": "#child", "peer": "#child", "weight": 2}],
    "children": [{"name": "Child", "id": "child", "position": [1, 2, 0],
                  "components": [{"type": "Linker", "partner": "#root"}]}]
})";

TEST_F(TempAssets, TemplateCopiesPointInsideThemselvesAndAwakeSeesTheirFields) {
    Write("templates/pair.json", kPairTemplate);
    auto* prefab = engine::Assets::Load<engine::Prefab>("templates/pair");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* first = engine::Instantiate(*prefab);
    engine::GameObject* second = engine::Instantiate(*prefab);
    ASSERT_TRUE(first && second);
    for (engine::GameObject* copy : {first, second}) {
        auto* rootLinker = copy->GetComponent<Linker>();
        auto* child = copy->transform().GetChild(0);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(rootLinker->partner.Get(), &child->gameObject());
        EXPECT_EQ(rootLinker->peer.Get(), child->gameObject().GetComponent<Linker>());
        EXPECT_EQ(child->gameObject().GetComponent<Linker>()->partner.Get(), copy);
        EXPECT_TRUE(rootLinker->partnerSetAtAwake);
        EXPECT_EQ(rootLinker->weight, 2.0f);
        EXPECT_EQ(child->localPosition(), engine::Vector3(1, 2, 0));
    }
}

TEST_F(TempAssets, LiveCopiesRemapInnerHandlesAndKeepOuterOnes) {
    auto* outsider = engine::GameObject::Create("Outsider");
    auto* original = engine::GameObject::Create("Original");
    auto* child = engine::GameObject::Create("Child", &original->transform());
    auto* inner = original->AddComponent<Linker>();
    inner->partner = child;
    auto* outer = child->AddComponent<Linker>();
    outer->partner = outsider;
    outer->weight = 0.5f;
    child->SetActive(false);

    engine::GameObject* copy = engine::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    auto* copiedChild = &copy->transform().GetChild(0)->gameObject();
    EXPECT_NE(copiedChild, child);
    EXPECT_EQ(copy->GetComponent<Linker>()->partner.Get(), copiedChild);
    EXPECT_EQ(copiedChild->GetComponent<Linker>()->partner.Get(), outsider);
    EXPECT_EQ(copiedChild->GetComponent<Linker>()->weight, 0.5f);
    EXPECT_FALSE(copiedChild->activeSelf());
}

TEST_F(TempAssets, AssetsAreSharedLoadedOnceAndMayReferToEachOther) {
    Write("data/tuning/base.json", R"({"type": "Tuning", "gravity": 4, "fallback": "data/tuning/alt"})");
    Write("data/tuning/alt.json", R"({"gravity": 2, "fallback": "data/tuning/base"})");
    Write("templates/dot.json", R"({"name": "Dot"})");
    Write("scenes/one.json", R"({"objects": [
        {"name": "User", "components": [{"type": "UsesTuning", "tuning": "data/tuning/base", "spawn": "templates/dot"}]},
        {"name": "Other", "components": [{"type": "UsesTuning", "tuning": "data/tuning/base"}]}]})");
    Write("scenes/scenes.json", R"({"scenes": ["one"]})");
    ASSERT_TRUE(engine::SceneLoader::Install(runtime_.scenes()));
    engine::Scene* scene = runtime_.scenes().LoadSceneNow(0);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->rootCount(), 2);
    auto* a = scene->rootObjects()[0]->GetComponent<UsesTuning>();
    auto* b = scene->rootObjects()[1]->GetComponent<UsesTuning>();
    ASSERT_TRUE(a->tuning);
    EXPECT_EQ(a->tuning, b->tuning);
    EXPECT_EQ(a->tuning->gravity, 4.0f);
    ASSERT_TRUE(a->tuning->fallback);
    EXPECT_EQ(a->tuning->fallback->fallback, a->tuning);
    ASSERT_TRUE(a->spawn);
    EXPECT_EQ(engine::Instantiate(*a->spawn)->name(), "Dot");
}

TEST_F(TempAssets, BadContentIsLoggedAndSkipped) {
    Write("data/broken.json", "{ not json");
    Write("scenes/bad.json", R"({"objects": [
        {"name": "A", "components": [{"type": "NoSuchThing"}, {"type": "UsesTuning", "tuning": "../../etc/passwd"}]},
        "not an object",
        {"name": "B", "components": [{"type": "UsesTuning", "tuning": "data/broken"}]}]})");
    Write("scenes/scenes.json", R"({"scenes": ["bad"]})");
    testsupport::LogCapture log;
    ASSERT_TRUE(engine::SceneLoader::Install(runtime_.scenes()));
    engine::Scene* scene = runtime_.scenes().LoadSceneNow(0);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->rootCount(), 2);
    EXPECT_EQ(scene->rootObjects()[0]->GetComponent<UsesTuning>()->tuning, nullptr);
    EXPECT_EQ(scene->rootObjects()[1]->GetComponent<UsesTuning>()->tuning, nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "unknown component type 'NoSuchThing'"));
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "leaves the assets folder"));
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "is not valid JSON"));
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "an object must be a JSON object"));
}

TEST_F(TempAssets, AsyncSceneLoadWaitsForActivationAndReplacesTheOldScene) {
    Write("scenes/a.json", R"({"objects": [{"name": "InA", "components": [{"type": "Linker"}]}]})");
    Write("scenes/b.json", R"({"objects": [{"name": "InB", "components": [{"type": "Linker", "partner": "#x"}]},
                                          {"name": "X", "id": "x"}]})");
    Write("scenes/scenes.json", R"({"scenes": ["a", "b"]})");
    ASSERT_TRUE(engine::SceneLoader::Install(runtime_.scenes()));
    runtime_.scenes().LoadSceneNow(0);
    engine::Ref<engine::GameObject> inA(engine::GameObject::Find("InA"));
    ASSERT_TRUE(inA);

    std::vector<std::string> loaded, unloaded;
    runtime_.scenes().sceneLoaded.Subscribe([&](engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.name()); });
    runtime_.scenes().sceneUnloaded.Subscribe([&](engine::Scene& s) { unloaded.push_back(s.name()); });
    auto op = runtime_.scenes().LoadSceneAsync(1);
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) runtime_.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(inA);
    EXPECT_EQ(engine::GameObject::Find("InB"), nullptr);  // built but not yet loaded

    op->allowSceneActivation = true;
    runtime_.Frame(1.0f / 60);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(inA);
    EXPECT_EQ(loaded, std::vector<std::string>{"b"});
    EXPECT_EQ(unloaded, std::vector<std::string>{"a"});
    EXPECT_EQ(runtime_.scenes().activeScene()->name(), "b");
    auto* inB = engine::GameObject::Find("InB");
    ASSERT_NE(inB, nullptr);
    EXPECT_TRUE(inB->GetComponent<Linker>()->partnerSetAtAwake);
}

}  // namespace
