#pragma once
// What the command line asks of a run.

#include "game/ride/AutoplayController.h"

#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    /// Stop after this much frame time (seconds of frames, not of scaled game time); < 0: never.
    double seconds = -1.0;
    std::optional<std::uint32_t> seed;
    std::string statsJson;
    std::string settingsFile;
    std::string screenshot;
    /// With a screenshot: take it at the first frame of the Nth screen flash (a heavy
    /// landing's), and end the run there; 0: the last frame.
    int screenshotOnFlash = 0;
    /// Headless runs advance this much per frame, as fast as the CPU allows.
    float frameTime = 1.0f / 60.0f;
    bool autoplay = false;
    /// How the scripted player dives (--autoplay alone: good).
    AutoplayStyle autoplayStyle = AutoplayStyle::good;
    /// Pace a headless run to the wall clock (services answer in wall time).
    bool realtime = false;
    /// Open the sound device in a headless run too (a recording through OpenAL's file writer).
    bool audio = false;
    std::string camera;
    std::string sentimentUrl;
    std::string sentimentCa;
    /// The scene to start in (a name from the scene list); empty: the first one.
    std::string scene;
    /// The assets folder; empty: the one the build was made from.
    std::string assetsDir;
    /// The window's size in points (portrait checks use 720x1280).
    int windowWidth = 1280;
    int windowHeight = 720;
    /// Write the run's seed, frame time and input timeline here (--record).
    std::string recordFile;
    /// Ride a recording again (--replay): its seed, frame times and input, for as many frames.
    std::string replayFile;
    /// Hold the weather intensity here (0..1) from the start (--weather).
    std::optional<float> weather;
    bool help = false;
};
