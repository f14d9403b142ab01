#pragma once
// Clips everything drawn below it to its rectangle (a scroll view's viewport): graphics are
// cut at its edges when batched, and the pointer cannot hit what lies outside it.

#include "engine/core/Component.h"
#include "engine/platform/Screen.h"

namespace engine {

class GameObject;

class RectMask2D : public Component {
public:
    /// Its rectangle in pixels (the bounding box of its world corners).
    Rect PixelRect() const;
    /// The intersection of every enabled mask at or above `object`; false when there is none.
    static bool ClipRectFor(const GameObject& object, Rect& clip);
};

}  // namespace engine
