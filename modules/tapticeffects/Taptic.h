#pragma once

#include "engine/reflect/EnumNames.h"

#include <string_view>

namespace WispModules::TapticEffects {

enum class TapticType { warning, error, success, light, medium, heavy, selectionChange };

class Taptic {
public:
    /// Types outside the list do nothing.
    static void Play(TapticType type);
    /// One of the seven pattern names; other names do nothing. True when a device rumbled.
    static bool Play(std::string_view name);
};

}  // namespace WispModules::TapticEffects

MOODSLOPE_ENUM_NAMES(WispModules::TapticEffects::TapticType, "warning", "error", "success", "light", "medium",
                     "heavy", "selectionChange");
