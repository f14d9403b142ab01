/*
 * Holds the process-wide tables that turn a name or a C++ type into a factory, and creates
 * components and assets through them. The registration templates fill the tables, and lookups that
 * find nothing give nullptr.
 */
#include "engine/reflect/TypeRegistry.h"

#include <map>

namespace engine {
namespace {
struct Registry {
    // The transparent std::less<> lets find and count take a string_view without building a
    // std::string.
    std::map<std::string, TypeRegistry::ComponentFactory, std::less<>> components;
    std::map<std::string, TypeRegistry::AssetFactory, std::less<>> assets;
    std::map<std::type_index, TypeRegistry::AssetFactory> assetsByType;
};
// Built on first use, because registrations run during static initialisation, whose order across
// source files is not fixed.
Registry& Get() {
    static Registry registry;
    return registry;
}
}  // namespace

void TypeRegistry::AddComponent(std::string name, ComponentFactory factory) {
    Get().components[std::move(name)] = std::move(factory);
}

void TypeRegistry::AddAsset(std::string name, std::type_index type, AssetFactory factory) {
    // Copies the factory here, since the next line moves it away.
    Get().assetsByType[type] = factory;
    Get().assets[std::move(name)] = std::move(factory);
}

std::unique_ptr<DataAsset> TypeRegistry::CreateAssetOf(std::type_index type) {
    auto it = Get().assetsByType.find(type);
    return it == Get().assetsByType.end() ? nullptr : it->second();
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) {
    const ComponentFactory* factory = ComponentFactoryOf(name);
    return factory ? (*factory)() : nullptr;
}

const TypeRegistry::ComponentFactory* TypeRegistry::ComponentFactoryOf(std::string_view name) {
    auto it = Get().components.find(name);
    // Map nodes do not move on insertion, so this pointer survives later registrations.
    return it == Get().components.end() ? nullptr : &it->second;
}

std::unique_ptr<DataAsset> TypeRegistry::CreateAsset(std::string_view name) {
    auto it = Get().assets.find(name);
    return it == Get().assets.end() ? nullptr : it->second();
}

std::vector<std::string> TypeRegistry::AssetTypeNames() {
    std::vector<std::string> names;
    for (auto& entry : Get().assets) names.push_back(entry.first);
    return names;
}

bool TypeRegistry::HasComponent(std::string_view name) {
    return Get().components.count(name) > 0;
}

}  // namespace engine
