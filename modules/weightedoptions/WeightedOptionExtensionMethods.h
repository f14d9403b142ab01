#pragma once
// GetWeightedRandom over any list whose elements are options or pointers to options. The
// result may be none, and every caller must be ready for it.

#include "engine/math/Random.h"
#include "modules/weightedoptions/WeightedOption.h"

#include <type_traits>

namespace WispModules::WeightedOptions::WeightedOptionExtensionMethods {

namespace detail {
template <class E>
const IWeightedOption* AsOption(const E& element) {
    if constexpr (std::is_pointer_v<E>) {
        return element;
    } else if constexpr (requires { element.get(); }) {
        return element.get();  // smart pointers and handles
    } else {
        return &element;
    }
}
}  // namespace detail

/// The chosen element: for a list of pointers the pointer itself (nullptr for none), for a
/// list of objects a pointer to the element (nullptr for none).
template <class List>
auto GetWeightedRandom(List& options, const void* caller = nullptr) {
    using Element = std::remove_reference_t<decltype(*std::begin(options))>;
    using Result =
        std::conditional_t<std::is_pointer_v<std::remove_cv_t<Element>>, std::remove_cv_t<Element>, Element*>;
    auto result = [](Element& element) -> Result {
        if constexpr (std::is_pointer_v<std::remove_cv_t<Element>>) {
            return element;
        } else {
            return &element;
        }
    };

    float total = 0.0f;
    for (auto& element : options) {
        const IWeightedOption* option = detail::AsOption(element);
        if (option && option->IsAnOption(caller)) total += option->GetWeight();
    }
    const float r = engine::Random::Range(0.0f, total);
    float running = 0.0f;
    Result lastPositive = nullptr;
    for (auto& element : options) {
        const IWeightedOption* option = detail::AsOption(element);
        if (!option || !option->IsAnOption(caller)) continue;
        const float weight = option->GetWeight();
        running += weight;
        if (weight > 0.0f) lastPositive = result(element);
        if (r < running) return result(element);
    }
    // Only a draw of the total itself gets here with a positive weight in the list.
    return lastPositive;
}

/// How many elements may be chosen (an eligible element of weight 0 still counts).
template <class List>
int GetWeightedRandomCount(const List& options, const void* caller = nullptr) {
    int count = 0;
    for (const auto& element : options) {
        const IWeightedOption* option = detail::AsOption(element);
        if (option && option->IsAnOption(caller)) ++count;
    }
    return count;
}

}  // namespace WispModules::WeightedOptions::WeightedOptionExtensionMethods
