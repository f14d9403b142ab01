#include "engine/platform/Screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    safeArea_ = Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine
