#include "engine/media/Base64.h"
#include "engine/media/ImageScaling.h"
#include "engine/media/Jpeg.h"
#include "engine/media/WebCam.h"
#include "engine/media/WebCamTexture.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace engine {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

/// Smooth shapes and fine detail, so JPEG and scaling errors show.
Image TestPicture(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1));
            p[2] = static_cast<std::uint8_t>(((x / 8 + y / 8) % 2) * 200 + 20);
            p[3] = 255;
        }
    return image;
}

double MeanAbsoluteError(const Image& a, const Image& b, int channels = 3) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4)
        for (int c = 0; c < channels; ++c) sum += std::abs(a.pixels[i + c] - b.pixels[i + c]);
    return sum / (a.pixels.size() / 4 * channels);
}

TEST(Base64, EncodesTheStandardVectorsAndRoundTripsEveryByte) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (auto [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(Bytes(plain)), encoded);
        EXPECT_EQ(Base64Decode(encoded), Bytes(plain)) << encoded;
    }
    std::vector<std::uint8_t> all(256 * 3 + 1);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i * 7);
    const std::string text = Base64Encode(all);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos)
        << "standard alphabet, no line breaks";
    EXPECT_EQ(Base64Decode(text), all);
}

TEST(Base64, DecodingRejectsMalformedText) {
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v\n", "Zm9*", "Zg=a", "-_8="})
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
}

TEST(Jpeg, EncodesAtTheAskedQualityAndDecodesBack) {
    const Image picture = TestPicture(299, 299);
    const auto q75 = EncodeJpeg(picture, 75);
    const auto q95 = EncodeJpeg(picture, 95);
    ASSERT_GT(q75.size(), 2u);
    EXPECT_EQ(q75[0], 0xFF);
    EXPECT_EQ(q75[1], 0xD8) << "starts with the JPEG SOI marker";
    EXPECT_LT(q75.size(), q95.size());

    const ImageSize size = ReadJpegSize(q75.data(), q75.size());
    EXPECT_EQ(size.width, 299);
    EXPECT_EQ(size.height, 299);
    const Image back = DecodeJpeg(q75.data(), q75.size());
    ASSERT_EQ(back.width, 299);
    ASSERT_EQ(back.height, 299);
    // Lossy, and the hard-edged checks suffer most under 4:2:0 chroma; a swapped channel or
    // a wrong pixel format would be off by far more.
    EXPECT_LT(MeanAbsoluteError(picture, back), 16.0);

    // One encoder reused for frames of different sizes gives the same bytes as a fresh one.
    JpegEncoder encoder;
    ASSERT_TRUE(encoder.Encode(TestPicture(640, 480), 75));
    ASSERT_TRUE(encoder.Encode(picture, 75));
    EXPECT_EQ(std::vector<std::uint8_t>(encoder.data(), encoder.data() + encoder.size()), q75);
}

TEST(Jpeg, BadInputGivesNothing) {
    testsupport::LogCapture log;
    const auto valid = EncodeJpeg(TestPicture(32, 32), 75);
    const std::vector<std::uint8_t> garbage = Bytes("definitely not a jpeg");
    EXPECT_TRUE(DecodeJpeg(garbage.data(), garbage.size()).empty());
    EXPECT_TRUE(DecodeJpeg(nullptr, 0).empty());
    EXPECT_TRUE(DecodeJpeg(valid.data(), 10).empty()) << "a header cut short";
    EXPECT_EQ(ReadJpegSize(garbage.data(), garbage.size()).width, 0);
    EXPECT_TRUE(EncodeJpeg(Image(), 75).empty());
    EXPECT_TRUE(log.Has(LogLevel::error, "cannot encode an empty image"));
}

TEST(ImageScaling, ScalesToTheExactSizeLikeTheRenderersBlit) {
    const Image camera = TestPicture(640, 480);
    Image scaled;
    ScaleImageInto(camera, 299, 299, scaled);
    ASSERT_EQ(scaled.width, 299);
    ASSERT_EQ(scaled.height, 299);
    ASSERT_EQ(scaled.pixels.size(), 299u * 299 * 4);
    const Image reference = camera.Resized(299, 299);
    int worst = 0;
    for (std::size_t i = 0; i < scaled.pixels.size(); ++i)
        worst = std::max(worst, std::abs(scaled.pixels[i] - reference.pixels[i]));
    EXPECT_LE(worst, 1) << "same sampling as the renderer's CPU path, to rounding";

    // Upscaling a 2x1 picture: the ends keep their colours, the middle blends.
    Image pair(2, 1);
    pair.pixels = {0, 0, 0, 255, 200, 100, 40, 255};
    ScaleImageInto(pair, 4, 1, scaled);
    EXPECT_EQ(scaled.pixels, (std::vector<std::uint8_t>{0, 0, 0, 255, 50, 25, 10, 255, 150, 75, 30, 255, 200,
                                                        100, 40, 255}));

    ScaleImageInto(Image(), 299, 299, scaled);
    EXPECT_TRUE(scaled.empty());
}

TEST(ImageScaling, ConvertsYuyvFrames) {
    // Two pixel pairs: black and white (no chroma), then pure red (Y 81, U 90, V 240).
    const std::vector<std::uint8_t> yuyv = {16, 128, 235, 128, 81, 90, 81, 240};
    Image out;
    ASSERT_TRUE(YuyvToRgba(yuyv.data(), yuyv.size(), 4, 1, 8, out));
    ASSERT_EQ(out.pixels.size(), 16u);
    const auto near = [&](int pixel, int r, int g, int b) {
        const std::uint8_t* p = &out.pixels[pixel * 4];
        EXPECT_NEAR(p[0], r, 2) << pixel;
        EXPECT_NEAR(p[1], g, 2) << pixel;
        EXPECT_NEAR(p[2], b, 2) << pixel;
        EXPECT_EQ(p[3], 255);
    };
    near(0, 0, 0, 0);
    near(1, 255, 255, 255);
    near(2, 255, 0, 0);
    near(3, 255, 0, 0);
    EXPECT_FALSE(YuyvToRgba(yuyv.data(), yuyv.size() - 1, 4, 1, 8, out)) << "short frame";
    EXPECT_FALSE(YuyvToRgba(yuyv.data(), yuyv.size(), 3, 1, 8, out)) << "odd width";
}

struct SyntheticCameraTest : ::testing::Test {
    std::filesystem::path folder;
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "moodslope-cam-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        WebCam::SetBackend(nullptr);
        std::filesystem::remove_all(folder);
    }
};

TEST_F(SyntheticCameraTest, PlaysTheFolderInNameOrderInALoop) {
    ASSERT_TRUE(Image(8, 6, 0xff0000ffu).SavePng((folder / "a.png").string()));
    const auto jpeg = EncodeJpeg(Image(10, 4, 0x0000ffffu), 90);
    std::FILE* file = std::fopen((folder / "b.jpg").c_str(), "wb");
    std::fwrite(jpeg.data(), 1, jpeg.size(), file);
    std::fclose(file);
    std::fclose(std::fopen((folder / "notes.txt").c_str(), "w"));

    ASSERT_TRUE(WebCam::Configure("synthetic:" + folder.string()));
    const auto devices = WebCam::devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, "synthetic:" + folder.string());
    EXPECT_TRUE(devices[0].isFrontFacing);

    WebCamTexture texture(devices[0].name, 299, 299, 50);  // a new picture every 20 ms
    EXPECT_FALSE(texture.Refresh()) << "nothing before Play";
    texture.Play();
    ASSERT_TRUE(texture.isPlaying());
    ASSERT_TRUE(texture.Refresh());
    EXPECT_EQ(texture.width(), 8) << "the first picture by name";
    std::vector<int> widths{texture.width()};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (widths.size() < 3 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (texture.Refresh() && texture.width() != widths.back()) widths.push_back(texture.width());
    }
    EXPECT_EQ(widths, (std::vector<int>{8, 10, 8})) << "then the next, then round again";
    texture.Stop();
    EXPECT_FALSE(texture.Refresh());
}

TEST_F(SyntheticCameraTest, SourcesWithoutPicturesListNoDevices) {
    testsupport::LogCapture log;
    ASSERT_TRUE(WebCam::Configure("synthetic:" + folder.string()));
    EXPECT_TRUE(WebCam::devices().empty());
    EXPECT_TRUE(log.Has(LogLevel::warning, "no pictures in"));

    ASSERT_TRUE(WebCam::Configure("none"));
    EXPECT_TRUE(WebCam::devices().empty());
    EXPECT_EQ(WebCam::backend(), nullptr);

    EXPECT_FALSE(WebCam::Configure("webcam0"));
    EXPECT_FALSE(WebCam::Configure("synthetic:"));
    EXPECT_TRUE(log.Has(LogLevel::error, "unknown source \"webcam0\""));
}

}  // namespace
}  // namespace engine
