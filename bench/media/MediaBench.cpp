// The cost of one camera frame on its way to the sentiment service: scaled from the camera's
// size to 299 × 299, encoded as JPEG at quality 75 and turned into Base64 text, against
// TurboJPEG alone, on the 299 × 299 picture and on the camera's own.

#include "engine/media/Base64.h"
#include "engine/media/ImageScaling.h"
#include "engine/media/Jpeg.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

using engine::Image;

/// Something like a camera picture: soft light, a round shape and sensor noise.
Image CameraLikeFrame(int width, int height) {
    Image image(width, height);
    std::mt19937 noise(7);
    std::normal_distribution<float> grain(0.0f, 6.0f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = static_cast<float>(x) / width, v = static_cast<float>(y) / height;
            const float d = std::hypot(u - 0.5f, v - 0.45f);
            const float face = d < 0.22f ? 1.0f : 0.0f;
            const float base[3] = {90 + 80 * u + 90 * face, 100 + 50 * v + 60 * face,
                                   120 - 40 * u + 40 * face};
            std::uint8_t* p = image.At(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(
                    std::clamp(base[c] + 20 * std::sin(u * 40 + c) + grain(noise), 0.0f, 255.0f));
            p[3] = 255;
        }
    return image;
}

constexpr int kSide = 299;
constexpr int kQuality = 75;

void BM_JpegOnly(benchmark::State& state) {
    const Image frame = CameraLikeFrame(kSide, kSide);
    engine::JpegEncoder encoder;
    for (auto _ : state) {
        encoder.Encode(frame, kQuality);
        benchmark::DoNotOptimize(encoder.data());
    }
    state.counters["bytes"] = static_cast<double>(encoder.size());
}
BENCHMARK(BM_JpegOnly)->Unit(benchmark::kMicrosecond);

// TurboJPEG alone on the camera's own picture, unscaled: what sending it as it comes would cost.
void BM_JpegOfCameraFrame(benchmark::State& state) {
    const Image frame = CameraLikeFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::JpegEncoder encoder;
    for (auto _ : state) {
        encoder.Encode(frame, kQuality);
        benchmark::DoNotOptimize(encoder.data());
    }
}
BENCHMARK(BM_JpegOfCameraFrame)->Args({640, 480})->Args({1280, 720})->Unit(benchmark::kMicrosecond);

void BM_ScaleEncodeBase64(benchmark::State& state) {
    const Image camera = CameraLikeFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    engine::JpegEncoder encoder;
    Image scaled;
    std::string text;
    for (auto _ : state) {
        engine::ScaleImageInto(camera, kSide, kSide, scaled);
        encoder.Encode(scaled, kQuality);
        text.clear();
        engine::Base64EncodeAppend(encoder.data(), encoder.size(), text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ScaleEncodeBase64)->Args({640, 480})->Args({1280, 720})->Unit(benchmark::kMicrosecond);

void BM_ScaleOnly(benchmark::State& state) {
    const Image camera = CameraLikeFrame(640, 480);
    Image scaled;
    for (auto _ : state) {
        engine::ScaleImageInto(camera, kSide, kSide, scaled);
        benchmark::DoNotOptimize(scaled.pixels.data());
    }
}
BENCHMARK(BM_ScaleOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
