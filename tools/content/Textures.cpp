#include "tools/content/Textures.h"

#include "engine/render/Image.h"
#include "tools/content/Noise.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using engine::Color;
using engine::Image;

namespace content {

namespace {

constexpr float kPi = 3.14159265f;

Color Mix(const Color& a, const Color& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Fills an image from a function of (u, v), u to the right and v up, both in [0, 1).
Image Paint(int w, int h, const std::function<Color(float, float)>& shade) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            image.SetPixel(x, y, shade(u, v));
        }
    return image;
}

// The ground body: soft strata under speckled earth, tiling both ways.
Image Ground() {
    const Color deep(0.47f, 0.34f, 0.37f, 1.0f), light(0.66f, 0.5f, 0.47f, 1.0f);
    return Paint(128, 128, [&](float u, float v) {
        const float n = Fractal(u, v, 4, 4, 11u);
        const float strata = 0.5f + 0.5f * std::sin((v * 3.0f + n * 0.35f) * 2.0f * kPi);
        const float speck = Fractal(u, v, 32, 1, 12u) > 0.82f ? 0.08f : 0.0f;
        return Mix(deep, light, 0.35f * strata + 0.5f * n + speck);
    });
}

// An edge strip: blades or bumps poking above a solid band that fades into the body. v = 1
// is the strip's top edge, v = 0 its bottom.
Image Strip(const Color& tip, const Color& band, const Color& rim, float bladeHeight, int blades,
            std::uint32_t seed) {
    return Paint(128, 64, [&](float u, float v) {
        // The profile repeats across the width: `blades` rounded bumps of varying height.
        const float phase = u * static_cast<float>(blades);
        const int index = static_cast<int>(phase);
        const float local = phase - static_cast<float>(index);
        const float height = 0.55f + 0.45f * HashUnit(static_cast<std::uint32_t>(index % blades), 0u, seed);
        const float bump = std::sqrt(std::max(0.0f, 1.0f - (2.0f * local - 1.0f) * (2.0f * local - 1.0f)));
        const float top = 1.0f - bladeHeight + bladeHeight * height * bump;
        if (v > top) return Color(tip.r, tip.g, tip.b, 0.0f);
        const float inside = std::clamp((top - v) / 0.08f, 0.0f, 1.0f);
        const float n = Fractal(u, v, 8, 3, seed + 7u);
        Color c = Mix(tip, band, std::clamp((top - v) * 4.0f, 0.0f, 1.0f) * 0.8f + 0.2f * n);
        c = Mix(c, rim, std::clamp((0.35f - v) / 0.35f, 0.0f, 1.0f));
        c.a = inside * std::clamp(v / 0.2f, 0.0f, 1.0f);
        return c;
    });
}

// The rider: a round ball with soft light from the upper left, a band and two eyes so its
// rolling shows.
Image Rider() {
    const Color body(0.98f, 0.52f, 0.45f, 1.0f), shade(0.72f, 0.27f, 0.33f, 1.0f),
        band(1.0f, 0.86f, 0.55f, 1.0f);
    return Paint(128, 128, [&](float u, float v) {
        const float x = u * 2.0f - 1.0f, y = v * 2.0f - 1.0f;
        const float r = std::sqrt(x * x + y * y);
        const float edge = std::clamp((0.96f - r) / 0.03f, 0.0f, 1.0f);
        if (edge <= 0.0f) return Color(0.0f);
        const float light = std::clamp(0.75f - 0.45f * (x * 0.6f - y * 0.8f) - 0.35f * r * r, 0.0f, 1.0f);
        Color c = Mix(shade, body, light);
        if (std::abs(y + 0.05f - 0.25f * x) < 0.12f) c = Mix(c, band, 0.85f);
        for (float ex : {-0.3f, 0.3f}) {
            const float d = std::hypot(x - ex, y - 0.38f);
            if (d < 0.13f) c = Color(0.17f, 0.13f, 0.2f, 1.0f);
            if (std::hypot(x - ex - 0.04f, y - 0.42f) < 0.04f) c = Color(1.0f);
        }
        const float rimLight = std::clamp((r - 0.82f) / 0.12f, 0.0f, 1.0f) * std::clamp(-x - y, 0.0f, 1.0f);
        c = Mix(c, Color(1.0f, 0.9f, 0.85f, 1.0f), 0.4f * rimLight);
        c.a = edge;
        return c;
    });
}

Image SoftDisc(int w, int h, float falloff) {
    return Paint(w, h, [&](float u, float v) {
        const float x = u * 2.0f - 1.0f, y = v * 2.0f - 1.0f;
        const float a = std::pow(std::clamp(1.0f - std::sqrt(x * x + y * y), 0.0f, 1.0f), falloff);
        return Color(1.0f, 1.0f, 1.0f, a);
    });
}

// An interface plate for nine-slicing: a white rounded rectangle with a soft rim a little
// darker at the bottom, so tinted buttons read as raised. Corners of `radius` pixels.
Image Plate(int size, float radius) {
    return Paint(size, size, [&](float u, float v) {
        const float px = u * static_cast<float>(size), py = v * static_cast<float>(size);
        const float half = static_cast<float>(size) * 0.5f;
        // Distance outside the rounded rectangle (negative inside).
        const float qx = std::max(std::abs(px - half) - (half - radius), 0.0f);
        const float qy = std::max(std::abs(py - half) - (half - radius), 0.0f);
        const float outside = std::sqrt(qx * qx + qy * qy) - radius;
        const float a = std::clamp(0.5f - outside, 0.0f, 1.0f);
        const float rim = std::clamp(-outside / 3.0f, 0.0f, 1.0f);
        const float shade = (0.82f + 0.18f * rim) * (0.9f + 0.1f * v);
        return Color(shade, shade, shade, a);
    });
}

// A range of hills as a white silhouette that tiles sideways; sprites tint it per layer.
Image Hills(std::uint32_t seed) {
    return Paint(512, 128, [&](float u, float v) {
        float height = 0.45f;
        for (int k = 1; k <= 4; ++k) {
            const float amplitude = 0.22f / static_cast<float>(k);
            const float offset = HashUnit(static_cast<std::uint32_t>(k), 0u, seed) * 2.0f * kPi;
            height += amplitude * std::sin(u * 2.0f * kPi * static_cast<float>(k + 1) + offset);
        }
        // Opaque down to the feet, whose shade (0.85) a plain base below the range continues:
        // the range has no lower edge, and the far distance shows wherever the ground leaves
        // a gap.
        const float a = std::clamp((height - v) * 128.0f * 0.5f, 0.0f, 1.0f);
        // The clear rows at the very top carry the feet's shade: filtering across the wrap at
        // the bottom edge then blends the feet with their own colour, not a light fringe.
        const float haze = v > 0.95f ? 0.85f : 0.85f + 0.15f * std::clamp(v / height, 0.0f, 1.0f);
        return Color(haze, haze, haze, a);
    });
}

Image Cloud() {
    return Paint(128, 64, [&](float u, float v) {
        float a = 0.0f;
        const float blobs[5][3] = {{0.28f, 0.38f, 0.36f},
                                   {0.5f, 0.55f, 0.45f},
                                   {0.72f, 0.4f, 0.34f},
                                   {0.45f, 0.3f, 0.32f},
                                   {0.62f, 0.3f, 0.3f}};
        for (auto& b : blobs) {
            const float d = std::hypot((u - b[0]) * 2.0f, v - b[1]) / b[2];
            a = std::max(a, std::clamp(1.0f - d, 0.0f, 1.0f));
        }
        return Color(1.0f, 1.0f, 1.0f, std::clamp(a * 2.5f, 0.0f, 1.0f) * 0.9f);
    });
}

Image Flare() {
    return Paint(64, 64, [&](float u, float v) {
        const float x = u * 2.0f - 1.0f, y = v * 2.0f - 1.0f;
        const float streak = std::exp(-y * y * 40.0f) * std::clamp(1.0f - std::abs(x), 0.0f, 1.0f);
        const float glow = std::pow(std::clamp(1.0f - std::hypot(x, y), 0.0f, 1.0f), 3.0f);
        return Color(1.0f, 1.0f, 1.0f, std::clamp(streak + glow, 0.0f, 1.0f));
    });
}

// Falling snow for the weather overlay: soft flakes of a few sizes, tiling both ways.
Image Snowfall() {
    Image image(256, 256, 0xffffff00u);
    // Flakes big enough to read as snow when the view zooms out on a high jump.
    for (std::uint32_t k = 0; k < 90; ++k) {
        const float cx = HashUnit(k, 1u, 51u) * 256.0f, cy = HashUnit(k, 2u, 51u) * 256.0f;
        const float radius = 2.5f + 6.0f * HashUnit(k, 3u, 51u) * HashUnit(k, 4u, 51u);
        const float strength = 0.6f + 0.4f * HashUnit(k, 5u, 51u);
        for (int dy = -9; dy <= 9; ++dy)
            for (int dx = -9; dx <= 9; ++dx) {
                const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy)) / radius;
                if (d >= 1.0f) continue;
                const int x = (static_cast<int>(cx) + dx + 256) % 256,
                          y = (static_cast<int>(cy) + dy + 256) % 256;
                std::uint8_t* p = image.At(x, y);
                const float a = strength * (1.0f - d * d);
                p[3] = static_cast<std::uint8_t>(std::max<float>(p[3], a * 255.0f));
            }
    }
    return image;
}

// A pickup: a faceted gem (a rounded diamond) lit from the upper left, with a dark rim and a
// bright glint, so it reads against both sky and ground.
Image PickupGem() {
    const Color lit(1.0f, 0.93f, 0.55f, 1.0f), shade(0.95f, 0.55f, 0.2f, 1.0f),
        rim(0.55f, 0.25f, 0.12f, 1.0f);
    return Paint(64, 64, [&](float u, float v) {
        const float x = u * 2.0f - 1.0f, y = v * 2.0f - 1.0f;
        // Diamond distance with slightly rounded corners: 1 on the outline.
        const float d =
            std::pow(std::pow(std::abs(x), 1.4f) + std::pow(std::abs(y), 1.4f), 1.0f / 1.4f) / 0.92f;
        if (d >= 1.0f) return Color(1.0f, 1.0f, 1.0f, 0.0f);
        // Four facets: the ones facing the light are brighter.
        const float facet = (x < 0.0f ? 0.35f : 0.0f) + (y > 0.0f ? 0.45f : 0.0f);
        Color c = Mix(shade, lit, facet + 0.3f * (1.0f - d));
        c = Mix(c, rim, std::clamp((d - 0.82f) / 0.18f, 0.0f, 1.0f));
        const float glint = std::exp(-((x + 0.3f) * (x + 0.3f) + (y - 0.35f) * (y - 0.35f)) * 40.0f);
        c = Mix(c, Color(1.0f, 1.0f, 1.0f, 1.0f), glint);
        // A soft edge of about one pixel.
        c.a = std::clamp((1.0f - d) * 32.0f, 0.0f, 1.0f);
        return c;
    });
}

// --- The world's decoration: sprites standing on the ground, their pivot at the bottom. ---

// Coverage of a shape from a signed distance (negative inside), about one pixel soft.
float Cover(float distance, float pixel) {
    return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

Color Over(const Color& under, const Color& over) {
    const float a = over.a + under.a * (1.0f - over.a);
    if (a <= 0.0f) return Color(0.0f);
    const glm::vec3 rgb = (glm::vec3(over) * over.a + glm::vec3(under) * under.a * (1.0f - over.a)) / a;
    return Color(rgb, a);
}

// A trunk from the bottom centre up to `top` (in v), `width` wide (in u).
Color Trunk(float u, float v, float top, float width, const Color& bark) {
    const float d = std::max(std::abs(u - 0.5f) - width * 0.5f, v - top);
    Color c = bark * (0.85f + 0.15f * (u > 0.5f ? 0.0f : 1.0f));
    c.a = Cover(d, 0.01f);
    return c;
}

// A conifer: stacked triangular tiers, optionally with snow on each tier's upper side.
Image Pine(const Color& needles, const Color& dark, bool snowy, int tiers, std::uint32_t seed) {
    return Paint(64, 128, [&](float u, float v) {
        Color c = Trunk(u, v, 0.2f, 0.1f, Color(0.42f, 0.29f, 0.24f, 1.0f));
        for (int k = 0; k < tiers; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(tiers);
            const float base = 0.12f + 0.72f * t, top = base + 0.34f - 0.1f * t;
            const float halfWidth = (0.48f - 0.3f * t) * (1.0f + 0.08f * (HashUnit(k, 0u, seed) - 0.5f));
            const float along = (v - base) / (top - base);
            if (along < 0.0f || along > 1.0f) continue;
            const float edge = halfWidth * (1.0f - along);
            const float d = std::abs(u - 0.5f) - edge;
            if (d > 0.02f) continue;
            const float shade = 0.5f + 0.5f * std::clamp((0.5f - u) / 0.5f + along * 0.5f, 0.0f, 1.0f);
            Color tier = Mix(dark, needles, shade + 0.15f * Fractal(u, v, 8, 2, seed + k));
            if (snowy && along > 0.45f + 0.15f * std::sin(u * 40.0f + static_cast<float>(k)))
                tier = Mix(tier, Color(0.96f, 0.98f, 1.0f, 1.0f), 0.9f);
            tier.a = Cover(d, 0.015f);
            c = Over(c, tier);
        }
        return c;
    });
}

// A broadleaf tree: a trunk under a canopy of overlapping round clumps.
Image Broadleaf(const Color& leaves, const Color& dark, std::uint32_t seed) {
    return Paint(96, 128, [&](float u, float v) {
        Color c = Trunk(u, v, 0.45f, 0.09f, Color(0.45f, 0.31f, 0.27f, 1.0f));
        for (std::uint32_t k = 0; k < 7; ++k) {
            const float cx = 0.25f + 0.5f * HashUnit(k, 1u, seed), cy = 0.5f + 0.3f * HashUnit(k, 2u, seed);
            const float r = 0.16f + 0.09f * HashUnit(k, 3u, seed);
            const float d = std::hypot((u - cx) * 0.75f, v - cy) - r;
            if (d > 0.02f) continue;
            const float light = std::clamp(0.55f + ((cx - u) * 0.8f + (v - cy)) * 2.0f, 0.0f, 1.0f);
            Color clump = Mix(dark, leaves, light * 0.8f + 0.2f * Fractal(u, v, 10, 2, seed + k));
            clump.a = Cover(d, 0.012f);
            c = Over(c, clump);
        }
        return c;
    });
}

// A rounded boulder, lit from the upper left, flat at the bottom.
Image Rock(const Color& stone, float squash, std::uint32_t seed) {
    return Paint(64, 48, [&](float u, float v) {
        const float x = (u - 0.5f) * 2.0f, y = v * 2.0f / squash - 0.15f;
        const float wobble = 0.08f * std::sin(std::atan2(y, x) * 5.0f + static_cast<float>(seed));
        const float d = std::hypot(x, y * 1.1f) - (0.92f + wobble);
        if (v < 0.02f || d > 0.05f) return Color(0.0f);
        const float light = std::clamp(0.6f - 0.4f * x + 0.3f * y, 0.0f, 1.0f);
        Color c = Mix(stone * 0.6f, stone, light) * (0.9f + 0.2f * Fractal(u, v, 8, 3, seed));
        c.a = Cover(d, 0.05f);
        return c;
    });
}

// A tuft of blades fanning up from the bottom centre.
Image Tuft(const Color& tip, const Color& root, int blades, std::uint32_t seed) {
    return Paint(64, 48, [&](float u, float v) {
        Color c(0.0f);
        for (int k = 0; k < blades; ++k) {
            const float lean = (HashUnit(k, 1u, seed) - 0.5f) * 0.8f;
            const float height = 0.55f + 0.45f * HashUnit(k, 2u, seed);
            const float x = 0.5f + (HashUnit(k, 3u, seed) - 0.5f) * 0.3f + lean * v * v;
            const float halfWidth = 0.035f * (1.0f - v / height);
            if (v > height) continue;
            const float d = std::abs(u - x) - halfWidth;
            Color blade = Mix(root, tip, v / height);
            blade.a = Cover(d, 0.012f);
            c = Over(c, blade);
        }
        return c;
    });
}

// A flower: a thin stem with leaves and a round head of petals around a centre.
Image Flower(const Color& petals, std::uint32_t seed) {
    return Paint(32, 64, [&](float u, float v) {
        const float sway = 0.06f * std::sin(v * 3.0f + static_cast<float>(seed));
        Color c(0.35f, 0.6f, 0.33f,
                Cover(std::abs(u - 0.5f - sway * v) - 0.03f, 0.02f) * (v < 0.72f ? 1.0f : 0.0f));
        const float leaf = std::hypot((u - 0.62f) * 1.2f, (v - 0.3f) * 2.5f) - 0.12f;
        c = Over(c, Color(0.4f, 0.68f, 0.36f, Cover(leaf, 0.03f)));
        const float hx = (u - 0.5f - sway * 0.8f) * 2.0f, hy = (v - 0.8f) * 4.0f;
        const float angle = std::atan2(hy, hx), r = std::hypot(hx, hy);
        const float petal = r - (0.45f + 0.2f * std::cos(angle * 5.0f));
        c = Over(c, Color(glm::vec3(petals) * (0.85f + 0.15f * hy), Cover(petal, 0.08f)));
        c = Over(c, Color(1.0f, 0.85f, 0.35f, Cover(r - 0.18f, 0.08f)));
        return c;
    });
}

// --- Scenery the rider meets: what coats it, a pinwheel that turns, far silhouettes. -------

// A low mound lying on the ground (pivot at the bottom): fallen leaves or a snow drift. Its
// top is a soft lumpy curve; `speckle` scatters colours of `flecks` over it.
Image Mound(const Color& body, const Color& shade, const Color& flecks, float speckle, std::uint32_t seed) {
    return Paint(128, 48, [&](float u, float v) {
        const float x = u * 2.0f - 1.0f;
        float top = 0.78f * std::sqrt(std::max(0.0f, 1.0f - x * x));
        top += 0.08f * (Fractal(u, 0.5f, 6, 2, seed) - 0.5f);
        const float d = v - top;
        if (d > 0.04f) return Color(0.0f);
        Color c = Mix(shade, body, std::clamp(0.55f + 0.6f * v - 0.25f * x, 0.0f, 1.0f));
        if (Fractal(u, v, 24, 1, seed + 3u) > 1.0f - speckle)
            c = Mix(c, flecks, 0.7f + 0.3f * HashUnit(static_cast<std::uint32_t>(u * 64.0f), 1u, seed));
        c.a = Cover(d, 0.04f) * std::clamp(v / 0.04f + 0.6f, 0.0f, 1.0f);
        return c;
    });
}

// A white leaf for particles (tinted per particle): a pointed oval with a darker vein.
Image Leaf() {
    return Paint(32, 32, [&](float u, float v) {
        const float x = (u - 0.5f) * 2.0f, y = (v - 0.5f) * 2.0f;
        const float d = std::hypot(x * 1.9f, y) - (0.95f - 0.35f * std::abs(y));
        if (d > 0.1f) return Color(0.0f);
        const float vein = std::abs(x) < 0.07f ? 0.8f : 1.0f;
        return Color(vein, vein, vein, Cover(d, 0.08f));
    });
}

// A pinwheel's head: four curled blades in bright colours around a pin, seen from the front.
Image Pinwheel() {
    const Color blades[4] = {Color(1.0f, 0.45f, 0.45f, 1.0f), Color(1.0f, 0.85f, 0.35f, 1.0f),
                             Color(0.45f, 0.75f, 1.0f, 1.0f), Color(0.55f, 0.9f, 0.5f, 1.0f)};
    return Paint(64, 64, [&](float u, float v) {
        const float x = u * 2.0f - 1.0f, y = v * 2.0f - 1.0f;
        const float r = std::hypot(x, y);
        if (r < 0.1f) return Color(0.95f, 0.95f, 0.9f, 1.0f);
        const float a = std::atan2(y, x) + kPi;  // 0..2π
        const int k = static_cast<int>(a / (0.5f * kPi)) % 4;
        const float local = a / (0.5f * kPi) - static_cast<float>(static_cast<int>(a / (0.5f * kPi)));
        // Each blade is widest near the pin and curls back toward its tip.
        const float reach = 0.95f * (1.0f - local * local * 0.55f);
        if (r > reach || local > 0.82f) return Color(0.0f);
        Color c = blades[k] * (0.75f + 0.25f * local);
        c.a = Cover(r - reach, 0.03f) * Cover(local - 0.82f, 0.03f);
        return c;
    });
}

Color Haze(const Color& c, float amount) {
    return Mix(c, Color(0.78f, 0.84f, 0.95f, 1.0f), amount);
}
}  // namespace

// --- The rider's frames: the ball uncurling into a small walker or a soaring star. ---

// Distance from p to the segment a..b.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// One frame of the rider, in the ball's colours and at its size (the ball is the 128-pixel
// rider picture). `unfold` 0 is the curled ball, 1 a figure standing on its feet at the bottom
// edge; `stride` (radians) swings its legs; `soar` 0..1 raises its arms and draws its legs
// together for a flight straight up.
Image RiderFigure(float unfold, float stride, float soar) {
    const Color body(0.98f, 0.52f, 0.45f, 1.0f), shade(0.72f, 0.27f, 0.33f, 1.0f),
        band(1.0f, 0.86f, 0.55f, 1.0f), limb(0.5f, 0.2f, 0.3f, 1.0f);
    const float radius = 0.96f + (0.6f - 0.96f) * unfold;
    const glm::vec2 centre(0.0f, 0.3f * unfold);
    const float legLength = 0.62f * unfold;
    const float swing = 0.32f * std::sin(stride) * (1.0f - soar);
    const glm::vec2 hipL(-0.2f * (1.0f - 0.6f * soar), centre.y - radius * 0.7f);
    const glm::vec2 hipR(0.2f * (1.0f - 0.6f * soar), centre.y - radius * 0.7f);
    const glm::vec2 footL =
        hipL + glm::vec2(swing - 0.05f * soar, -legLength + 0.08f * std::max(std::sin(stride), 0.0f));
    const glm::vec2 footR =
        hipR + glm::vec2(-swing + 0.05f * soar, -legLength + 0.08f * std::max(-std::sin(stride), 0.0f));
    const glm::vec2 shoulderL(-radius * 0.8f, centre.y + radius * 0.2f),
        shoulderR(radius * 0.8f, centre.y + radius * 0.2f);
    const float armLength = 0.45f * soar * unfold;
    const glm::vec2 handL = shoulderL + glm::vec2(-0.5f, 0.85f) * armLength;
    const glm::vec2 handR = shoulderR + glm::vec2(0.5f, 0.85f) * armLength;
    const float pixel = 2.0f / 128.0f;
    return Paint(128, 128, [&](float u, float v) {
        const glm::vec2 p(u * 2.0f - 1.0f, v * 2.0f - 1.0f);
        Color c(0.0f);
        // Limbs behind the body.
        if (legLength > 0.0f) {
            const float legs =
                std::min(SegmentDistance(p, hipL, footL), SegmentDistance(p, hipR, footR)) - 0.09f;
            Color leg = limb;
            leg.a = Cover(legs, pixel);
            c = Over(c, leg);
        }
        if (armLength > 0.0f) {
            const float arms =
                std::min(SegmentDistance(p, shoulderL, handL), SegmentDistance(p, shoulderR, handR)) - 0.075f;
            Color arm = limb;
            arm.a = Cover(arms, pixel);
            c = Over(c, arm);
        }
        const glm::vec2 q = (p - centre) / radius;
        const float r = glm::length(q);
        Color ball(0.0f);
        const float light = std::clamp(0.75f - 0.45f * (q.x * 0.6f - q.y * 0.8f) - 0.35f * r * r, 0.0f, 1.0f);
        ball = Mix(shade, body, light);
        if (std::abs(q.y + 0.05f - 0.25f * q.x) < 0.12f) ball = Mix(ball, band, 0.85f);
        // The eyes look ahead (right) once it stands.
        for (float ex : {-0.3f, 0.3f}) {
            const glm::vec2 eye(ex + 0.2f * unfold, 0.38f);
            if (glm::length(q - eye) < 0.15f) ball = Color(0.17f, 0.13f, 0.2f, 1.0f);
            if (glm::length(q - eye - glm::vec2(0.05f, 0.04f)) < 0.05f) ball = Color(1.0f);
        }
        ball.a = Cover((r - 1.0f) * radius, pixel);
        return Over(c, ball);
    });
}

// A ring of air seen edge on: a thin, soft ellipse standing upright (its long axis along v).
Image AirRing() {
    return Paint(128, 128, [&](float u, float v) {
        const float x = (u * 2.0f - 1.0f) / 0.32f, y = (v * 2.0f - 1.0f) / 0.94f;
        const float r = std::sqrt(x * x + y * y);
        const float ring = std::exp(-(r - 0.82f) * (r - 0.82f) * 45.0f);
        // Brighter on the leading side, as if lit by the speed.
        const float lead = 0.6f + 0.4f * std::clamp(x, -1.0f, 1.0f);
        return Color(1.0f, 1.0f, 1.0f, std::clamp(ring * lead, 0.0f, 1.0f));
    });
}

// A spark's streak along u, hot at its head (the right end).
Image SparkStreak() {
    return Paint(64, 16, [&](float u, float v) {
        const float y = v * 2.0f - 1.0f;
        const float across = std::exp(-y * y * 6.0f);
        const float along =
            std::pow(std::clamp(u, 0.0f, 1.0f), 1.5f) * std::clamp((1.0f - u) * 12.0f, 0.0f, 1.0f);
        return Color(1.0f, 1.0f, 1.0f, std::clamp(across * along * 1.4f, 0.0f, 1.0f));
    });
}

// A puff of dust: a soft, lumpy cloud.
Image DustPuff() {
    return Paint(64, 64, [&](float u, float v) {
        const float x = u * 2.0f - 1.0f, y = v * 2.0f - 1.0f;
        const float angle = std::atan2(y, x);
        const float edge = 0.82f + 0.1f * std::sin(angle * 5.0f) + 0.05f * std::sin(angle * 9.0f + 1.3f);
        const float a = std::pow(std::clamp(1.0f - std::sqrt(x * x + y * y) / edge, 0.0f, 1.0f), 0.8f);
        return Color(1.0f, 1.0f, 1.0f, a);
    });
}

bool WriteTextures(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    struct Output {
        const char* name;
        Image image;
    };
    const Output outputs[] = {
        {"ground", Ground()},
        {"edge_grass", Strip(Color(0.78f, 0.93f, 0.55f, 1), Color(0.45f, 0.72f, 0.43f, 1),
                             Color(0.36f, 0.45f, 0.35f, 1), 0.45f, 9, 21u)},
        {"edge_snow",
         Strip(Color(1, 1, 1, 1), Color(0.9f, 0.94f, 1.0f, 1), Color(0.72f, 0.78f, 0.9f, 1), 0.25f, 5, 31u)},
        {"rider", Rider()},
        {"shadow", SoftDisc(64, 16, 0.7f)},
        {"spark", SoftDisc(32, 32, 2.0f)},
        {"pickup", PickupGem()},
        {"hills", Hills(41u)},
        {"cloud", Cloud()},
        {"flare", Flare()},
        {"snowfall", Snowfall()},
        // The ground overlays of the biomes: snow, fallen leaves and forest floor.
        {"edge_snowfield",
         Strip(Color(1, 1, 1, 1), Color(0.92f, 0.95f, 1.0f, 1), Color(0.78f, 0.84f, 0.94f, 1), 0.3f, 6, 61u)},
        {"edge_autumn", Strip(Color(0.98f, 0.66f, 0.3f, 1), Color(0.86f, 0.42f, 0.25f, 1),
                              Color(0.55f, 0.33f, 0.27f, 1), 0.35f, 14, 62u)},
        {"edge_forest", Strip(Color(0.36f, 0.6f, 0.42f, 1), Color(0.22f, 0.42f, 0.34f, 1),
                              Color(0.3f, 0.27f, 0.26f, 1), 0.5f, 11, 63u)},
        {"pine_green", Pine(Color(0.3f, 0.62f, 0.45f, 1), Color(0.14f, 0.36f, 0.3f, 1), false, 4, 71u)},
        {"pine_tall", Pine(Color(0.36f, 0.66f, 0.48f, 1), Color(0.17f, 0.4f, 0.33f, 1), false, 5, 72u)},
        {"pine_snowy", Pine(Color(0.32f, 0.58f, 0.5f, 1), Color(0.16f, 0.34f, 0.34f, 1), true, 4, 73u)},
        {"pine_snowy_tall", Pine(Color(0.34f, 0.6f, 0.52f, 1), Color(0.18f, 0.36f, 0.36f, 1), true, 5, 74u)},
        {"tree_green", Broadleaf(Color(0.55f, 0.82f, 0.45f, 1), Color(0.27f, 0.55f, 0.34f, 1), 81u)},
        {"tree_green_round", Broadleaf(Color(0.62f, 0.86f, 0.5f, 1), Color(0.3f, 0.58f, 0.36f, 1), 82u)},
        {"tree_orange", Broadleaf(Color(1.0f, 0.72f, 0.32f, 1), Color(0.82f, 0.4f, 0.22f, 1), 83u)},
        {"tree_red", Broadleaf(Color(0.96f, 0.45f, 0.35f, 1), Color(0.66f, 0.22f, 0.24f, 1), 84u)},
        {"rock_grey", Rock(Color(0.72f, 0.72f, 0.78f, 1), 0.9f, 91u)},
        {"rock_flat", Rock(Color(0.66f, 0.62f, 0.64f, 1), 0.6f, 92u)},
        {"rock_warm", Rock(Color(0.78f, 0.66f, 0.58f, 1), 0.8f, 93u)},
        {"grass_green", Tuft(Color(0.7f, 0.92f, 0.5f, 1), Color(0.3f, 0.58f, 0.34f, 1), 9, 101u)},
        {"grass_dry", Tuft(Color(0.95f, 0.82f, 0.5f, 1), Color(0.62f, 0.5f, 0.32f, 1), 8, 102u)},
        {"grass_frost", Tuft(Color(0.94f, 0.97f, 1.0f, 1), Color(0.55f, 0.66f, 0.7f, 1), 7, 103u)},
        {"flower_pink", Flower(Color(1.0f, 0.6f, 0.75f, 1), 111u)},
        {"flower_yellow", Flower(Color(1.0f, 0.9f, 0.4f, 1), 112u)},
        {"flower_blue", Flower(Color(0.55f, 0.7f, 1.0f, 1), 113u)},
        // Scenery the rider meets: the coats' piles and their particles, the pinwheel, and the
        // hazy far versions of the trees that stand on the far ground.
        {"leafpile", Mound(Color(0.93f, 0.55f, 0.24f, 1), Color(0.66f, 0.3f, 0.22f, 1),
                           Color(1.0f, 0.82f, 0.35f, 1), 0.35f, 121u)},
        {"snowdrift", Mound(Color(0.98f, 0.99f, 1.0f, 1), Color(0.74f, 0.8f, 0.93f, 1),
                            Color(0.86f, 0.92f, 1.0f, 1), 0.15f, 122u)},
        {"leaf", Leaf()},
        {"pinwheel", Pinwheel()},
        {"tree_far", Broadleaf(Haze(Color(0.55f, 0.82f, 0.45f, 1), 0.5f),
                               Haze(Color(0.27f, 0.55f, 0.34f, 1), 0.5f), 85u)},
        {"tree_autumn_far",
         Broadleaf(Haze(Color(1.0f, 0.72f, 0.32f, 1), 0.5f), Haze(Color(0.82f, 0.4f, 0.22f, 1), 0.5f), 86u)},
        {"pine_far", Pine(Haze(Color(0.3f, 0.62f, 0.45f, 1), 0.5f), Haze(Color(0.14f, 0.36f, 0.3f, 1), 0.5f),
                          false, 4, 75u)},
        {"pine_snowy_far", Pine(Haze(Color(0.32f, 0.58f, 0.5f, 1), 0.5f),
                                Haze(Color(0.16f, 0.34f, 0.34f, 1), 0.5f), true, 4, 76u)},
        // Plain white, tinted where it is drawn: the scene change's curtain and bars.
        {"white", Image(8, 8, 0xffffffffu)},
        {"ui_plate", Plate(48, 14.0f)},
        // The rider's frames and effects.
        {"rider_walk_0", RiderFigure(1.0f, 0.0f, 0.0f)},
        {"rider_walk_1", RiderFigure(1.0f, 1.0472f, 0.0f)},
        {"rider_walk_2", RiderFigure(1.0f, 2.0944f, 0.0f)},
        {"rider_walk_3", RiderFigure(1.0f, 3.1416f, 0.0f)},
        {"rider_walk_4", RiderFigure(1.0f, 4.1888f, 0.0f)},
        {"rider_walk_5", RiderFigure(1.0f, 5.236f, 0.0f)},
        {"rider_unfold_1", RiderFigure(0.25f, 0.0f, 0.0f)},
        {"rider_unfold_2", RiderFigure(0.5f, 0.0f, 0.0f)},
        {"rider_unfold_3", RiderFigure(0.75f, 0.0f, 0.0f)},
        {"rider_soar_1", RiderFigure(0.35f, 0.0f, 0.35f)},
        {"rider_soar_2", RiderFigure(0.7f, 0.0f, 0.7f)},
        {"rider_soar", RiderFigure(1.0f, 0.0f, 1.0f)},
        {"air_ring", AirRing()},
        {"spark_streak", SparkStreak()},
        {"dust", DustPuff()},
    };
    bool ok = true;
    for (const auto& out : outputs)
        ok = out.image.SavePng((folder / (std::string(out.name) + ".png")).string()) && ok;
    return ok;
}

}  // namespace content
