#pragma once
// Uniform picks, removals and shuffles on any indexable list (std::vector and the like).
// Picks use the game's global generator; Shuffle uses its own clock-seeded one.

#include "engine/math/Random.h"

#include <chrono>
#include <random>
#include <stdexcept>
#include <utility>

namespace WispModules::UtilityCollection::ListExtensionMethods {

/// A uniformly chosen element. An empty list is a caller's error: std::out_of_range.
template <class List>
auto& GetRandom(List& list) {
    if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

/// A uniformly chosen element, taken out of the list (later elements move up).
template <class List>
auto RemoveRandom(List& list) {
    if (list.empty()) throw std::out_of_range("Cannot remove a random item from an empty list");
    const auto index = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())));
    auto element = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return element;
}

namespace detail {
template <class List>
int ClampSize(const List& list, int size) {
    const int count = static_cast<int>(list.size());
    return size < 0 || size > count ? count : size;
}
}  // namespace detail

/// `size` random elements (a negative or too large size means all of them). With duplicates
/// an element may come more than once; without, each at most once. The list is unchanged.
template <class List>
List GetRandomCollection(const List& list, int size, bool duplicates) {
    size = detail::ClampSize(list, size);
    List result;
    if (duplicates) {
        for (int i = 0; i < size; ++i) result.push_back(GetRandom(list));
    } else {
        List copy = list;
        for (int i = 0; i < size; ++i) result.push_back(RemoveRandom(copy));
    }
    return result;
}

/// `size` random elements taken out of the list, in the order drawn.
template <class List>
List RemoveRandomCollection(List& list, int size) {
    size = detail::ClampSize(list, size);
    List result;
    for (int i = 0; i < size; ++i) result.push_back(RemoveRandom(list));
    return result;
}

/// Fisher-Yates from the last position down, with a generator of its own seeded from the
/// clock, so shuffling never disturbs the game's seeded sequence.
template <class List>
void Shuffle(List& list) {
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    std::size_t n = list.size();
    while (n > 1) {
        std::uniform_int_distribution<std::size_t> pick(0, n - 1);
        const std::size_t k = pick(generator);
        --n;
        using std::swap;
        swap(list[k], list[n]);
    }
}

}  // namespace WispModules::UtilityCollection::ListExtensionMethods
