#pragma once
// Component and data-asset types by their authored names. Register in the type's .cpp:
//
//     MOODSLOPE_COMPONENT(RailAgent)
//     MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectPooling::PoolObject, "PoolObject")
//     MOODSLOPE_ASSET(BiomeAsset)

#include "engine/core/Component.h"
#include "engine/core/TypeNames.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/Reflector.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class TypeRegistry {
public:
    using ComponentFactory = std::function<std::unique_ptr<Component>()>;
    using AssetFactory = std::function<std::unique_ptr<DataAsset>()>;

    template <class T>
    static bool RegisterComponent(std::string name) {
        TypeNames::Set(typeid(T), name);
        Component::NoteCallins(typeid(T), CallinsOf<T>());
        AddComponent(std::move(name), [] { return std::make_unique<T>(); });
        return true;
    }
    template <class T>
    static bool RegisterAsset(std::string name) {
        TypeNames::Set(typeid(T), name);
        AddAsset(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
        return true;
    }

    /// A new component of the named type, or nullptr when no such type is registered.
    static std::unique_ptr<Component> CreateComponent(std::string_view name);
    /// The factory of the named component type (valid for the whole run), or nullptr.
    static const ComponentFactory* ComponentFactoryOf(std::string_view name);
    static std::unique_ptr<DataAsset> CreateAsset(std::string_view name);
    /// A new asset of exactly this registered type, or nullptr.
    static std::unique_ptr<DataAsset> CreateAssetOf(std::type_index type);
    static bool HasComponent(std::string_view name);
    /// Every registered data-asset type name, sorted (tools that try each type).
    static std::vector<std::string> AssetTypeNames();

private:
    static void AddComponent(std::string name, ComponentFactory factory);
    static void AddAsset(std::string name, std::type_index type, AssetFactory factory);
};

}  // namespace engine

#define MOODSLOPE_REGISTRY_CONCAT_(a, b) a##b
#define MOODSLOPE_REGISTRY_CONCAT(a, b) MOODSLOPE_REGISTRY_CONCAT_(a, b)
#define MOODSLOPE_COMPONENT_NAMED(T, NAME)                                                \
    namespace {                                                                           \
    [[maybe_unused]] const bool MOODSLOPE_REGISTRY_CONCAT(kRegisteredType, __COUNTER__) = \
        ::engine::TypeRegistry::RegisterComponent<T>(NAME);                               \
    }
#define MOODSLOPE_COMPONENT(T) MOODSLOPE_COMPONENT_NAMED(T, #T)
#define MOODSLOPE_ASSET_NAMED(T, NAME)                                                    \
    namespace {                                                                           \
    [[maybe_unused]] const bool MOODSLOPE_REGISTRY_CONCAT(kRegisteredType, __COUNTER__) = \
        ::engine::TypeRegistry::RegisterAsset<T>(NAME);                                   \
    }
#define MOODSLOPE_ASSET(T) MOODSLOPE_ASSET_NAMED(T, #T)
