#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeNames.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

void Component::Reflect(Reflector&) {}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!awoken_ || !Runtime::Exists()) return;
    Runtime& runtime = Runtime::Current();
    if (enabled && owner_->activeInHierarchy()) {
        runtime.EnableComponent(*this);
    } else if (!enabled) {
        runtime.DisableComponent(*this);
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

std::string Component::TypeName() const { return TypeNames::Of(typeid(*this)); }

int Component::IndexOfType(const std::type_info& type) {
    // Process-wide and never reset: the numbers name C++ types, not game state.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, int> indices;
    const std::lock_guard lock(mutex);
    return indices.try_emplace(std::type_index(type), static_cast<int>(indices.size())).first->second;
}

}  // namespace engine
