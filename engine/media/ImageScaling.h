#pragma once
// CPU picture operations for camera frames: bilinear scaling to an exact size (no crop, the
// aspect ratio is not kept) and the conversion of packed YUYV camera frames to RGBA.

#include "engine/render/Image.h"

#include <cstddef>
#include <cstdint>

namespace engine {

/// Scales `source` to exactly `width` × `height` into `target`, reusing its memory. Samples
/// at pixel centres, as the renderer's bilinear blit does. An empty source gives an empty
/// target.
void ScaleImageInto(const Image& source, int width, int height, Image& target);

/// YUYV 4:2:2 (BT.601, video range) to opaque RGBA. `stride` is the bytes of one source row.
/// Returns false when `size` is too small for the frame.
bool YuyvToRgba(const std::uint8_t* data, std::size_t size, int width, int height, int stride, Image& target);

}  // namespace engine
