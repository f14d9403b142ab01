#pragma once
// Sorting layers: named bands drawn in a fixed order (later layers on top). The list is the
// packaged resource "Config/SortingLayers" ({"layers": ["Background", "Default", ...]});
// without it there is only "Default".

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    /// The draw position of a layer; an unknown name logs a warning once and draws as "Default".
    static int ValueOf(std::string_view name);
    static bool Exists(std::string_view name);
    static const std::vector<std::string>& names();
    /// Replaces the list (tests, tools). The list always contains "Default".
    static void SetNames(std::vector<std::string> names);
    /// Drops the list so the next use reads the resource again.
    static void Reset();
};

}  // namespace engine
