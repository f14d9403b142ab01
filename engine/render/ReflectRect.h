#pragma once
// Rectangles are authored as [x, y, width, height].

#include "engine/platform/Screen.h"
#include "engine/reflect/Reflector.h"

#include <string_view>

namespace engine {

inline void ReflectRect(Reflector& r, std::string_view name, Rect& rect) {
    Vector4 packed(rect.x, rect.y, rect.width, rect.height);
    r.Field(name, packed);
    rect = Rect{packed.x, packed.y, packed.z, packed.w};
}

}  // namespace engine
