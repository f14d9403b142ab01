#pragma once
// Optional names for enum values in authored data: MOODSLOPE_ENUM_NAMES(RailPhysicsState,
// "physics", "rail") lets authors write "rail" instead of 1. Without it, enums are integers.
// Declare it at global scope, after the enum, in the enum's header.

#include <string_view>
#include <vector>

namespace engine {

template <class E>
struct EnumNames {
    static const std::vector<std::string_view>& Get() {
        static const std::vector<std::string_view> none;
        return none;
    }
};

}  // namespace engine

#define MOODSLOPE_ENUM_NAMES(E, ...)                                       \
    template <>                                                            \
    struct engine::EnumNames<E> {                                          \
        static const std::vector<std::string_view>& Get() {                \
            static const std::vector<std::string_view> names{__VA_ARGS__}; \
            return names;                                                  \
        }                                                                  \
    }
