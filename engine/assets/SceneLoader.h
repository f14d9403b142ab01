#pragma once
// Authored scenes: assets/scenes/<name>.json holds {"objects": [node, ...]} (node format in
// ObjectBuilder.h); assets/scenes/scenes.json lists the scenes in build order:
// {"scenes": ["launch", "transition", "game"]}.

#include "engine/core/SceneManager.h"

#include <filesystem>
#include <vector>

namespace engine {

class SceneLoader {
public:
    /// Reads the scene list and makes `scenes` build from JSON. False (logged) when the list
    /// is missing or malformed; the manager then has an empty list.
    static bool Install(SceneManager& scenes);
    /// The scene list file's entries.
    static std::vector<SceneInfo> ReadSceneList(const std::filesystem::path& file);
    /// A job that builds one scene file a few root objects per frame.
    static std::unique_ptr<SceneBuildJob> MakeJob(const SceneInfo& info);
};

}  // namespace engine
