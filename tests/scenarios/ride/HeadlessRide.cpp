/*
 * Sets up a private settings file, an optional edited copy of the content, a seeded generator and
 * an input source, then loads the game scene and steps it at a fixed frame time. The constructor
 * does all the preparation, Ride advances the frames and tracks the peak piece counts, and Figures
 * gathers the results at any point between rides. Settings path, content root, random state and
 * input source are global, so the order of the steps matters, and the destructor undoes the
 * content change only after the runtime is gone.
 */
#include "tests/scenarios/ride/HeadlessRide.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ride/AutoplayController.h"
#include "game/ride/RideStatistics.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace moodslope::scenarios {

// The first two fields of statm are total and resident size, both in pages, hence the
// multiplication: 5000 resident pages of 4096 bytes give 20,480,000.
std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t sizePages = 0, residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return -1;
    return residentPages * ::sysconf(_SC_PAGESIZE);
}

HeadlessRide::HeadlessRide(std::uint32_t seed, float frameTime)
    : HeadlessRide(RideSetup{seed, frameTime, {}, {}, AutoplayStyle::good, nullptr, nullptr}) {}

HeadlessRide::HeadlessRide(const RideSetup& setup) : frameTime_(setup.frameTime) {
    if (!setup.storedSettings.empty()) std::ofstream(folder_ / "settings.json") << setup.storedSettings;
    engine::Settings::SetDefaultPath(folder_ / "settings.json");
    if (setup.editScene) UseEditedScene(setup.editScene);
    // Seeded before the runtime exists and the scene loads, so random draws made during loading
    // also follow from the seed.
    engine::Random::InitState(setup.seed);
    runtime_ = std::make_unique<engine::Runtime>();
    // Has to follow the runtime's creation, which starts from the default size, and precede the
    // scene load, so that the scene starts at the requested size.
    if (setup.screenSize) engine::Screen::SetSize(setup.screenSize->first, setup.screenSize->second);
    if (setup.replay)
        engine::Input::SetSource(std::make_shared<ReplayInputSource>(*setup.replay, nullptr));
    else
        AutoplayController::Install(setup.autoplay);
    // Comes after the replay or autoplay choice because it wraps whichever source is installed by
    // then; a replay can thus be recorded again.
    if (setup.record) {
        setup.record->seed = setup.seed;
        setup.record->frameTime = setup.frameTime;
        engine::Input::SetSource(
            std::make_shared<RecordingInputSource>(engine::Input::source(), *setup.record));
    }
    engine::SceneLoader::Install(runtime_->scenes());
    const int game = runtime_->scenes().BuildIndexOf("game");
    // A failed load is only logged: the object still gets built, and its figures then have no ride
    // behind them.
    if (!runtime_->scenes().LoadSceneNow(game))
        engine::Log::Error("HeadlessRide: the game scene did not load");
}

HeadlessRide::~HeadlessRide() {
    // The runtime goes first, so its scene objects are destroyed before the assets are unloaded.
    runtime_.reset();
    if (previousAssets_) {
        engine::Assets::UnloadAll();
        engine::Assets::SetRoot(*previousAssets_);
    }
}

void HeadlessRide::UseEditedScene(const std::function<void(nlohmann::json&)>& edit) {
    namespace fs = std::filesystem;
    const fs::path authored = engine::Assets::root();
    const fs::path copy = folder_ / "assets";
    fs::create_directories(copy / "scenes");
    // Everything but the scenes is the authored content itself.
    for (const fs::directory_entry& entry : fs::directory_iterator(authored))
        if (entry.path().filename() != "scenes")
            fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
    // The scenes folder is made of real copies rather than a link, so writing the edited game.json
    // cannot reach the authored one.
    for (const fs::directory_entry& entry : fs::directory_iterator(authored / "scenes"))
        if (entry.path().filename() != "game.json")
            fs::copy_file(entry.path(), copy / "scenes" / entry.path().filename());
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(authored / "scenes" / "game.json"));
    edit(scene);
    std::ofstream(copy / "scenes" / "game.json") << scene.dump(2);
    // Doubles as the flag that tells the destructor there is a root to restore.
    previousAssets_ = authored;
    engine::Assets::UnloadAll();
    engine::Assets::SetRoot(copy);
}

// Runs whole frames, so a remainder rounds up: 0.02 seconds at 1/60 takes two frames. The small
// tolerance prevents an extra frame when the summed time falls just short through rounding. The
// frame time must be above zero, or the loop would not end.
void HeadlessRide::Ride(double seconds) {
    const double end = simulated_ + seconds;
    while (simulated_ + 1e-9 < end) {
        runtime_->Frame(frameTime_);
        simulated_ += frameTime_;
        // Sampled once after each frame, so a peak that comes and goes within a frame is not
        // counted.
        if (const GroundGeneratorController* main = GroundController::MainGroundLayer()) {
            maxActive_ = std::max(maxActive_, main->activePieces());
            maxPooled_ = std::max(maxPooled_, main->pooledPieces());
        }
    }
}

RideFigures HeadlessRide::Figures() const {
    RideFigures f;
    f.simulatedSeconds = simulated_;
    f.maxActivePieces = maxActive_;
    f.maxPooledPieces = maxPooled_;
    if (const GroundGeneratorController* main = GroundController::MainGroundLayer()) {
        f.activePieces = main->activePieces();
        f.pooledPieces = main->pooledPieces();
    }
    // Without a statistics object in the scene, the ride totals keep their defaults, so zeros need
    // not mean that a ride was measured.
    const RideStatistics* stats = engine::FindObjectOfType<RideStatistics>();
    if (stats) f.ride = stats->totals;
    return f;
}

}  // namespace moodslope::scenarios
