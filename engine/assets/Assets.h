#pragma once
// The store of authored data assets, read from the assets folder by path and kept for the
// whole run. Paths are relative to the assets folder, without ".json": "data/biomes/snow",
// "templates/ground/piece", "resources/Config/SoundConfig".

#include "engine/core/Log.h"
#include "engine/reflect/DataAsset.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Assets {
public:
    /// Where the assets folder is; set once at start-up (defaults to the source tree's).
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    /// The asset at `path`, loaded on first use; nullptr (and an error in the log) when it is
    /// missing, malformed or not a T.
    template <class T>
    static T* Load(std::string_view path) {
        DataAsset* asset = LoadAny(path, typeid(T));
        if (!asset) return nullptr;
        T* typed = dynamic_cast<T*>(asset);
        if (!typed) Log::Error("Asset '{}' is not of the type asked for", path);
        return typed;
    }

    /// A new asset made at run time (not read from a file), owned by the store.
    template <class T>
    static T* Create(std::string name) {
        auto asset = std::make_unique<T>();
        asset->SetName(std::move(name));
        T* raw = asset.get();
        Keep(std::move(asset));
        return raw;
    }

    /// Untyped load; `type` picks the class when the document names none.
    static DataAsset* LoadAny(std::string_view path, std::type_index type);
    /// The file an asset path stands for, or "" when the path leaves the assets folder.
    static std::filesystem::path FileOf(std::string_view path);
    /// A file an asset document names (a picture, a sound, a font) beside that document, or ""
    /// when the name is absolute or climbs out with "..": content never picks files elsewhere.
    /// Logs a warning naming the asset when it refuses.
    static std::filesystem::path FileBeside(std::string_view assetPath, std::string_view file);
    /// Forgets every loaded asset (tests; pointers handed out become invalid).
    static void UnloadAll();

private:
    static void Keep(std::unique_ptr<DataAsset> asset);
};

/// Packaged resources read by path: "Config/SoundConfig" is assets/resources/Config/SoundConfig.json.
class Resources {
public:
    template <class T>
    static T* Load(std::string_view path) {
        if (!Exists(path)) return nullptr;
        return Assets::Load<T>("resources/" + std::string(path));
    }
    static bool Exists(std::string_view path);
};

/// Reads a JSON file; logs and returns false on a missing or malformed file.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::ordered_json& out);

}  // namespace engine
