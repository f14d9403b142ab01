#include "engine/assets/SceneLoader.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Enough to spread a big scene over a few frames without making small ones slow. The parts
// are counted, not timed, so a scene takes the same number of frames to load on every machine
// (a seed's ride must not depend on how fast its scene loaded).
constexpr std::size_t kRootsPerStep = 32;
// Reading a component's fields loads the assets it names (templates, sounds, materials): the
// costly part of a load.
constexpr std::size_t kComponentsPerStep = 48;

class JsonSceneJob final : public SceneBuildJob {
public:
    explicit JsonSceneJob(SceneInfo info) : info_(std::move(info)), builder_("scene '" + info_.name + "'") {}

    float Step(Scene& scene) override {
        if (!parsed_) {
            parsed_ = true;
            const auto file = Assets::FileOf(info_.path);
            if (file.empty() || !ReadJsonFile(file, document_)) {
                Log::Error("Scene '{}' could not be read; it loads empty", info_.name);
                return 1.0f;
            }
            auto objects = document_.find("objects");
            if (objects == document_.end() || !objects->is_array()) {
                Log::Error("Scene '{}' has no \"objects\" list; it loads empty", info_.name);
                return 1.0f;
            }
            roots_ = &*objects;
        }
        if (!roots_) return 1.0f;
        // First every object (half the progress), then their fields (the other half).
        if (next_ < roots_->size()) {
            const std::size_t end = std::min(next_ + kRootsPerStep, roots_->size());
            for (; next_ < end; ++next_)
                builder_.Create((*roots_)[next_], nullptr, &scene, "objects[" + std::to_string(next_) + "]");
            return 0.5f * static_cast<float>(next_) / static_cast<float>(roots_->size());
        }
        const std::size_t total = std::max<std::size_t>(1, builder_.fieldsToRead());
        if (builder_.ReadSomeFields(kComponentsPerStep)) return 1.0f;
        return 0.5f + 0.5f * static_cast<float>(builder_.fieldsRead()) / static_cast<float>(total);
    }

private:
    SceneInfo info_;
    ObjectBuilder builder_;
    Json document_;
    const Json* roots_ = nullptr;
    std::size_t next_ = 0;
    bool parsed_ = false;
};

}  // namespace

std::vector<SceneInfo> SceneLoader::ReadSceneList(const std::filesystem::path& file) {
    std::vector<SceneInfo> list;
    Json document;
    if (!ReadJsonFile(file, document)) return list;
    auto scenes = document.find("scenes");
    if (scenes == document.end() || !scenes->is_array()) {
        Log::Error("'{}' has no \"scenes\" list", file.string());
        return list;
    }
    for (auto& entry : *scenes) {
        if (!entry.is_string()) {
            Log::Error("'{}': scene entries are names, found {}", file.string(), DescribeJson(entry));
            continue;
        }
        const std::string name = entry.get<std::string>();
        list.push_back({name, "scenes/" + name});
    }
    return list;
}

std::unique_ptr<SceneBuildJob> SceneLoader::MakeJob(const SceneInfo& info) {
    return std::make_unique<JsonSceneJob>(info);
}

bool SceneLoader::Install(SceneManager& scenes) {
    scenes.SetBuilder(&SceneLoader::MakeJob);
    auto list = ReadSceneList(Assets::root() / "scenes" / "scenes.json");
    const bool ok = !list.empty();
    scenes.SetSceneList(std::move(list));
    return ok;
}

}  // namespace engine
