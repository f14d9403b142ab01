#pragma once
// Run-time state attached to authored assets without being stored in them: one state object
// per (state type, carrier), made on first use and kept for the whole process.

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace WispModules::CacheUtility {

/// Base of run-time state classes; each has a constructor without arguments.
class ICache {
public:
    virtual ~ICache() = default;
};

/// Marker of the objects that carry such state.
class ICacheCarrier {
public:
    virtual ~ICacheCarrier() = default;
};

class CacheUtilityCore {
public:
    using CarrierMap = std::unordered_map<const ICacheCarrier*, std::unique_ptr<ICache>>;

    /// The carrier map for C, first making the carrier's state (then calling onSetup, which
    /// may already read the state) when it has none.
    template <class C>
    static CarrierMap& BuildCache(const ICacheCarrier* carrier, const std::function<void()>& onSetup) {
        static_assert(std::is_base_of_v<ICache, C>, "cache state types derive from ICache");
        CarrierMap& map = MapOf<C>();
        if (!map.count(carrier)) {
            map.emplace(carrier, std::make_unique<C>());
            if (onSetup) onSetup();
        }
        return map;
    }
    /// `onSetup` is called as BuildCache calls it, when the carrier has no state yet.
    template <class C, class F>
    static C& GetCache(const ICacheCarrier* carrier, F&& onSetup) {
        // State is read far more often than made (a challenge's progress every step): one
        // lookup when it exists.
        CarrierMap& map = MapOf<C>();
        if (const auto it = map.find(carrier); it != map.end()) return static_cast<C&>(*it->second);
        return static_cast<C&>(
            *BuildCache<C>(carrier, std::function<void()>(std::forward<F>(onSetup))).at(carrier));
    }
    /// Replaces the carrier's state (onSetup runs only if the carrier had none yet).
    template <class C>
    static void SetCache(const ICacheCarrier* carrier, const std::function<void()>& onSetup, C cache) {
        BuildCache<C>(carrier, onSetup)[carrier] = std::make_unique<C>(std::move(cache));
    }
    /// Drops every state of a carrier that is going away, so a later object at the same
    /// address starts fresh.
    static void Forget(const ICacheCarrier* carrier) {
        for (auto& [type, map] : caches()) map.erase(carrier);
    }

private:
    /// C's carrier map. Found by type once: the maps are never removed, and a map's place
    /// survives the table growing (its nodes stay where they are).
    template <class C>
    static CarrierMap& MapOf() {
        static CarrierMap& map = caches()[std::type_index(typeid(C))];
        return map;
    }
    static std::unordered_map<std::type_index, CarrierMap>& caches() {
        static std::unordered_map<std::type_index, CarrierMap> all;
        return all;
    }
};

}  // namespace WispModules::CacheUtility
