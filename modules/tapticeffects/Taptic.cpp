#include "modules/tapticeffects/Taptic.h"

#include "engine/platform/Haptics.h"

namespace WispModules::TapticEffects {

namespace {
struct Pattern {
    std::string_view name;
    float low, high;
    int milliseconds;
};
// Two motors cannot tap like a phone; these keep the patterns apart by weight and length.
constexpr Pattern kPatterns[] = {
    {"warning", 0.6f, 0.4f, 180},         {"error", 1.0f, 0.6f, 300},
    {"success", 0.3f, 0.5f, 120},         {"light", 0.0f, 0.3f, 40},
    {"medium", 0.4f, 0.5f, 70},           {"heavy", 1.0f, 0.8f, 110},
    {"selectionChange", 0.0f, 0.15f, 20},
};
}  // namespace

void Taptic::Play(TapticType type) {
    const auto index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(std::size(kPatterns))) return;
    Play(kPatterns[index].name);
}

bool Taptic::Play(std::string_view name) {
    for (const Pattern& p : kPatterns)
        if (p.name == name) return engine::Haptics::Rumble(p.low, p.high, p.milliseconds);
    return false;
}

}  // namespace WispModules::TapticEffects
