#pragma once
// The base of every authored data asset (biomes, challenges, pools, variables, configs, ...).
// Assets are loaded once and shared for the whole run; hold plain pointers to them.

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class Reflector;

class DataAsset {
public:
    DataAsset() = default;
    virtual ~DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;

    /// The file name without folder or extension (or the name given at creation).
    const std::string& name() const { return name_; }
    /// The asset path it was loaded from ("data/biomes/snow"); empty for run-time assets.
    const std::string& path() const { return path_; }
    void SetName(std::string name) { name_ = std::move(name); }

    virtual void Reflect(Reflector&) {}
    /// Reads the whole authored document; by default its members through Reflect.
    virtual void ReadDocument(const nlohmann::ordered_json& document);
    /// After the fields are set.
    virtual void OnLoaded() {}

private:
    friend class Assets;
    std::string name_;
    std::string path_;
};

/// How the reflection layer reaches the asset store (set by engine/assets at start-up).
class AssetProvider {
public:
    using Loader = DataAsset* (*)(std::string_view path, const std::type_info& type);
    static void SetLoader(Loader loader);
    /// The asset at path, or nullptr (logged) when missing or of another type.
    static DataAsset* Load(std::string_view path, const std::type_info& type);
};

}  // namespace engine
