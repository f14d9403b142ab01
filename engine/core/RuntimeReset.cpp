#include "engine/core/RuntimeReset.h"

#include "engine/math/Random.h"
#include "engine/time/Time.h"

#include <utility>

namespace engine {

namespace {
struct Entry {
    const char* name;
    RuntimeReset::Hook hook;
};

// A function-local list: hooks register from static initialisers of other files, which may
// run before this file's own.
std::vector<Entry>& Hooks() {
    static std::vector<Entry> hooks;
    return hooks;
}
}  // namespace

bool RuntimeReset::Add(const char* name, Hook hook) {
    Hooks().push_back({name, hook});
    return true;
}

void RuntimeReset::RunAll() {
    for (const Entry& entry : Hooks()) entry.hook();
}

std::vector<std::string> RuntimeReset::names() {
    std::vector<std::string> out;
    for (const Entry& entry : Hooks()) out.emplace_back(entry.name);
    return out;
}

}  // namespace engine

// The two layers below the core cannot know it, so their state is registered here.
MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("time", [] { engine::Time::Reset(); })
MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("random", [] { engine::Random::Restart(); })
