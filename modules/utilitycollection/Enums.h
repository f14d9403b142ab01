/*
 * Defines small enums with fixed numbers, each counting up from 0 without gaps, and pairs each
 * with a list of its names as text. The lists at the end repeat the enumerators in the same order,
 * so an added or renamed enumerator has to be changed in both places.
 */
#pragma once
// Shared vocabulary of the module library.

#include "engine/reflect/EnumNames.h"

namespace WispModules::UtilityCollection {

// Chooses the clock: GetTimeType picks interfaceDeltaTime for objects with a RectTransform and
// deltaTime for others.
enum class TimeType { deltaTime = 0, interfaceDeltaTime = 1 };
// The four real directions are 1 to 4, between the special values none and any.
enum class Direction { none = 0, left = 1, up = 2, right = 3, down = 4, any = 5 };
enum class Axis { none = 0, horizontal = 1, vertical = 2 };
enum class Axis3D { none = 0, x = 1, y = 2, z = 3 };
// on is 0, so converting the value to bool reads backwards: on becomes false.
enum class OnOff { on = 0, off = 1 };
enum class InteractionType { pressed = 0, released = 1 };
enum class ComparisonRelation {
    equal = 0,
    notEqual = 1,
    greater = 2,
    lesser = 3,
    greaterOrEqual = 4,
    lesserOrEqual = 5
};
enum class VectorBoolType { add = 0, multiply = 1 };
// none takes 0, which makes the months match their calendar numbers, 1 to 12. The spellings recur
// in the name list below.
enum class Month {
    none = 0,
    Januari = 1,
    Februari = 2,
    March = 3,
    April = 4,
    May = 5,
    June = 6,
    Juli = 7,
    Augustus = 8,
    September = 9,
    Oktober = 10,
    November = 11,
    December = 12
};

}  // namespace WispModules::UtilityCollection

MOODSLOPE_ENUM_NAMES(WispModules::UtilityCollection::TimeType, "deltaTime", "interfaceDeltaTime");
MOODSLOPE_ENUM_NAMES(WispModules::UtilityCollection::Direction, "none", "left", "up", "right", "down", "any");
MOODSLOPE_ENUM_NAMES(WispModules::UtilityCollection::Axis, "none", "horizontal", "vertical");
MOODSLOPE_ENUM_NAMES(WispModules::UtilityCollection::Axis3D, "none", "x", "y", "z");
MOODSLOPE_ENUM_NAMES(WispModules::UtilityCollection::OnOff, "on", "off");
MOODSLOPE_ENUM_NAMES(WispModules::UtilityCollection::InteractionType, "pressed", "released");
MOODSLOPE_ENUM_NAMES(WispModules::UtilityCollection::ComparisonRelation, "equal", "notEqual", "greater",
                     "lesser", "greaterOrEqual", "lesserOrEqual");
MOODSLOPE_ENUM_NAMES(WispModules::UtilityCollection::VectorBoolType, "add", "multiply");
MOODSLOPE_ENUM_NAMES(WispModules::UtilityCollection::Month, "none", "Januari", "Februari", "March", "April",
                     "May", "June", "Juli", "Augustus", "September", "Oktober", "November", "December");
