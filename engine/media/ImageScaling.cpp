/*
 * Resizes RGBA pictures with bilinear filtering and converts YUYV camera frames to RGBA, using
 * integer arithmetic for the pixels. Scaling first works out, for each target column and row,
 * which two source positions to blend and how strongly. It then blends across into row buffers and
 * down into the target, both through the same four-channel mix.
 */
#include "engine/media/ImageScaling.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace {

/// Source index pair and weight (0..256 toward the second) for each target position.
struct Tap {
    int first;
    int second;
    std::uint64_t weight;
};

// Target pixel centres are mapped back to source positions. Going from 4 to 2 pixels, target 0
// lands at 0.5 * 2 - 0.5 = 0.5, which blends sources 0 and 1 with weight 128. At the edges the
// clamp and the min keep both indices inside the source.
void MakeTaps(int sourceSize, int targetSize, std::vector<Tap>& taps) {
    taps.resize(static_cast<std::size_t>(targetSize));
    const double step = static_cast<double>(sourceSize) / targetSize;
    for (int i = 0; i < targetSize; ++i) {
        const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(sourceSize - 1));
        const int first = static_cast<int>(at);
        taps[i] = {first, std::min(first + 1, sourceSize - 1),
                   static_cast<std::uint64_t>((at - first) * 256.0 + 0.5)};
    }
}

// A pixel spread over a 64-bit word, one channel per 16 bits (R, B, G, A from the low end), so
// one multiply weighs all four channels and no channel can carry into the next.
constexpr std::uint64_t kChannels = 0x00FF00FF00FF00FFull;
// Half of 256 in each channel, so that the shift in Mix rounds to nearest instead of down.
constexpr std::uint64_t kHalf = 0x0080008000800080ull;

// The memcpy allows any alignment of `pixel`. The shifted copy brings G to bit 32 and A to bit 48,
// and the mask removes the duplicates.
std::uint64_t Spread(const std::uint8_t* pixel) {
    std::uint32_t p;
    std::memcpy(&p, pixel, 4);
    const std::uint64_t wide = p;
    return (wide | (wide << 24)) & kChannels;
}

// `weight` must be within 0..256. The two weights then sum to 256 and a channel reaches at most
// 255 * 256 + 128 = 65408, which still fits its 16 bits.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b, std::uint64_t weight) {
    return ((a * (256 - weight) + b * weight + kHalf) >> 8) & kChannels;
}

void ScaleRow(const std::uint8_t* __restrict row, const Tap* __restrict columns, std::size_t count,
              std::uint64_t* __restrict out) {
    for (std::size_t i = 0; i < count; ++i)
        out[i] =
            Mix(Spread(row + columns[i].first * 4), Spread(row + columns[i].second * 4), columns[i].weight);
}

// Undoes Spread: the shift by 24 moves G and A back between R and B, and the cast drops the upper
// half.
void MixRows(const std::uint64_t* __restrict top, const std::uint64_t* __restrict bottom,
             std::uint64_t weight, std::size_t count, std::uint8_t* __restrict out) {
    for (std::size_t i = 0; i < count; ++i, out += 4) {
        const std::uint64_t v = Mix(top[i], bottom[i], weight);
        const auto p = static_cast<std::uint32_t>(v | (v >> 24));
        std::memcpy(out, &p, 4);
    }
}

std::uint8_t Clamp255(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

}  // namespace

// `source` and `target` must be different images, because the target is resized before the source
// is read.
void ScaleImageInto(const Image& source, int width, int height, Image& target) {
    if (source.empty() || width <= 0 || height <= 0) {
        target.width = target.height = 0;
        target.pixels.clear();
        return;
    }
    target.width = width;
    target.height = height;
    target.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    if (source.width == width && source.height == height) {
        std::memcpy(target.pixels.data(), source.pixels.data(), target.pixels.size());
        return;
    }
    // Separable: each source row that is needed is scaled across once into one of two row
    // buffers (rows are visited in order), then each target row blends the two rows it sits
    // between.
    thread_local std::vector<Tap> columns, rows;
    // Kept per thread so repeated calls reuse the memory. Contents left from an earlier call are
    // not used, since `held` starts at -1.
    thread_local std::vector<std::uint64_t> buffers[2];
    MakeTaps(source.width, width, columns);
    MakeTaps(source.height, height, rows);
    const std::size_t rowBytes = static_cast<std::size_t>(source.width) * 4;
    const auto count = static_cast<std::size_t>(width);
    int held[2] = {-1, -1};
    const auto scaledRow = [&](int y) -> const std::uint64_t* {
        for (int k = 0; k < 2; ++k)
            if (held[k] == y) return buffers[k].data();
        // Row numbers only rise, so the lower one is finished with. With rows 3 and 4 held, the
        // pair (4, 5) finds 4 and replaces 3, so fetching `bottom` cannot overwrite `top`.
        const int k = held[0] < held[1] ? 0 : 1;  // the older of the two rows
        buffers[k].resize(count);
        ScaleRow(source.pixels.data() + y * rowBytes, columns.data(), count, buffers[k].data());
        held[k] = y;
        return buffers[k].data();
    };
    std::uint8_t* out = target.pixels.data();
    for (const Tap& row : rows) {
        const std::uint64_t* top = scaledRow(row.first);
        const std::uint64_t* bottom = scaledRow(row.second);
        MixRows(top, bottom, row.weight, count, out);
        out += count * 4;
    }
}

bool YuyvToRgba(const std::uint8_t* data, std::size_t size, int width, int height, int stride,
                Image& target) {
    if (width <= 0 || height <= 0 || width % 2 != 0 || stride < width * 2) return false;
    // The last row may come without its padding: a 4x2 frame with stride 16 needs 16 + 8 = 24
    // bytes.
    if (size < static_cast<std::size_t>(stride) * (height - 1) + static_cast<std::size_t>(width) * 2)
        return false;
    target.width = width;
    target.height = height;
    target.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint8_t* out = target.pixels.data();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; x += 2, in += 4) {
            // Four bytes hold two pixels as Y0 U Y1 V, so both pixels share one colour pair. This
            // is why the width must be even.
            const int u = in[1] - 128, v = in[3] - 128;
            const int r = 409 * v, g = -100 * u - 208 * v, b = 516 * u;
            for (int k = 0; k < 2; ++k) {
                // The factors are scaled by 256 and the 128 rounds the later shift. Luma 16 gives
                // 0 and luma 235 gives (298 * 219 + 128) >> 8 = 255.
                const int luma = 298 * (in[k * 2] - 16) + 128;
                *out++ = Clamp255((luma + r) >> 8);
                *out++ = Clamp255((luma + g) >> 8);
                *out++ = Clamp255((luma + b) >> 8);
                *out++ = 255;
            }
        }
    }
    return true;
}

}  // namespace engine
