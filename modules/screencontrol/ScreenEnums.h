/*
 * Defines the screen states, switch results and link types, and registers a text name for their
 * values.
 */
#pragma once

#include "engine/reflect/EnumNames.h"

namespace WispModules::ScreenControl {

/// A screen's entity state under screen names.
enum class ScreenState { none = 0, opening = 1, open = 2, closing = 3, closed = 4 };
enum class ScreenSwitchResult { noChange = 0, blocked = 1, passed = 2 };
enum class ScreenLinkType { linkedToAny = 0, linkedToAll = 1, linkedToAllAutoOpen = 2 };

}  // namespace WispModules::ScreenControl

// The macro receives only the type and the strings, so the strings must follow the order of the
// values: "open" stands third, for value 2.
MOODSLOPE_ENUM_NAMES(WispModules::ScreenControl::ScreenState, "none", "opening", "open", "closing", "closed");
MOODSLOPE_ENUM_NAMES(WispModules::ScreenControl::ScreenSwitchResult, "noChange", "blocked", "passed");
MOODSLOPE_ENUM_NAMES(WispModules::ScreenControl::ScreenLinkType, "linkedToAny", "linkedToAll",
                     "linkedToAllAutoOpen");
