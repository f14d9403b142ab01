#include "engine/audio/AudioClip.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

void WriteWav(const std::string& path, int bits, int format, int channels,
              const std::vector<std::uint8_t>& body) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + static_cast<std::uint32_t>(body.size()));
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(static_cast<std::uint16_t>(format));
    u16(static_cast<std::uint16_t>(channels));
    u32(8000);
    u32(8000 * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    out.write("data", 4);
    u32(static_cast<std::uint32_t>(body.size()));
    out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
}

}  // namespace

TEST(AudioClip, ReadsWaveSampleFormats) {
    const testsupport::PrivateTempDir folder("moodslope-audio");
    const std::string path = (folder / "clip.wav").string();
    struct Case {
        int bits, format;
        std::vector<std::uint8_t> body;
        std::vector<std::int16_t> expected;
    };
    float half = 0.5f;
    std::vector<std::uint8_t> floatBody(4);
    std::memcpy(floatBody.data(), &half, 4);
    const std::vector<Case> cases{
        {8, 1, {0, 128, 255}, {-32768, 0, 32512}},
        {16, 1, {0x00, 0x80, 0xff, 0x7f}, {-32768, 32767}},
        {24, 1, {0x00, 0x00, 0x40}, {0x4000}},
        {32, 3, floatBody, {16384}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        WriteWav(path, c.bits, c.format, 1, c.body);
        engine::AudioClip clip;
        ASSERT_TRUE(clip.LoadFile(path));
        EXPECT_EQ(clip.samples(), c.expected);
        EXPECT_EQ(clip.frequency(), 8000);
    }
}

TEST(AudioClip, BrokenFilesAreRefusedAndLeaveTheClipEmpty) {
    const testsupport::PrivateTempDir folder("moodslope-audio");
    const std::string path = (folder / "broken.wav").string();
    {
        std::ofstream out(path, std::ios::binary);
        out << "RIFF\x10\0\0\0WAVEdata\xff\xff\xff\x7f";
    }
    engine::AudioClip clip;
    EXPECT_FALSE(clip.LoadFile(path));
    EXPECT_FALSE(clip.LoadFile((folder / "missing.wav").string()));
    EXPECT_EQ(clip.frameCount(), 0u);
}
