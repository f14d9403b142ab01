/*
 * Gives back a colour with one channel replaced; it works on a by-value copy, so the caller's
 * colour stays unchanged and nothing is clamped.
 */
#pragma once

#include "engine/math/Types.h"

namespace WispModules::UtilityCollection::ColorExtensionMethods {

inline engine::Color WithR(engine::Color c, float r) {
    c.r = r;
    return c;
}
inline engine::Color WithG(engine::Color c, float g) {
    c.g = g;
    return c;
}
inline engine::Color WithB(engine::Color c, float b) {
    c.b = b;
    return c;
}
inline engine::Color WithA(engine::Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace WispModules::UtilityCollection::ColorExtensionMethods
