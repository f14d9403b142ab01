/*
 * Writes small templates, scenes and data assets as JSON into a temporary folder, loads them
 * through the engine's real loaders, and checks the live objects that come out. The component and
 * asset types at the top stand in for game types: content names them by type, and their Reflect
 * methods say which fields can be filled. The tests cover handles between objects, shared assets,
 * bad content, loading over several frames and repeated copies of one template. They share the
 * assets root and two static values in a component, so setup, teardown and the tests themselves
 * have to put these back.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

// Records what it saw in Awake, so tests can check that fields and handles were set first.
class Linker : public engine::Component {
public:
    // Content fills both handles with "#id". The field's type decides what the id yields: the
    // object itself for partner, the Linker on that object for peer.
    engine::Ref<engine::GameObject> partner;
    engine::Ref<Linker> peer;
    float weight = 0.0f;
    // Left out of Reflect, so no content file can set it; a true value can only come from Awake.
    bool partnerSetAtAwake = false;
    void Reflect(engine::Reflector& r) override {
        r.Field("partner", partner);
        r.Field("peer", peer);
        r.Field("weight", weight);
    }
    // If fields were read after waking, partner would still be empty here and the flag would stay
    // false.
    void Awake() override { partnerSetAtAwake = static_cast<bool>(partner); }
};

class Tuning : public engine::DataAsset {
public:
    float gravity = 9.8f;
    // A plain pointer to a shared asset that the Assets cache keeps, so nothing here deletes it.
    // Two assets may name each other through this field.
    Tuning* fallback = nullptr;
    void Reflect(engine::Reflector& r) override {
        r.Field("gravity", gravity);
        r.Field("fallback", fallback);
    }
};

class UsesTuning : public engine::Component {
public:
    // Stays null when the named asset cannot be loaded, which the tests for bad content rely on.
    Tuning* tuning = nullptr;
    engine::Prefab* spawn = nullptr;
    void Reflect(engine::Reflector& r) override {
        r.Field("tuning", tuning);
        r.Field("spawn", spawn);
    }
};

// A field of every kind, and the order in which copies wake.
class Everything : public engine::Component {
public:
    // One list for the whole process, not one per test or copy. Clear it before making the copy
    // whose wakes are to be compared.
    static std::vector<std::string>& woken() {
        static std::vector<std::string> names;
        return names;
    }
    // Asked for only while set: a Reflect that asks for other fields than before.
    static bool& askForExtra() {
        // The setting outlives a test, so a test that turns it on has to turn it off again.
        static bool ask = false;
        return ask;
    }
    int count = 0;
    float weight = 0.0f;
    bool flag = false;
    // This default and the 9 in steps differ from what the templates hold, so a field that was
    // never filled shows up. An empty list in content must leave steps empty, not {9}.
    std::string label = "unset";
    std::vector<float> steps{9.0f};
    std::vector<engine::Ref<Linker>> linkers;
    engine::Vector3 offset{0.0f};
    // The constructor takes w first, so this is no rotation; a quaternion in content is written x,
    // y, z, w.
    engine::Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::GameObject> target;
    Tuning* tuning = nullptr;
    int extra = 0;
    void Reflect(engine::Reflector& r) override {
        r.Field("count", count);
        r.Field("weight", weight);
        r.Field("flag", flag);
        r.Field("label", label);
        r.Field("steps", steps);
        r.Field("linkers", linkers);
        r.Field("offset", offset);
        r.Field("turn", turn);
        r.Field("target", target);
        r.Field("tuning", tuning);
        // With the flag off, an "extra" in content counts as an unknown field and is logged. The
        // flag therefore changes how the same document is read.
        if (askForExtra()) r.Field("extra", extra);
    }
    // Adds the target's name when the handle is already set, for example "Cart->Back". Comparing
    // the lists thus checks the order of waking and also that the fields were there in time.
    void Awake() override { woken().push_back(gameObject().name() + (target ? "->" + target->name() : "")); }
};

}  // namespace

// Registration lets the loaders find a type by the name that content gives in "type". A component
// without it would be reported as unknown and skipped.
MOODSLOPE_COMPONENT(Linker)
MOODSLOPE_COMPONENT(Everything)
MOODSLOPE_COMPONENT(UsesTuning)
MOODSLOPE_ASSET(Tuning)

namespace {

// A throwaway assets folder with the files a test writes into it.
class TempAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X characters in place, so the pattern has to
        // be a string that can be changed.
        std::string pattern = (std::filesystem::temp_directory_path() / "moodslope-assets-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // The root is global to the process; the old one is kept so that TearDown can restore it
        // for other tests.
        previous_ = engine::Assets::root();
        engine::Assets::SetRoot(root_);
    }
    void TearDown() override {
        // The cache goes first, because later tests use some of the same asset paths, such as
        // "templates/inner" or "data/tuning/base", and must not be given this test's objects.
        // Components still hold plain pointers to these assets, so nothing may follow them after
        // this.
        engine::Assets::UnloadAll();
        engine::Assets::SetRoot(previous_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& path, const std::string& text) {
        // Paths here are relative to the root and carry ".json", while asset paths in content
        // leave the extension out.
        auto file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // loader opens it. Writing the same path again replaces the file.
        std::ofstream(file) << text;
    }

    // Writes a scene (the only one in the list) and loads it.
    engine::Scene* LoadOnlyScene(const std::string& name, const std::string& text) {
        Write("scenes/" + name + ".json", text);
        // The list holds one name, so the scene is always index 0. A second call in the same test
        // replaces the list and installs it again.
        Write("scenes/scenes.json", R"({"scenes": [")" + name + R"("]})");
        if (!engine::SceneLoader::Install(runtime_.scenes())) return nullptr;
        return runtime_.scenes().LoadSceneNow(0);
    }

    std::filesystem::path root_, previous_;
    // Each test gets a fresh runtime with its fixture. It is destroyed after TearDown, so its
    // objects outlive the unloading of the assets.
    engine::Runtime runtime_;
};

// The root names a child that comes later in the text and the child names the root back. Neither
// order of reading would do alone: the objects must exist before the handles are resolved.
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
    // Both copies are checked after both are made. If ids were looked up across copies, one of the
    // two would point into the other.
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

// Copies live objects instead of a template, so there are no ids to look up. The copy has to tell
// handles into the copied hierarchy from handles that lead out of it.
TEST_F(TempAssets, LiveCopiesRemapInnerHandlesAndKeepOuterOnes) {
    auto* outsider = engine::GameObject::Create("Outsider");
    auto* original = engine::GameObject::Create("Original");
    auto* child = engine::GameObject::Create("Child", &original->transform());
    auto* inner = original->AddComponent<Linker>();
    inner->partner = child;
    auto* outer = child->AddComponent<Linker>();
    // Outsider is not below Original, so the copied handle must still lead to this same object.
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
    // activeSelf is the child's own flag. It has to be carried over although the copied root is
    // active.
    EXPECT_FALSE(copiedChild->activeSelf());
}

TEST_F(TempAssets, AssetsAreSharedLoadedOnceAndMayReferToEachOther) {
    // This file and the next name each other, so the loader must know an asset before it has
    // finished reading its fields, or the loading would never end. The second file gives no type
    // and takes it from the field that names it.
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
    // Compares the pointers, not the values: two equal but separate assets would fail here.
    EXPECT_EQ(a->tuning, b->tuning);
    EXPECT_EQ(a->tuning->gravity, 4.0f);
    ASSERT_TRUE(a->tuning->fallback);
    // Following fallback twice, base to alt to base, must end at the very asset it started from.
    EXPECT_EQ(a->tuning->fallback->fallback, a->tuning);
    ASSERT_TRUE(a->spawn);
    EXPECT_EQ(engine::Instantiate(*a->spawn)->name(), "Dot");
}

// One scene mixes several kinds of damage, to show that each costs no more than the entry or field
// it sits in.
TEST_F(TempAssets, BadContentIsLoggedAndSkipped) {
    Write("data/broken.json", "{ not json");
    Write("data/tuning/lost.json", R"({"type": "Tuning", "fallback": "data/tuning/gone"})");
    // The string among the objects makes nothing, so four entries give three roots: A at index 0,
    // B at 1 and C at 2.
    Write("scenes/bad.json", R"({"objects": [
        {"name": "A", "components": [{"type": "NoSuchThing"}, {"type": "UsesTuning", "tuning": "../../etc/passwd"}]},
        "not an object",
        {"name": "B", "components": [{"type": "UsesTuning", "tuning": "data/broken"}]},
        {"name": "C", "components": [{"type": "UsesTuning", "tuning": "data/tuning/lost"}]}]})");
    Write("scenes/scenes.json", R"({"scenes": ["bad"]})");
    testsupport::LogCapture log;
    ASSERT_TRUE(engine::SceneLoader::Install(runtime_.scenes()));
    engine::Scene* scene = runtime_.scenes().LoadSceneNow(0);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->rootCount(), 3);
    // The path climbs out of the assets folder and is refused before it can name an asset, yet
    // object A and its component remain.
    EXPECT_EQ(scene->rootObjects()[0]->GetComponent<UsesTuning>()->tuning, nullptr);
    EXPECT_EQ(scene->rootObjects()[1]->GetComponent<UsesTuning>()->tuning, nullptr);
    // The lost asset itself loads; only its fallback, which names a file that does not exist,
    // stays null.
    ASSERT_TRUE(scene->rootObjects()[2]->GetComponent<UsesTuning>()->tuning);
    EXPECT_EQ(scene->rootObjects()[2]->GetComponent<UsesTuning>()->tuning->fallback, nullptr);
    // A missing asset named by another says which: the one to mend.
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "Asset 'data/tuning/gone' not found"));
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "named by 'data/tuning/lost'"));
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "unknown component type 'NoSuchThing'"));
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "leaves the assets folder"));
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "is not valid JSON"));
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "an object must be a JSON object"));
}

TEST_F(TempAssets, AsyncSceneLoadWaitsForActivationAndReplacesTheOldScene) {
    Write("scenes/a.json", R"({"objects": [{"name": "InA", "components": [{"type": "Linker"}]}]})");
    Write("scenes/b.json",
          R"({"objects": [{"name": "InB", "components": [{"type": "Linker", "partner": "#x"}]},
                                          {"name": "X", "id": "x"}]})");
    Write("scenes/scenes.json", R"({"scenes": ["a", "b"]})");
    ASSERT_TRUE(engine::SceneLoader::Install(runtime_.scenes()));
    runtime_.scenes().LoadSceneNow(0);
    // A handle instead of a pointer, because it turns false once the object is destroyed and can
    // still be asked then.
    engine::Ref<engine::GameObject> inA(engine::GameObject::Find("InA"));
    ASSERT_TRUE(inA);

    std::vector<std::string> loaded, unloaded;
    // Subscribed after scene a has loaded, so the lists hold nothing but what the switch to b
    // causes.
    runtime_.scenes().sceneLoaded.Subscribe(
        [&](engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.name()); });
    runtime_.scenes().sceneUnloaded.Subscribe([&](engine::Scene& s) { unloaded.push_back(s.name()); });
    auto op = runtime_.scenes().LoadSceneAsync(1);
    // Set before the first frame runs, so the load has no chance to activate by itself.
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) runtime_.Frame(1.0f / 60);
    // A load that is held back waits at 0.9 and is not done, however many frames pass, and the old
    // scene stays alive meanwhile.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(inA);
    EXPECT_EQ(engine::GameObject::Find("InB"), nullptr);  // built but not yet loaded

    op->allowSceneActivation = true;
    // The building is finished by now, so a single frame is enough to wake b, remove a and report
    // both.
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

// A big scene is built over many frames, a part each (objects first, then their fields), and
// wakes in a frame of its own once it is whole: every reference is set before anything wakes.
TEST_F(TempAssets, ABigSceneLoadsInPartsOverFramesAndWakesWhole) {
    constexpr int kObjects = 300;
    std::string objects;
    for (int i = 0; i < kObjects; ++i) {
        if (i > 0) objects += ",";
        // The partners form a ring: object 0 names "#o1" and object 299 names "#o0", since 300 %
        // 300 is 0. Nearly every handle points to an object further on in the file, which may be
        // built some frames later.
        const std::string partner = "#o" + std::to_string((i + 1) % kObjects);
        objects += R"({"name": "O)" + std::to_string(i) + R"(", "id": "o)" + std::to_string(i) +
                   R"(", "components": [{"type": "Linker", "partner": ")" + partner + R"("}]})";
    }
    Write("scenes/small.json", R"({"objects": []})");
    Write("scenes/big.json", R"({"objects": [)" + objects + "]}");
    Write("scenes/scenes.json", R"({"scenes": ["small", "big"]})");
    ASSERT_TRUE(engine::SceneLoader::Install(runtime_.scenes()));
    runtime_.scenes().LoadSceneNow(0);

    auto op = runtime_.scenes().LoadSceneAsync(1);
    std::vector<float> progress;
    // The load should take 18 frames: 300 / 32 rounds up to 10, 300 / 48 rounds up to 7, and one
    // more wakes the scene. The limit of 100 makes a stuck load fail instead of hanging the test.
    while (!op->isDone && progress.size() < 100) {
        runtime_.Frame(1.0f / 60);
        progress.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    // 300 objects at 32 a frame, 300 components' fields at 48 a frame, then the wake.
    EXPECT_EQ(progress.size(), 10u + 7u + 1u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << "progress never goes back";
    // The last but one entry is the 17th frame, when the fields are finished but nothing has woken
    // yet.
    EXPECT_LT(progress[progress.size() - 2], 1.0f) << "the frame that finished building did not also wake it";
    for (int i = 0; i < kObjects; ++i) {
        auto* object = engine::GameObject::Find("O" + std::to_string(i));
        ASSERT_NE(object, nullptr) << i;
        EXPECT_TRUE(object->GetComponent<Linker>()->partnerSetAtAwake) << i;
    }
}

TEST_F(TempAssets, ValuesOfTheWrongKindAreLoggedWithFileAndPathAndLoadingGoesOn) {
    // Has to exist before the load, since the messages checked below are logged while the scene is
    // read.
    testsupport::LogCapture log;
    engine::Scene* scene = LoadOnlyScene("kinds", R"({"objects": [
        {"name": 5, "layer": 99, "active": "no", "tag": [], "id": 7},
        {"name": "T", "components": [{"type": 7}, "Linker", {"type": "Linker", "enabled": "no", "weight": "heavy"}]},
        {"name": "Q", "quaternion": ["a", 0, 0, 1], "position": [1, "b"], "scale": 1e39},
        {"name": "C", "children": {"name": "not a list"}, "components": "Linker"},
        {"name": "Last", "position": [1, 2, 3]}]})");
    ASSERT_NE(scene, nullptr);
    // Wrong values never cost an object its place, so all five roots are there and the indexes
    // below match the file.
    ASSERT_EQ(scene->rootCount(), 5);
    const auto& roots = scene->rootObjects();
    EXPECT_EQ(roots[0]->name(), "GameObject");
    EXPECT_EQ(roots[0]->layer(), 0);
    EXPECT_TRUE(roots[0]->activeSelf());
    // The first two entries of T's component list are unusable, so the Linker found here is the
    // third. Its bad weight and enabled leave the defaults 0 and true.
    ASSERT_NE(roots[1]->GetComponent<Linker>(), nullptr);
    EXPECT_EQ(roots[1]->GetComponent<Linker>()->weight, 0.0f);
    EXPECT_TRUE(roots[1]->GetComponent<Linker>()->enabled());
    // One bad element spoils the whole value: position [1, "b"] gives 0, 0, 0 and not 1, 0, 0. The
    // scale 1e39 is valid JSON but larger than a float can hold.
    EXPECT_EQ(roots[2]->transform().localRotation(), engine::QuaternionIdentity());
    EXPECT_EQ(roots[2]->transform().localPosition(), engine::Vector3(0.0f));
    EXPECT_EQ(roots[2]->transform().localScale(), engine::Vector3(1.0f));
    EXPECT_EQ(roots[4]->transform().localPosition(), engine::Vector3(1, 2, 3));
    // Each text is a part of a log line that shows where the value sits. The object's name joins
    // the path once it is settled, so the complaint about the name itself has only
    // "objects[0].name".
    const std::pair<engine::LogLevel, const char*> expected[] = {
        {engine::LogLevel::warning, "scene 'kinds' objects[0].name: expected a string, found the number 5"},
        {engine::LogLevel::warning, "objects[0] 'GameObject'.layer: expected a layer number from 0 to 31"},
        {engine::LogLevel::warning,
         "objects[0] 'GameObject'.active: expected true or false, found the string \"no\""},
        {engine::LogLevel::warning,
         "objects[0] 'GameObject'.tag: expected a string, found a list of 0 items"},
        {engine::LogLevel::warning, "objects[0] 'GameObject'.id: expected a string, found the number 7"},
        {engine::LogLevel::warning,
         "objects[1] 'T'.components[0].type: expected a type name, found the number 7"},
        {engine::LogLevel::error, "objects[1] 'T'.components[1]: a component must be a JSON object"},
        {engine::LogLevel::warning, "Linker on 'T'.enabled: expected true or false"},
        {engine::LogLevel::warning, "Linker on 'T'.weight: expected a number, found the string \"heavy\""},
        {engine::LogLevel::warning,
         "objects[2] 'Q'.quaternion: expected [x, y, z, w] (numbers), found a list of 4 items"},
        {engine::LogLevel::warning, "objects[2] 'Q'.position: expected [x, y, z] (numbers)"},
        {engine::LogLevel::warning,
         "objects[2] 'Q'.scale: expected [x, y, z] (numbers), found the number 1e+39"},
        {engine::LogLevel::warning, "objects[3] 'C'.children: expected a list, found an object of 1 members"},
        {engine::LogLevel::warning,
         "objects[3] 'C'.components: expected a list, found the string \"Linker\""},
    };
    for (auto& [level, text] : expected) EXPECT_TRUE(log.Has(level, text)) << text;
}

TEST_F(TempAssets, AnAssetPathTooLongForTheFileSystemIsNotFound) {
    // The folder exists, so the file system looks at the name itself and finds it too long.
    Write("data/other.json", R"({"type": "Tuning"})");
    // A name of 300 characters is over the usual limit of 255 for one file name, so the lookup
    // ends in a system error instead of a plain missing file.
    Write("templates/long.json",
          R"({"name": "Long", "components": [{"type": "UsesTuning", "tuning": "data/)" +
              std::string(300, 'x') + R"("}]})");
    testsupport::LogCapture log;
    engine::GameObject* copy = engine::Instantiate(*engine::Assets::Load<engine::Prefab>("templates/long"));
    ASSERT_NE(copy, nullptr);
    // The failed lookup costs the field and not the copy, which is still made with its component.
    EXPECT_EQ(copy->GetComponent<UsesTuning>()->tuning, nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "File name too long"));
}

TEST_F(TempAssets, ContentNestedTooDeepIsRefusedWithAClearLine) {
    // The brackets balance, so the text is well formed and its depth is the one thing wrong with
    // it. Reading it by plain recursion could use up the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    Write("data/deep.json", R"({"type": "Tuning", "gravity": )" + deep + "}");
    testsupport::LogCapture log;
    engine::Scene* scene =
        LoadOnlyScene("deep", R"({"objects": [{"name": "A", "components": [{"type": "Linker", "weight": )" +
                                  deep + "}]}]}");
    ASSERT_NE(scene, nullptr);
    // The whole document is refused, not just the deep value, so the scene exists but is empty.
    // The asset fails as a whole too, which makes two log lines.
    EXPECT_EQ(scene->rootCount(), 0);
    EXPECT_EQ(engine::Assets::Load<Tuning>("data/deep"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::error, "nests lists and objects deeper than 256 levels"), 2);
}

TEST_F(TempAssets, ATemplateThatIncludesItselfIsExpandedOnceAndSaysSo) {
    // The template places itself twice, and each place is refused and logged by itself: no
    // children and two errors.
    Write("templates/loop.json", R"({"name": "Loop", "children": [{"template": "templates/loop"},
                                                                    {"template": "templates/loop"}]})");
    // Here the loop runs through a second template. Ping makes pong, and pong's entry for ping is
    // refused because ping is still being expanded.
    Write("templates/ping.json", R"({"name": "Ping", "children": [{"template": "templates/pong"}]})");
    Write("templates/pong.json",
          R"({"name": "Pong", "children": [{"template": "templates/ping"}, {"name": "Ball"}]})");
    testsupport::LogCapture log;
    auto* loop = engine::Assets::Load<engine::Prefab>("templates/loop");
    ASSERT_NE(loop, nullptr);
    engine::GameObject* copy = engine::Instantiate(*loop);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().childCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::error, "template 'templates/loop' includes itself"), 2);

    // Starts the counts afresh, so the two errors from the first part are not mixed with those of
    // ping.
    log.Clear();
    engine::GameObject* ping = engine::Instantiate(*engine::Assets::Load<engine::Prefab>("templates/ping"));
    ASSERT_NE(ping, nullptr);
    ASSERT_EQ(ping->transform().childCount(), 1);
    engine::Transform* pong = ping->transform().GetChild(0);
    EXPECT_EQ(pong->gameObject().name(), "Pong");
    ASSERT_EQ(pong->childCount(), 1);  // the ball; not ping again
    // The entry beside the refused one is still made.
    EXPECT_EQ(pong->GetChild(0)->gameObject().name(), "Ball");
    EXPECT_EQ(log.Count(engine::LogLevel::error, "template 'templates/ping' includes itself"), 1);

    // A scene that places the template gets one copy of it, not an endless one.
    engine::Scene* scene = LoadOnlyScene(
        "loops", R"({"objects": [{"template": "templates/loop"}, {"template": "templates/loop"}]})");
    ASSERT_NE(scene, nullptr);
    // Two copies side by side are not a loop. What counts is whether a template is inside its own
    // expansion, not whether it was used before.
    ASSERT_EQ(scene->rootCount(), 2);
    EXPECT_EQ(scene->rootObjects()[1]->transform().childCount(), 0);
}

// Every object, component, field and handle of a copy, and the assets its fields name.
std::pair<engine::Json, std::vector<engine::DataAsset*>> Contents(engine::GameObject& copy) {
    // Collects the assets that the written fields name. Comparing these pointers along with the
    // JSON shows that two copies share the same assets.
    engine::CloneTable clones;
    engine::Json node = engine::WriteHierarchy(copy, clones);
    return {std::move(node), clones.assets};
}

// A copy read from the template's document the whole way, as every copy once was.
engine::GameObject* FromDocument(const engine::Prefab& prefab) {
    // Declared first, so it ends last: the batch stays open until the objects exist and their
    // fields are read.
    engine::Runtime::Batch batch(engine::Runtime::Current());
    // This text opens the builder's log lines and tells a reader which content they are about.
    engine::ObjectBuilder builder("template '" + prefab.path() + "'");
    builder.SetSourceTemplate(prefab.path());
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    // A test that has loaded no scene may have no active one, so one is created to hold the copy.
    engine::Scene* scene = scenes.activeScene() ? scenes.activeScene() : scenes.CreateScene("Scene");
    engine::GameObject* root = builder.Create(prefab.document(), nullptr, scene);
    // Must come after Create, because a "#id" may name an object that stands later in the
    // document.
    builder.ReadFields();
    return root;
}

TEST_F(TempAssets, LaterCopiesOfATemplateAreWhatItsDocumentMakes) {
    Write("data/tuning/soft.json", R"({"type": "Tuning", "gravity": 2})");
    Write("templates/wheel.json", R"({"name": "Wheel", "id": "wheel", "tag": "round", "rotation": 30,
        "components": [{"type": "Linker", "partner": "#hub", "weight": 5}],
        "children": [{"name": "Hub", "id": "hub", "components": [{"type": "Linker", "peer": "#wheel"}]}]})");
    // Covers what a prepared copy could lose: each kind of field, a null in a list, a disabled
    // component, an inactive child, and an included template that is renamed and given a child.
    // "#wheel" is an id from the included file and leads to the object renamed Front.
    Write("templates/cart.json", R"({"name": "Cart", "id": "cart", "layer": 7, "scale": [2, 2, 1],
        "quaternion": [0, 0, 0.6, 0.8],
        "components": [
            {"type": "Everything", "count": 3, "weight": 1.5, "flag": true, "label": "cart", "steps": [1, 2],
             "linkers": ["#wheel", null], "offset": [1, 2], "turn": [0, 0, 90], "target": "#back",
             "tuning": "data/tuning/soft"},
            {"type": "Linker", "enabled": false, "partner": "#cart"}],
        "children": [
            {"template": "templates/wheel", "name": "Front", "position": [1, 0, 0],
             "children": [{"name": "Spoke", "active": false,
                           "components": [{"type": "Everything", "target": "#cart", "steps": []}]}]},
            {"name": "Back", "id": "back", "position": [-1, 0, 0],
             "components": [{"type": "Everything", "target": "#wheel", "label": "back"}]}]})");
    testsupport::LogCapture log;
    auto* cart = engine::Assets::Load<engine::Prefab>("templates/cart");
    ASSERT_NE(cart, nullptr);

    // The list may still hold names from an earlier test in the same process.
    Everything::woken().clear();
    engine::GameObject* reference = FromDocument(*cart);
    ASSERT_NE(reference, nullptr);
    const auto expected = Contents(*reference);
    // Taken as a copy, since the shared list is cleared again for each copy below. It holds
    // "Cart->Back" and "Back->Front".
    const std::vector<std::string> wakes = Everything::woken();
    ASSERT_EQ(wakes.size(), 2u);  // the spoke sleeps with its object

    // The first copy prepares the template; the ones after it are made from what it prepared.
    for (int copy = 0; copy < 3; ++copy) {
        SCOPED_TRACE(copy);
        Everything::woken().clear();
        engine::GameObject* made = engine::Instantiate(*cart);
        ASSERT_NE(made, nullptr);
        // The contents must match the reference in full, so a field that a prepared copy missed
        // shows up here.
        EXPECT_EQ(Contents(*made), expected);
        EXPECT_EQ(Everything::woken(), wakes);
        // Handles point into this copy, not into one before it.
        auto* everything = made->GetComponent<Everything>();
        // The null in the content keeps its place in the list, so the size is 2 and not 1.
        ASSERT_EQ(everything->linkers.size(), 2u);
        EXPECT_EQ(&everything->linkers[0]->gameObject(), &made->transform().GetChild(0)->gameObject());
        EXPECT_EQ(everything->target.Get(), &made->transform().GetChild(1)->gameObject());
        EXPECT_FALSE(made->GetComponent<Linker>()->enabled());
    }
    // The capture has run since before the reference was made, so a complaint from any of the four
    // copies fails the test.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::warning) + log.CountLevel(engine::LogLevel::error), 0);
}

TEST_F(TempAssets, EveryCopyOfATemplateWithABadFieldSaysSoAgain) {
    Write("templates/odd.json", R"({"name": "Odd", "components": [
        {"type": "Everything", "count": "many", "weight": 4, "colour": "red"}]})");
    testsupport::LogCapture log;
    auto* odd = engine::Assets::Load<engine::Prefab>("templates/odd");
    ASSERT_NE(odd, nullptr);
    // Three rounds, because a later copy made from prepared data could drop the messages that the
    // first one logged.
    for (int copy = 0; copy < 3; ++copy) {
        engine::GameObject* made = engine::Instantiate(*odd);
        ASSERT_NE(made, nullptr);
        // The bad count keeps its default of 0, and the weight after it in the same component is
        // still read.
        EXPECT_EQ(made->GetComponent<Everything>()->count, 0);
        EXPECT_EQ(made->GetComponent<Everything>()->weight, 4.0f);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::warning,
                        "template 'templates/odd': Everything on 'Odd'.count: expected a whole number"),
              3);
    EXPECT_EQ(log.Count(engine::LogLevel::warning, "unknown field 'colour' is ignored"), 3);
}

TEST_F(TempAssets, ACopyWhoseFieldsAreAskedForDifferentlyIsReadFromTheDocument) {
    Write("templates/box.json", R"({"name": "Box", "id": "box", "components": [
        {"type": "Everything", "extra": 8, "label": "box", "target": "#box"}]})");
    auto* box = engine::Assets::Load<engine::Prefab>("templates/box");
    ASSERT_NE(box, nullptr);
    // Set outright, so the test does not depend on what ran before it.
    Everything::askForExtra() = false;
    testsupport::LogCapture log;
    ASSERT_NE(engine::Instantiate(*box), nullptr);  // "extra" unknown then: logged, no plan
    EXPECT_EQ(log.Count(engine::LogLevel::warning, "unknown field 'extra'"), 1);
    Everything::askForExtra() = true;
    engine::GameObject* asked = engine::Instantiate(*box);  // now it is prepared
    engine::GameObject* again = engine::Instantiate(*box);
    Everything::askForExtra() = false;
    // The template was prepared while "extra" was asked for, and now Reflect no longer asks. What
    // was prepared does not fit this copy, so filling fields by position alone could put values in
    // the wrong place.
    engine::GameObject* notAsked = engine::Instantiate(*box);
    Everything::askForExtra() = true;
    for (engine::GameObject* copy : {asked, again}) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetComponent<Everything>()->extra, 8);
        EXPECT_EQ(copy->GetComponent<Everything>()->target.Get(), copy);
    }
    ASSERT_NE(notAsked, nullptr);
    EXPECT_EQ(notAsked->GetComponent<Everything>()->extra, 0);
    // The label and the target are still right, which shows that the other fields were read
    // properly and not just skipped.
    EXPECT_EQ(notAsked->GetComponent<Everything>()->label, "box");
    EXPECT_EQ(notAsked->GetComponent<Everything>()->target.Get(), notAsked);
    // One line from the first copy and one from notAsked. The two copies made while the field was
    // asked for add none.
    EXPECT_EQ(log.Count(engine::LogLevel::warning, "unknown field 'extra'"), 2);
    Everything::askForExtra() = false;
}

TEST_F(TempAssets, ACopyMadeAfterAnIncludedTemplateChangesHasTheChange) {
    Write("templates/inner.json", R"({"name": "Inner"})");
    Write("templates/outer.json", R"({"name": "Outer", "children": [{"template": "templates/inner"}]})");
    auto* outer = engine::Assets::Load<engine::Prefab>("templates/outer");
    auto* inner = engine::Assets::Load<engine::Prefab>("templates/inner");
    ASSERT_TRUE(outer && inner);
    // Two copies, so that outer has been prepared and used again before anything changes.
    for (int copy = 0; copy < 2; ++copy)
        EXPECT_EQ(engine::Instantiate(*outer)->transform().GetChild(0)->gameObject().name(), "Inner");
    // The change is in inner while outer's own document stays as it was. Checking outer alone
    // would miss it and give a child still named Inner.
    inner->SetDocument(engine::Json{{"name", "Renamed"}});
    EXPECT_EQ(engine::Instantiate(*outer)->transform().GetChild(0)->gameObject().name(), "Renamed");
    // Now the template itself is replaced. The new document has no children, so a leftover child
    // would show that old data was used.
    outer->SetDocument(engine::Json{{"name", "Bare"}});
    engine::GameObject* bare = engine::Instantiate(*outer);
    EXPECT_EQ(bare->name(), "Bare");
    EXPECT_EQ(bare->transform().childCount(), 0);
}

}  // namespace
