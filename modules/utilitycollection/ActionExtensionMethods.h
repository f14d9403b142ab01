#pragma once
// Combining plain callbacks.

#include <functional>
#include <utility>
#include <vector>

namespace WispModules::UtilityCollection::ActionExtensionMethods {

/// One callback that calls `action` and then each of `others` (empty ones are skipped).
template <class... Args>
std::function<void(Args...)> Add(std::function<void(Args...)> action,
                                 std::vector<std::function<void(Args...)>> others) {
    return [action = std::move(action), others = std::move(others)](Args... args) {
        if (action) action(args...);
        for (auto& other : others)
            if (other) other(args...);
    };
}

/// Whether `action` calls the same plain function as `other`. Only plain function targets can
/// be compared; a lambda or a bound member never matches.
template <class... Args>
bool Contains(const std::function<void(Args...)>& action, void (*other)(Args...)) {
    using Plain = void (*)(Args...);
    const Plain* target = action.template target<Plain>();
    return target && *target == other;
}

}  // namespace WispModules::UtilityCollection::ActionExtensionMethods
