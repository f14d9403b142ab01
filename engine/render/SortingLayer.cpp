/*
 * Turns layer names into draw positions, a position being the index in one shared list. The list
 * is loaded on first use and kept until SetNames replaces it or Reset drops it, which also happens
 * when a runtime starts. Both also forget which unknown names were warned about.
 */
#include "engine/render/SortingLayer.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeReset.h"
#include "engine/reflect/JsonText.h"

#include <algorithm>
#include <optional>
#include <set>

namespace engine {

namespace {
struct LayerList {
    std::optional<std::vector<std::string>> names;
    std::set<std::string, std::less<>> warned;
};

LayerList& List() {
    static LayerList list;
    return list;
}

// A missing "Default" goes to the front, which moves the others up: a list of just "Background"
// becomes Default 0, Background 1. ValueOf relies on it being there for its fallback.
void EnsureDefault(std::vector<std::string>& names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
}
}  // namespace

const std::vector<std::string>& SortingLayer::names() {
    LayerList& list = List();
    if (!list.names) {
        std::vector<std::string> names;
        if (Resources::Exists("Config/SortingLayers")) {
            nlohmann::ordered_json document;
            if (ReadJsonFile(Assets::FileOf("resources/Config/SortingLayers"), document) &&
                document.is_object()) {
                auto layers = document.find("layers");
                if (layers != document.end() && layers->is_array()) {
                    for (auto& name : *layers)
                        if (name.is_string()) names.push_back(name.get<std::string>());
                } else {
                    Log::Error("Config/SortingLayers has no \"layers\" list");
                }
            }
        }
        EnsureDefault(names);
        // Stored even when the resource is absent or unreadable, so a failed load is not tried
        // again on every lookup.
        list.names = std::move(names);
    }
    return *list.names;
}

void SortingLayer::SetNames(std::vector<std::string> names) {
    EnsureDefault(names);
    List().names = std::move(names);
    List().warned.clear();
}

void SortingLayer::Reset() {
    // Destroys the list itself, so a reference obtained from names() must not be kept across this
    // call.
    List().names.reset();
    List().warned.clear();
}

bool SortingLayer::Exists(std::string_view name) {
    const auto& all = names();
    return std::find(all.begin(), all.end(), name) != all.end();
}

int SortingLayer::ValueOf(std::string_view name) {
    const auto& all = names();
    if (name.empty()) name = "Default";
    auto it = std::find(all.begin(), all.end(), name);
    if (it == all.end()) {
        // Inserting succeeds only the first time a name is seen, which limits the warning to one
        // per name. With Background, Default, Front, the name "Front" gives 2 and an unknown one
        // gives 1.
        if (List().warned.insert(std::string(name)).second)
            Log::Warning("unknown sorting layer '{}' draws as 'Default'", EscapeForLog(name));
        it = std::find(all.begin(), all.end(), "Default");
    }
    return static_cast<int>(it - all.begin());
}

}  // namespace engine

MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("sorting layers", [] { engine::SortingLayer::Reset(); })
