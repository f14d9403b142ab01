/*
 * Keeps a component's enabled and suspended flags and a process-wide table of component types.
 * Flag changes are stored here first, then passed to the current Runtime if one exists. The table,
 * guarded by its mutex, supplies the index and call-in bits that NameFinalType copies into each
 * component.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeNames.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::Reflect(Reflector&) {}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, or without a runtime, only the flag changes.
    if (!awoken_ || !Runtime::Exists()) return;
    Runtime& runtime = Runtime::Current();
    // Enabling under an inactive object just stores the flag; disabling is passed on regardless.
    if (enabled && owner_->activeInHierarchy()) {
        runtime.EnableComponent(*this);
    } else if (!enabled) {
        runtime.DisableComponent(*this);
    }
}

void Component::SetFrameCallinsSuspended(bool suspended) {
    if (callinsSuspended_ == suspended) return;
    callinsSuspended_ = suspended;
    if (Runtime::Exists()) Runtime::Current().FrameCallinsSuspensionChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

std::string Component::TypeName() const {
    return TypeNames::Of(typeid(*this));
}

namespace {
// Process-wide and never reset: the entries describe C++ types, not game state, and the cast
// tables are indexed by them.
struct TypeTable {
    std::mutex mutex;
    std::unordered_map<std::type_index, std::pair<int, std::uint8_t>> types;
    std::pair<int, std::uint8_t>& Entry(const std::type_info& type) {
        // Read before inserting, so new types get 0, 1, 2 and so on; a known type keeps its
        // number.
        const auto next = static_cast<int>(types.size());
        return types.try_emplace(std::type_index(type), next, std::uint8_t{kEveryCallin}).first->second;
    }
};
TypeTable& Types() {
    static TypeTable table;
    return table;
}
}  // namespace

Component::TypeFacts Component::FactsOfType(const std::type_info& type) {
    TypeTable& table = Types();
    const std::lock_guard lock(table.mutex);
    const auto& [index, callins] = table.Entry(type);
    return {index, callins};
}

void Component::NoteCallins(const std::type_info& type, std::uint8_t callins) {
    TypeTable& table = Types();
    const std::lock_guard lock(table.mutex);
    // Components already named hold their own copy of the bits, which this leaves unchanged.
    table.Entry(type).second = callins;
}

}  // namespace engine
