#pragma once
// Figures a run reports in its --stats-json file. Subsystems register a provider under a
// key; the app asks each provider once, when it writes the file.

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace engine {

class RunStats {
public:
    using Provider = std::function<nlohmann::ordered_json()>;
    /// Replaces any provider under the same key. Keys appear in the order first set.
    static void SetProvider(const std::string& key, Provider provider);
    static void RemoveProvider(const std::string& key);
    /// Every provider's value, by key.
    static nlohmann::ordered_json Collect();
    static void Clear();
};

}  // namespace engine
