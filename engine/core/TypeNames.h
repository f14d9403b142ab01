#pragma once
// Registered names of component and asset types, so a type can be named in authored data
// and in log lines. The reflection layer fills it when types register.

#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class TypeNames {
public:
    static void Set(std::type_index type, std::string name);
    /// The registered name, or "" when the type never registered.
    static std::string Of(std::type_index type);
};

}  // namespace engine
