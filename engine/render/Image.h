#pragma once
// A CPU picture: RGBA, 8 bits a channel, rows from the top. What textures hold, what
// screenshots and read-backs give, and what the content tool writes.

#include "engine/math/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    Image() = default;
    Image(int w, int h, std::uint32_t rgba = 0);

    bool empty() const { return width <= 0 || height <= 0; }
    /// Row y counted from the top.
    std::uint8_t* At(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);

    /// Reads PNG, JPEG, TGA, BMP; an empty image and a logged error when the file is missing
    /// or broken.
    static Image Load(const std::string& path);
    /// Decodes an image held in memory (same formats as Load).
    static Image Decode(const std::uint8_t* data, std::size_t size);
    bool SavePng(const std::string& path) const;

    /// Bilinear resampling to another size.
    Image Resized(int newWidth, int newHeight) const;
    /// Rows in the opposite order (GL reads bottom row first).
    void FlipVertically();
};

}  // namespace engine
