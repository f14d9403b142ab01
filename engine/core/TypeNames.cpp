/*
 * Keeps one process-wide map from type to name; a later Set replaces the earlier name.
 */
#include "engine/core/TypeNames.h"

#include <unordered_map>

namespace engine {
namespace {
std::unordered_map<std::type_index, std::string>& Names() {
    // Built on first use, so a Set made during static initialisation finds it constructed.
    static std::unordered_map<std::type_index, std::string> names;
    return names;
}
}  // namespace

void TypeNames::Set(std::type_index type, std::string name) { Names()[type] = std::move(name); }

std::string TypeNames::Of(std::type_index type) {
    auto it = Names().find(type);
    return it == Names().end() ? std::string() : it->second;
}

}  // namespace engine
