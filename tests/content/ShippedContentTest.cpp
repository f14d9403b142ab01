// Every scene, template and data asset we ship loads without an error in a program that links
// the whole game. A component or asset type that no linked library registers is skipped with
// an error at load, so the scene runs without it; here that fails instead.

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/DataAsset.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;

// Asset paths ("templates/ground/piece") of every .json below `folder` of the assets folder.
std::vector<std::string> AssetPathsUnder(const std::string& folder) {
    std::vector<std::string> paths;
    const std::filesystem::path root = engine::Assets::root();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        paths.push_back(std::filesystem::relative(entry.path(), root).replace_extension().generic_string());
    }
    return paths;
}

std::string ErrorsOf(const testsupport::LogCapture& log) {
    std::string text;
    for (const auto& [level, line] : log.lines())
        if (level == LogLevel::error) text += "\n  " + line;
    return text;
}

TEST(ShippedContent, EveryListedSceneLoadsWithEveryTypeKnown) {
    const auto scenes = engine::SceneLoader::ReadSceneList(engine::Assets::root() / "scenes" / "scenes.json");
    ASSERT_FALSE(scenes.empty());
    for (const auto& scene : scenes) {
        testsupport::LogCapture log;
        engine::Runtime runtime;
        ASSERT_TRUE(engine::SceneLoader::Install(runtime.scenes()));
        const int index = runtime.scenes().BuildIndexOf(scene.name);
        ASSERT_GE(index, 0) << scene.name;
        EXPECT_TRUE(runtime.scenes().LoadSceneNow(index)) << scene.name;
        runtime.Frame(1.0f / 60.0f);  // Awake and Start of everything in it
        EXPECT_EQ(log.CountLevel(LogLevel::error), 0) << "scene '" << scene.name << "':" << ErrorsOf(log);
    }
}

TEST(ShippedContent, EveryTemplateInstantiatesWithEveryTypeKnown) {
    const auto templates = AssetPathsUnder("templates");
    ASSERT_FALSE(templates.empty());
    for (const auto& path : templates) {
        testsupport::LogCapture log;
        engine::Runtime runtime;
        const auto* prefab = engine::Assets::Load<engine::Prefab>(path);
        ASSERT_NE(prefab, nullptr) << path;
        EXPECT_NE(engine::Instantiate(*prefab), nullptr) << path;
        EXPECT_EQ(log.CountLevel(LogLevel::error), 0) << "template '" << path << "':" << ErrorsOf(log);
    }
}

TEST(ShippedContent, EveryDataAssetLoadsAsTheTypeItNames) {
    const auto assets = AssetPathsUnder("data");
    ASSERT_FALSE(assets.empty());
    for (const auto& path : assets) {
        testsupport::LogCapture log;
        EXPECT_NE(engine::Assets::LoadAny(path, typeid(engine::DataAsset)), nullptr) << path;
        EXPECT_EQ(log.CountLevel(LogLevel::error), 0) << "asset '" << path << "':" << ErrorsOf(log);
    }
}

}  // namespace
