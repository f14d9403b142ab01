/*
 * Holds the pixel work behind Image: filling, single-pixel access, decoding, PNG writing,
 * resampling and flipping. Files and memory blocks both go through stb, which is asked for four
 * channels, and end in FromStb, so every decoded picture has the same tightly packed RGBA layout
 * that At() computes offsets for. Failed reads log an error and give an empty image, which callers
 * can detect with empty().
 */
#include "engine/render/Image.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The image codecs stay private to this file so no other library's copy can clash with them.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

Image::Image(int w, int h, std::uint32_t rgba)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4) {
    // The colour is packed with red in the top byte and alpha in the lowest: 0xFF8000FF fills with
    // 255, 128, 0, 255.
    const std::uint8_t c[4] = {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                               static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], c, 4);
}

Color Image::GetPixel(int x, int y) const {
    const std::uint8_t* p = At(x, y);
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Image::SetPixel(int x, int y, const Color& color) {
    std::uint8_t* p = At(x, y);
    // Clamped before scaling because a value outside 0 to 255 would not survive the cast to a
    // byte. Rounding makes 0.5 (127.5) into 128.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(color[i], 0.0f, 1.0f) * 255.0f));
}

namespace {
// Takes ownership of what stb decoded (always 4 channels).
Image FromStb(stbi_uc* data, int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    // The pixels are copied into the vector first; only then can stb's buffer be released.
    image.pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}
}  // namespace

Image Image::Load(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb convert to RGBA whatever the file holds; `channels` receives the
    // file's own count and is not used.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("image {} could not be read: {}", path, stbi_failure_reason());
        return {};
    }
    return FromStb(data, w, h);
}

Image Image::Decode(const std::uint8_t* bytes, std::size_t size) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!data) {
        Log::Error("image could not be decoded: {}", stbi_failure_reason());
        return {};
    }
    return FromStb(data, w, h);
}

bool Image::SavePng(const std::string& path) const {
    if (empty()) {
        Log::Error("an empty image cannot be written to {}", path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error("image {} could not be written", path);
        return false;
    }
    return true;
}

Image Image::Resized(int newWidth, int newHeight) const {
    Image out(newWidth, newHeight);
    // An empty source still gives a picture of the requested size, left at the constructor's
    // transparent black.
    if (empty() || out.empty()) return out;
    const float sx = static_cast<float>(width) / static_cast<float>(newWidth);
    const float sy = static_cast<float>(height) / static_cast<float>(newHeight);
    for (int y = 0; y < newHeight; ++y) {
        // Maps pixel centres, not corners, so the picture does not shift. Halving 4 rows to 2 puts
        // row 0 at 0.5 * 2 - 0.5 = 0.5, an even mix of source rows 0 and 1. When enlarging, the
        // first rows fall below 0 (2 to 4 rows gives -0.25) and the clamp holds them on the edge.
        const float fy =
            std::clamp((static_cast<float>(y) + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(height - 1));
        const int y0 = static_cast<int>(fy);
        // On the last source row there is no next one, so it is blended with itself.
        const int y1 = std::min(y0 + 1, height - 1);
        const float ty = fy - static_cast<float>(y0);
        for (int x = 0; x < newWidth; ++x) {
            const float fx =
                std::clamp((static_cast<float>(x) + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(width - 1));
            const int x0 = static_cast<int>(fx);
            const int x1 = std::min(x0 + 1, width - 1);
            const float tx = fx - static_cast<float>(x0);
            std::uint8_t* dst = out.At(x, y);
            for (int c = 0; c < 4; ++c) {
                const float top = At(x0, y0)[c] * (1.0f - tx) + At(x1, y0)[c] * tx;
                const float bottom = At(x0, y1)[c] * (1.0f - tx) + At(x1, y1)[c] * tx;
                // The weights add up to one, so the result stays within 0 to 255 and needs no
                // clamp.
                dst[c] = static_cast<std::uint8_t>(std::lround(top * (1.0f - ty) + bottom * ty));
            }
        }
    }
    return out;
}

void Image::FlipVertically() {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Stops at half the height, or each pair would be swapped back. With 5 rows, 0 and 4 swap, 1
    // and 3 swap, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = At(0, y);
        std::uint8_t* b = At(0, height - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace engine
