#include "tools/content/ChallengeArt.h"

#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using engine::Color;
using engine::Image;

namespace content {

namespace {

constexpr int kSize = 64;

// A shape as a signed distance (negative inside) in icon units: x and y in -1..1, y up.
using Shape = std::function<float(float, float)>;

float Box(float x, float y, float halfW, float halfH) {
    const float dx = std::abs(x) - halfW, dy = std::abs(y) - halfH;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
}

float Segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    const float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
    const float t = std::clamp((px * vx + py * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(px - vx * t, py - vy * t) - halfWidth;
}

float Ring(float x, float y, float radius, float halfWidth) {
    return std::abs(std::hypot(x, y) - radius) - halfWidth;
}

// White with antialiased edges and a soft dark rim, so an icon reads on sky and on snow alike.
Image Icon(const Shape& shape) {
    Image image(kSize, kSize);
    const float pixel = 2.0f / kSize;
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) * pixel - 1.0f;
            const float y = 1.0f - (static_cast<float>(py) + 0.5f) * pixel;
            const float d = shape(x, y);
            const float body = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
            const float rim = std::clamp(0.5f - (d - 0.09f) / pixel, 0.0f, 1.0f) * 0.45f;
            const float grey = body > 0.0f ? 1.0f : 0.15f;
            const float a = std::max(body, rim);
            image.SetPixel(px, py,
                           Color(grey * body + 0.15f * (1.0f - body), grey * body + 0.15f * (1.0f - body),
                                 grey * body + 0.2f * (1.0f - body), a));
        }
    return image;
}

// Air time: a clock face with two hands.
float Clock(float x, float y) {
    return std::min({Ring(x, y, 0.7f, 0.09f), Segment(x, y, 0, 0, 0, 0.45f, 0.08f),
                     Segment(x, y, 0, 0, 0.32f, -0.12f, 0.08f)});
}

// Distance: a flag on its pole.
float Flag(float x, float y) {
    const float pole = Segment(x, y, -0.55f, -0.8f, -0.55f, 0.8f, 0.08f);
    const float wave = 0.08f * std::sin((x + 0.5f) * 5.0f);
    const float cloth = Box(x - 0.1f, y - 0.4f - wave, 0.6f, 0.32f);
    return std::min(pole, cloth);
}

// Height: an arrow pointing up from a ground line.
float Arrow(float x, float y) {
    const float shaft = Segment(x, y, 0, -0.45f, 0, 0.55f, 0.1f);
    const float left = Segment(x, y, 0, 0.72f, -0.42f, 0.28f, 0.1f);
    const float right = Segment(x, y, 0, 0.72f, 0.42f, 0.28f, 0.1f);
    const float ground = Segment(x, y, -0.7f, -0.72f, 0.7f, -0.72f, 0.09f);
    return std::min({shaft, left, right, ground});
}

// Clean jumps: two hops in a row, landing on a line.
float Hops(float x, float y) {
    auto hop = [&](float cx, float r) { return std::max(Ring(x - cx, y + 0.35f, r, 0.07f), -(y + 0.35f)); };
    const float ground = Segment(x, y, -0.85f, -0.45f, 0.85f, -0.45f, 0.07f);
    const float ball = std::hypot(x - 0.62f, y - 0.25f) - 0.17f;
    return std::min({hop(-0.4f, 0.42f), hop(0.3f, 0.3f), ground, ball});
}

// Pickups: a cut gem.
float Gem(float x, float y) {
    const float outline = std::max(std::abs(x) * 0.9f + std::abs(y - 0.05f) * 0.62f - 0.52f, -y - 0.75f);
    const float facet = Segment(x, y, -0.55f, 0.25f, 0.55f, 0.25f, 0.05f);
    return std::max(outline, -facet);
}

// Velocity: two chevrons and speed lines.
float Chevrons(float x, float y) {
    auto chevron = [&](float cx) {
        return std::min(Segment(x, y, cx - 0.25f, 0.45f, cx + 0.2f, 0.0f, 0.1f),
                        Segment(x, y, cx + 0.2f, 0.0f, cx - 0.25f, -0.45f, 0.1f));
    };
    return std::min(chevron(-0.2f), chevron(0.35f));
}

// The completion check: a tick inside a ring.
float Check(float x, float y) {
    const float tick = std::min(Segment(x, y, -0.42f, 0.0f, -0.1f, -0.32f, 0.11f),
                                Segment(x, y, -0.1f, -0.32f, 0.45f, 0.35f, 0.11f));
    return std::min(tick, Ring(x, y, 0.78f, 0.08f));
}

// The interface's sound switch: a speaker, with its sound...
float Speaker(float x, float y) {
    const float body = Box(x + 0.55f, y, 0.16f, 0.22f);
    // The cone widens to the right, from the body's height to twice it.
    const float cone = std::max({std::abs(y) - (0.22f + (x + 0.39f) * 0.85f), -(x + 0.42f), x + 0.02f});
    return std::min(body, cone);
}

float SoundOn(float x, float y) {
    auto wave = [&](float r) {
        return std::max(Ring(x + 0.05f, y, r, 0.07f), std::abs(y) - (x + 0.05f) * 1.1f);
    };
    return std::min({Speaker(x, y), wave(0.42f), wave(0.72f)});
}

// ...and without it: a cross where the waves were.
float SoundOff(float x, float y) {
    const float cross = std::min(Segment(x, y, 0.25f, -0.3f, 0.8f, 0.3f, 0.08f),
                                 Segment(x, y, 0.25f, 0.3f, 0.8f, -0.3f, 0.08f));
    return std::min(Speaker(x, y), cross);
}

}  // namespace

bool WriteChallengeArt(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::pair<const char*, Shape> icons[] = {
        {"challenge_airtime", Clock},
        {"challenge_distance", Flag},
        {"challenge_height", Arrow},
        {"challenge_jumps", Hops},
        {"challenge_pickups", Gem},
        {"challenge_velocity", Chevrons},
        {"challenge_check", Check},
        // The interface's icons share the look.
        {"icon_sound_on", SoundOn},
        {"icon_sound_off", SoundOff},
    };
    bool ok = true;
    for (const auto& [name, shape] : icons)
        ok = Icon(shape).SavePng((folder / (std::string(name) + ".png")).string()) && ok;
    return ok;
}

}  // namespace content
