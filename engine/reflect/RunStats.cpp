/*
 * Keeps a process-wide list of keyed callbacks and builds one ordered JSON object from it on
 * request. Providers are stored, not evaluated, when set, so Collect reports values as they stand
 * at the time of its call.
 */
#include "engine/reflect/RunStats.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {
std::vector<std::pair<std::string, RunStats::Provider>>& Providers() {
    static std::vector<std::pair<std::string, RunStats::Provider>> providers;
    return providers;
}
}  // namespace

void RunStats::SetProvider(const std::string& key, Provider provider) {
    auto& list = Providers();
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.first == key; });
    if (it != list.end()) {
        // Assigning in place keeps the key's position: setting a, b, then a again still reports a
        // first.
        it->second = std::move(provider);
    } else {
        list.emplace_back(key, std::move(provider));
    }
}

void RunStats::RemoveProvider(const std::string& key) {
    std::erase_if(Providers(), [&](auto& p) { return p.first == key; });
}

nlohmann::ordered_json RunStats::Collect() {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (auto& [key, provider] : Providers()) out[key] = provider();
    return out;
}

void RunStats::Clear() {
    Providers().clear();
}

}  // namespace engine
