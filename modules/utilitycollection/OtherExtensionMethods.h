/*
 * Reverses a Direction or tests which axis it lies on, without keeping any state; a value other
 * than left, right, up or down fails both axis tests.
 */
#pragma once

#include "modules/utilitycollection/Enums.h"

namespace WispModules::UtilityCollection::OtherExtensionMethods {

/// Left and right, up and down swapped; other values unchanged.
inline Direction Invert(Direction direction) {
    switch (direction) {
        case Direction::left:
            return Direction::right;
        case Direction::right:
            return Direction::left;
        case Direction::up:
            return Direction::down;
        case Direction::down:
            return Direction::up;
        // Returning the input here means that inverting twice gives back the starting value for
        // any direction.
        default:
            return direction;
    }
}
inline bool IsHorizontal(Direction direction) {
    return direction == Direction::left || direction == Direction::right;
}
inline bool IsVertical(Direction direction) {
    return direction == Direction::up || direction == Direction::down;
}

}  // namespace WispModules::UtilityCollection::OtherExtensionMethods
