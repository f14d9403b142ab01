/*
 * Turns asset paths into objects read from JSON files below one root folder, and keeps them so
 * that a path is read once until UnloadAll. LoadAny looks in the store, maps the path to a file,
 * creates the object and reads its fields. A field that refers to another asset comes back into
 * LoadAny through the loader given to AssetProvider, so loads can nest. The store owns every
 * asset; callers get plain pointers that end with UnloadAll.
 */
#include "engine/assets/Assets.h"

#include "engine/assets/Prefab.h"
#include "engine/core/RuntimeReset.h"
#include "engine/reflect/JsonReflect.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/TypeRegistry.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#ifndef MOODSLOPE_ASSETS_DIR
// The fallback is a relative path, so it is resolved against the working directory.
#define MOODSLOPE_ASSETS_DIR "assets"
#endif

namespace engine {
namespace {

// Both asset containers own their contents: byPath holds what was loaded from files, runtime what
// was handed to Keep. The transparent comparison lets a string_view be looked up without building
// a string.
struct Store {
    std::filesystem::path root = MOODSLOPE_ASSETS_DIR;
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> byPath;
    std::vector<std::unique_ptr<DataAsset>> runtime;
    std::map<std::string, bool, std::less<>> failed;  // paths that failed, logged once
};

Store& GetStore() {
    static Store store;
    return store;
}

// The assets whose fields are being read on this thread, outermost first: a reference that
// fails to load is reported with the asset that names it, so the log says where to look.
thread_local std::vector<std::string_view> t_reading;

// Names the innermost asset being read. If a refers to b and b refers to a missing c, the message
// names b. A load that no field started adds nothing.
std::string NamedBy() {
    if (t_reading.empty()) return {};
    return fmt::format(", named by '{}'", EscapeForLog(t_reading.back(), 160));
}

DataAsset* LoadForReflection(std::string_view path, const std::type_info& type) {
    return Assets::LoadAny(path, std::type_index(type));
}

// Initialised for its side effect: during static initialisation it registers the function through
// which asset fields load what they refer to.
const bool kProviderSet = [] {
    AssetProvider::SetLoader(&LoadForReflection);
    return true;
}();

}  // namespace

void Assets::SetRoot(std::filesystem::path root) {
    (void)kProviderSet;
    GetStore().root = std::move(root);
}

const std::filesystem::path& Assets::root() {
    return GetStore().root;
}

// An empty result means the path was refused, so callers must test for it. With the root "assets",
// "data/decoration/autumn_trees" becomes "assets/data/decoration/autumn_trees.json".
std::filesystem::path Assets::FileOf(std::string_view path) {
    std::filesystem::path relative{std::string(path)};
    // Authored paths stay inside the assets folder: no absolute paths, no "..".
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return {};
    // Whole path parts are compared, so a name such as "a..b" is still accepted.
    for (auto& part : relative)
        if (part == "..") return {};
    return GetStore().root / (relative.string() + ".json");
}

// Unlike FileOf, this adds no extension, and it does not check that the file exists. For the asset
// "data/hill" and the file "hill.png" it gives "data/hill.png" below the root.
std::filesystem::path Assets::FileBeside(std::string_view assetPath, std::string_view file) {
    const std::filesystem::path document = FileOf(assetPath);
    const std::filesystem::path name{std::string(file)};
    bool inside = !document.empty() && !name.empty() && !name.is_absolute() && !name.has_root_name();
    for (auto& part : name)
        if (part == "..") inside = false;
    if (!inside) {
        Log::Warning("Asset '{}' names the file '{}', which is not beside it; nothing is read",
                     EscapeForLog(assetPath, 160), EscapeForLog(file, 160));
        return {};
    }
    return document.parent_path() / name;
}

// Logs the precise reason itself; LoadAny then logs a second line with the asset's path. Use `out`
// only when this returns true.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::ordered_json& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Cannot open '{}'", EscapeForLog(file.string(), 200));
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!ParseJsonText(text.str(), out, error)) {
        Log::Error("'{}' {}", EscapeForLog(file.string(), 200), error);
        return false;
    }
    return true;
}

DataAsset* Assets::LoadAny(std::string_view path, std::type_index type) {
    Store& store = GetStore();
    if (auto it = store.byPath.find(path); it != store.byPath.end()) return it->second.get();
    // A failure is remembered until UnloadAll, so a file added in the meantime is not noticed.
    if (store.failed.count(path)) return nullptr;
    auto fail = [&](const std::string& message) -> DataAsset* {
        Log::Error("{}{}", message, NamedBy());
        store.failed[std::string(path)] = true;
        return nullptr;
    };

    // Paths come from content: written to the log escaped and cut short.
    const std::string shown = EscapeForLog(path, 160);
    const std::filesystem::path file = FileOf(path);
    if (file.empty()) return fail(fmt::format("Asset path '{}' leaves the assets folder", shown));
    // Without an error code a name too long for the file system would throw.
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return fail(fmt::format("Asset '{}' not found ({}{})", shown, EscapeForLog(file.string(), 200),
                                error ? ": " + error.message() : ""));
    nlohmann::ordered_json document;
    if (!ReadJsonFile(file, document)) return fail(fmt::format("Asset '{}' could not be read", shown));
    if (!document.is_object()) return fail(fmt::format("Asset '{}' is not a JSON object", shown));

    std::unique_ptr<DataAsset> asset;
    // The type named in the document wins; the requested type is used only when the document has
    // no "type" string.
    if (auto t = document.find("type"); t != document.end() && t->is_string()) {
        asset = TypeRegistry::CreateAsset(t->get<std::string>());
        if (!asset)
            return fail(fmt::format("Asset '{}' names unknown type '{}'", shown,
                                    EscapeForLog(t->get<std::string>())));
    } else {
        asset = TypeRegistry::CreateAssetOf(type);
        if (!asset)
            return fail(fmt::format("Asset '{}' names no type and none is registered for the field", shown));
    }
    asset->name_ = std::filesystem::path(std::string(path)).filename().string();
    // Must be set before the fields are read, because t_reading keeps only a view of this string.
    asset->path_ = std::string(path);
    DataAsset* raw = asset.get();
    // Stored before its fields are read, so assets that refer to each other resolve.
    store.byPath.emplace(std::string(path), std::move(asset));
    {
        // The destructor takes the entry off again even if reading throws, so later messages do
        // not name the wrong asset.
        struct Reading {
            explicit Reading(std::string_view path) { t_reading.push_back(path); }
            ~Reading() { t_reading.pop_back(); }
        } reading(raw->path_);
        // Nested loads happen here. If a and b refer to each other, b receives a while a is only
        // partly read, and b's OnLoaded runs before a's.
        raw->ReadDocument(document);
    }
    raw->OnLoaded();
    return raw;
}

// Kept assets live until UnloadAll, but LoadAny does not find them, as they are not entered under
// a path.
void Assets::Keep(std::unique_ptr<DataAsset> asset) {
    GetStore().runtime.push_back(std::move(asset));
}

// Every pointer handed out earlier becomes invalid here. Failed paths may be tried again
// afterwards, and the root stays as it was set.
void Assets::UnloadAll() {
    Prefab::ForgetPlans();
    GetStore().byPath.clear();
    GetStore().runtime.clear();
    GetStore().failed.clear();
}

// Only looks for the file: nothing is loaded, stored or logged, so a file with broken JSON still
// counts as existing.
bool Resources::Exists(std::string_view path) {
    const std::filesystem::path file = Assets::FileOf("resources/" + std::string(path));
    std::error_code error;
    return !file.empty() && std::filesystem::exists(file, error);
}

}  // namespace engine

// A new runtime reads its assets afresh: values changed at run time do not carry over.
MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("assets", [] { engine::Assets::UnloadAll(); })
