/*
 * Checks how AudioClip turns WAV files into 16-bit samples, both when a file is loaded directly
 * and when a JSON document names it through Assets. WriteWav builds small files in a temporary
 * folder, so the expected samples can be worked out by hand. The tests that go through Assets
 * repoint its process-wide root at that folder, so they save the old root first and, at the end,
 * unload the clips and put it back. Failures are observed as a clip with no frames plus messages
 * gathered by LogCapture.
 */
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Writes a 44-byte header followed by the body. Integers go out as they lie in memory, so the
// header comes out right on a little-endian host. The stream closes on return, which lets the
// caller open the file straight away.
void WriteWav(const std::string& path, int bits, int format, int channels,
              const std::vector<std::uint8_t>& body) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36, plus the body.
    u32(36 + static_cast<std::uint32_t>(body.size()));
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(static_cast<std::uint16_t>(format));
    u16(static_cast<std::uint16_t>(channels));
    u32(8000);
    // Bytes per second, then bytes per frame: 16-bit stereo gives 8000 * 2 * 16 / 8 = 32000 and 4.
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
    // Every width is scaled to the 16-bit range. 8-bit data is unsigned around 128, so 255 becomes
    // (255 - 128) * 256 = 32512. The 24-bit bytes are little-endian 0x400000, which loses its low
    // byte to give 0x4000. Float 0.5 is half of 32768, 16384.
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
        // The enclosing block closes the stream, so the bytes are flushed before LoadFile opens
        // the file.
        std::ofstream out(path, std::ios::binary);
        out << "RIFF\x10\0\0\0WAVEdata\xff\xff\xff\x7f";
    }
    engine::AudioClip clip;
    EXPECT_FALSE(clip.LoadFile(path));
    EXPECT_FALSE(clip.LoadFile((folder / "missing.wav").string()));
    EXPECT_EQ(clip.frameCount(), 0u);
}

TEST(AudioClip, AClipNamesOnlyAFileBesideItsDocument) {
    const testsupport::PrivateTempDir folder("moodslope-audio");
    const std::filesystem::path root = folder / "assets";
    std::filesystem::create_directories(root / "sounds");
    // One 16-bit mono frame, enough for frameCount() to be above zero when the file is accepted.
    const std::vector<std::uint8_t> body{0x00, 0x40};
    WriteWav((root / "sounds" / "beside.wav").string(), 16, 1, 1, body);
    WriteWav((folder / "outside.wav").string(), 16, 1, 1, body);
    const std::filesystem::path previous = engine::Assets::root();
    engine::Assets::SetRoot(root);
    // The third path leads back to the very file the first case accepts, yet is refused: the way
    // the name is written matters, not just where it ends up.
    struct Case {
        const char* file;
        bool heard;
    } cases[] = {
        {"beside.wav", true},
        {"../../outside.wav", false},
        {"../sounds/beside.wav", false},
        {nullptr, false},  // the absolute path of the file outside, filled in below
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string file = cases[i].file ? cases[i].file : (folder / "outside.wav").string();
        SCOPED_TRACE(file);
        const std::string name = "clip" + std::to_string(i);
        // The temporary stream closes at the end of this statement, so the document is complete
        // before Load reads it.
        std::ofstream(root / "sounds" / (name + ".json"))
            << R"({"type": "AudioClip", "file": ")" << file << R"("})";
        // A fresh capture per case keeps a warning from one refused path from counting towards the
        // next.
        testsupport::LogCapture log;
        auto* clip = engine::Assets::Load<engine::AudioClip>("sounds/" + name);
        // A refused file doesn't make Load fail: the clip still exists, but is empty and comes
        // with a warning.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frameCount() > 0, cases[i].heard);
        EXPECT_EQ(log.Has(engine::LogLevel::warning, "which is not beside it"), !cases[i].heard);
    }
    engine::Assets::UnloadAll();
    engine::Assets::SetRoot(previous);
}

// Authored clips decode on a worker thread: what is read from them afterwards is what a decode
// on the spot gives, a damaged file is logged once the decode is taken in (every frame, or the
// first read), and a clip unloaded mid-decode goes safely.
TEST(AudioClip, AuthoredClipsDecodeInTheBackgroundAsTheyWouldNow) {
    const testsupport::PrivateTempDir folder("moodslope-audio");
    const std::filesystem::path root = folder / "assets";
    std::filesystem::create_directories(root / "sounds");
    std::vector<std::uint8_t> body;
    for (int i = 0; i < 48000; ++i) {
        // Stays within -10000 to 9999, so it fits 16 bits; i = 541 gives 20017 % 20000 - 10000 =
        // -9983. The 48000 values make 24000 stereo frames, three seconds at 8000 Hz.
        const auto v = static_cast<std::int16_t>((i * 37) % 20000 - 10000);
        body.push_back(static_cast<std::uint8_t>(v & 0xff));
        body.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
    }
    WriteWav((root / "sounds" / "long.wav").string(), 16, 1, 2, body);
    {
        std::ofstream out(root / "sounds" / "damaged.wav", std::ios::binary);
        out << "RIFF\x10\0\0\0WAVEdata\xff\xff\xff\x7f";
    }
    for (const char* name : {"long", "damaged", "unloaded"})
        std::ofstream(root / "sounds" / (std::string(name) + ".json"))
            << R"({"type": "AudioClip", "file": ")" << (std::string(name) == "damaged" ? "damaged" : "long")
            << R"(.wav"})";
    const std::filesystem::path previous = engine::Assets::root();
    engine::Assets::SetRoot(root);

    // The reference result, decoded directly by LoadFile from the same file that the "long"
    // document names.
    engine::AudioClip now;
    ASSERT_TRUE(now.LoadFile((root / "sounds" / "long.wav").string()));
    // Must exist before the loads, or an error logged early from the damaged clip could be missed.
    testsupport::LogCapture log;
    auto* clip = engine::Assets::Load<engine::AudioClip>("sounds/long");
    auto* damaged = engine::Assets::Load<engine::AudioClip>("sounds/damaged");
    ASSERT_TRUE(clip && damaged);
    // Read without waiting first, so samples() has to deliver the finished decode itself;
    // decoding() is therefore expected to be false below.
    EXPECT_EQ(clip->samples(), now.samples());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_FALSE(clip->decoding());

    while (damaged->decoding()) engine::AudioClip::SettleFinishedDecodes();
    // The loop above settled the damaged clip without reading its samples, so this covers the
    // per-frame route. The frameCount() read that follows must not log the error a second time.
    EXPECT_EQ(log.Count(engine::LogLevel::error, "could not be read"), 1);
    EXPECT_EQ(damaged->frameCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::error, "could not be read"), 1) << "logged once";

    // This document names the long file and nothing waits for it, so its decode may still be
    // running when UnloadAll is called.
    ASSERT_NE(engine::Assets::Load<engine::AudioClip>("sounds/unloaded"), nullptr);
    engine::Assets::UnloadAll();
    engine::AudioClip::SettleFinishedDecodes();  // nothing left to take in, nothing dangling
    engine::Assets::SetRoot(previous);
}
