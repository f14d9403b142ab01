#include "app/GameApp.h"

#include "app/Frontend.h"
#include "app/RunClock.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/media/WebCam.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/RunStats.h"
#include "engine/time/Time.h"
#include "game/ride/AutoplayController.h"
#include "game/ride/BestRun.h"
#include "game/ride/RunRecording.h"
#include "game/sentiment/GameServerBehaviour.h"
#include "game/sentiment/SentimentLinkSwitch.h"
#include "game/weather/FaceWeather.h"
#include "game/weather/WeatherController.h"
#include "modules/screeneffects/ScreenFlash.h"
#include "modules/soundcontrol/SoundInitializer.h"

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace {

std::atomic<bool> gQuitRequested{false};
constexpr double kRecordingSaveEvery = 2.0;  // wall seconds

extern "C" void OnQuitSignal(int) {
    gQuitRequested = true;
}

// Writes next to the target and renames, so a crash never leaves half a file.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temp, file, error);
    return !error;
}

}  // namespace

int GameApp::Run() {
    using engine::Log;
    Log::Info("moodslope {} starting{}", engine::Application::version(), options_.headless ? " (headless)" : "");
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);

    if (!options_.settingsFile.empty()) engine::Settings::SetDefaultPath(options_.settingsFile);
    // Every ride can be ridden again: a run without a seed draws one and says which.
    std::optional<RunRecording> replay;
    if (!options_.replayFile.empty()) {
        std::string why;
        replay = RunRecording::Load(options_.replayFile, engine::Application::version(), why);
        if (!replay)
            Log::Error("Recording '{}' refused: {}; the run starts without it", options_.replayFile, why);
        else
            Log::Info("Replaying '{}': seed {}, {} frames", options_.replayFile, replay->seed,
                      replay->frames);
    }
    const std::optional<std::uint32_t> givenSeed = replay ? std::optional(replay->seed) : options_.seed;
    const std::uint32_t seed = givenSeed ? *givenSeed : std::random_device{}();
    engine::Random::InitState(seed);
    if (!givenSeed) Log::Info("Seed {} (--seed {} rides this again)", seed, seed);
    RunRecording recording;
    recording.version = engine::Application::version();
    recording.seed = seed;
    recording.frameTime = replay ? replay->frameTime : options_.frameTime;
    // The weather a replay holds is the recorded run's, whatever the command line says.
    recording.heldWeather = replay ? replay->heldWeather : options_.weather;
    if (replay && options_.weather && options_.weather != replay->heldWeather)
        Log::Info("The recording plays: --weather is left out");
    // Every session is recorded (a change list, small): the run that beats the best is kept
    // from it as the best run, which --replay rides again and the ghost rider follows.
    BestRun::SetSessionRecording(&recording);
    struct SessionEnds {
        ~SessionEnds() { BestRun::SetSessionRecording(nullptr); }
    } sessionEnds;
    if (!options_.assetsDir.empty()) engine::Assets::SetRoot(options_.assetsDir);
    if (!options_.camera.empty() && !engine::WebCam::Configure(options_.camera)) return 2;
    GameServerBehaviour::SetEndpointOverride(options_.sentimentUrl, options_.sentimentCa);

    std::unique_ptr<Frontend> frontend;
    bool paceToWallClock = options_.realtime;
    if (!options_.headless) {
        frontend = MakeWindowFrontend(options_);
        if (!frontend) paceToWallClock = true;
    }

    int exitCode = 0;
    {
        engine::Runtime runtime;
        // A replay's input is the recorded one; a scripted player would only fight it.
        if (options_.autoplay && replay) Log::Info("The recording plays: --autoplay is left out");
        if (options_.autoplay && !replay) AutoplayController::Install(options_.autoplayStyle);
        if (recording.heldWeather) WeatherController::Hold(*recording.heldWeather);
        // The face is outside input too: noted as it steers, and a replay's face is the recorded one.
        FaceWeather::Record(&recording.faceSteers, &recording.faceAnswers);
        if (replay) FaceWeather::Replay(replay->faceSteers, replay->faceAnswers);
        if (!engine::SceneLoader::Install(runtime.scenes())) {
            Log::Error("No scene list under '{}'", engine::Assets::root().string());
            return 1;
        }
        int first = 0;
        if (!options_.scene.empty()) {
            first = runtime.scenes().BuildIndexOf(options_.scene);
            if (first < 0) {
                Log::Error("No scene named '{}' in the scene list", options_.scene);
                return 2;
            }
        }
        if (options_.audio && !frontend) runtime.System<engine::AudioSystem>().OpenDevice();
        // Mixer volumes hold their stored values before the first scene plays anything.
        WispModules::SoundControl::SoundInitializer::OnRuntime();
        runtime.scenes().LoadSceneNow(first);
        // The sentiment link lives for the whole run (it moves itself out of the scene), as
        // far as the player's face switch and camera choice let it.
        SentimentLinkSwitch::Install();

        if (options_.headless && options_.seconds < 0 && !replay)
            Log::Info("Running headless until stopped (SIGINT or SIGTERM ends the run)");
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        double simulated = 0.0;
        long long frames = 0;
        auto lastRecordingSave = start;
        bool recordingSaved = false;
        const auto more = [&] {
            // A replay may be cut short by --seconds, never made longer.
            if (replay && frames >= replay->frames) return false;
            return options_.seconds < 0 || simulated + 1e-9 < options_.seconds;
        };
        bool flashShown = false, flashShowing = false;
        int flashes = 0;
        while (!gQuitRequested && !flashShown && more()) {
            if (frontend && !frontend->BeginFrame()) break;
            if (frames == 0) WrapInput(replay, recording);
            float frameSeconds = options_.frameTime;
            if (replay) {
                frameSeconds = replay->FrameTimeAt(frames);
            } else if (frontend) {
                const auto now = std::chrono::steady_clock::now();
                frameSeconds = static_cast<float>(std::chrono::duration<double>(now - last).count());
                last = now;
                if (frames == 0) frameSeconds = options_.frameTime;
            }
            if (frameSeconds != recording.FrameTimeAt(frames))
                recording.frameTimes.emplace_back(frames, frameSeconds);
            runtime.Frame(frameSeconds);
            simulated += frameSeconds;
            if (options_.screenshotOnFlash > 0) {
                const bool showing = WispModules::ScreenEffects::ScreenFlash::anyShowing();
                if (showing && !flashShowing && ++flashes == options_.screenshotOnFlash) {
                    Log::Info("Flash {} shows at {:.2f} s: the picture is of this frame", flashes, simulated);
                    flashShown = true;
                }
                flashShowing = showing;
            }
            recording.frames = frames + 1;
            ++frames;
            // A run killed outright keeps what it recorded up to a few seconds before.
            if (!options_.recordFile.empty() && SecondsSince(lastRecordingSave) >= kRecordingSaveEvery) {
                if (recording.Save(options_.recordFile) && !recordingSaved)
                    Log::Info("Recording to '{}' (kept every {:.0f} s)", options_.recordFile,
                              kRecordingSaveEvery);
                recordingSaved = true;
                lastRecordingSave = std::chrono::steady_clock::now();
            }
            if (frontend) {
                frontend->EndFrame();
            } else if (paceToWallClock) {
                const double ahead = simulated - SecondsSince(start);
                if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
            }
        }
        if (frontend) frontend->Finish();
        const double wall = SecondsSince(start);
        Log::Info("Ran {} frames, {:.1f} s of frames in {:.2f} s", frames, simulated, wall);
        if (!options_.statsJson.empty() && !WriteStats(simulated, frames, wall)) exitCode = 1;
        if (!options_.recordFile.empty()) {
            if (recording.Save(options_.recordFile)) {
                Log::Info("Recorded {} frames to '{}'", recording.frames, options_.recordFile);
            } else {
                Log::Error("Cannot write the recording '{}'", options_.recordFile);
                exitCode = 1;
            }
        }
    }
    engine::RunStats::Clear();
    return exitCode;
}

void GameApp::WrapInput(std::optional<RunRecording>& replay, RunRecording& recording) const {
    // The window's source (or the scripted player's) is in place once the first frame began.
    std::shared_ptr<engine::InputSource> source = engine::Input::source();
    if (replay) source = std::make_shared<ReplayInputSource>(*replay, source);
    source = std::make_shared<RecordingInputSource>(source, recording);
    engine::Input::SetSource(source);
}

bool GameApp::WriteStats(double simulatedSeconds, long long frames, double wallSeconds) const {
    nlohmann::ordered_json stats;
    stats["simulatedSeconds"] = simulatedSeconds;
    stats["frames"] = frames;
    stats["wallSeconds"] = wallSeconds;
    stats["rssBytes"] = ResidentBytes();
    stats["timeScale"] = engine::Time::timeScale();
    const nlohmann::ordered_json collected = engine::RunStats::Collect();
    for (auto it = collected.begin(); it != collected.end(); ++it) stats[it.key()] = it.value();
    if (!WriteFileAtomically(options_.statsJson, stats.dump(2) + "\n")) {
        engine::Log::Error("Cannot write the stats file '{}'", options_.statsJson);
        return false;
    }
    return true;
}
