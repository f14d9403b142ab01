/*
 * Replays the stored best run's track beside the player. Start loads the track and hides the
 * sprite; LateUpdate then waits for the game to start, advances its own run clock, interpolates
 * the track at that time and places the sprite relative to the player's position and ridden
 * distance. Whenever something it needs is absent, the sprite is hidden for that frame and tried
 * again on the next. The on/off choice lives in the stored settings, which the start screen's
 * switch also uses.
 */
#include "game/ride/GhostRider.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/RunStats.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/flow/GameController.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/ride/BestRun.h"
#include "game/ride/RideStatistics.h"
#include "game/world/WorldProgressionController.h"

#include <cmath>

MOODSLOPE_COMPONENT(GhostRiderController)

namespace {
constexpr const char* kStatsKey = "ghost";
constexpr float kDegreesPerRadian = 57.2957795f;
}  // namespace

bool GhostRiderController::SwitchedOn() {
    return engine::Settings::Default().GetInt(kSettingKey, 1) != 0;
}

void GhostRiderController::SetSwitchedOn(bool on) {
    engine::Settings& settings = engine::Settings::Default();
    settings.SetInt(kSettingKey, on ? 1 : 0);
    if (!settings.Save())
        engine::Log::Warning("The ghost rider switch could not be stored; it holds for this run");
}

void GhostRiderController::Reflect(engine::Reflector& r) {
    r.Field("ghostRenderer", ghostRenderer);
    r.Field("alpha", alpha);
    r.Field("radius", radius);
}

void GhostRiderController::Start() {
    if (!ghostRenderer) ghostRenderer = GetComponentInChildren<engine::SpriteRenderer>();
    statistics_ = engine::FindObjectOfType<RideStatistics>();
    // BestRunRecorder's Start only reads the file as well, so it does not matter which of the two
    // starts first.
    Show(false);
    // Read before this run can replace it: the ghost is the best run as it stood at the start.
    if (const RunRecording* session = BestRun::sessionRecording()) {
        const std::filesystem::path file = BestRun::File();
        std::string why;
        if (std::optional<RunRecording> best = BestRun::Load(file, session->version, why)) {
            track_ = std::move(best->ghost);
        } else if (why != "no such file") {
            // A missing file just means no best run has been kept yet, so it stays silent; other
            // refusals are logged.
            engine::Log::Warning("Best run '{}' refused: {}; the run starts without a ghost", file.string(),
                                 why);
        }
    }
    // The provider captures a Ref instead of a bare this, so a call after the component is gone
    // yields an empty object.
    engine::Ref<GhostRiderController> self(this);
    engine::RunStats::SetProvider(kStatsKey, [self] {
        if (!self) return nlohmann::ordered_json::object();
        return nlohmann::ordered_json{{"loaded", self->hasGhost()},
                                      {"switchedOn", self->switchedOn_},
                                      {"bestDistance", self->track_.distance()},
                                      {"shownFrames", self->shownFrames_}};
    });
}

void GhostRiderController::OnDestroy() {
    engine::RunStats::RemoveProvider(kStatsKey);
}

void GhostRiderController::Show(bool shown) {
    if (engine::SpriteRenderer* r = ghostRenderer.Get()) {
        if (r->enabled() != shown) r->SetEnabled(shown);
        // Written on each call, so a change to alpha while running takes effect on the next frame.
        r->color.a = alpha;
    }
    if (shown) ++shownFrames_;
}

void GhostRiderController::LateUpdate() {
    const GameController* game = GameController::exists() ? GameController::instance() : nullptr;
    if (!game || !game->isStarted()) {
        // Refreshed every frame until the game starts; after that the last value holds, and
        // flipping the setting does not affect this run.
        switchedOn_ = SwitchedOn();
        Show(false);
        return;
    }
    if (!started_) {
        started_ = true;
        if (hasGhost() && switchedOn_)
            engine::Log::Info("Ghost rider: the best run ({:.0f} m) rides along", track_.distance());
    }
    // Advanced before the checks below, so frames in which the ghost is hidden do not make it fall
    // behind its track.
    runTime_ += engine::Time::deltaTime();
    const RideStatistics* statistics = statistics_.Get();
    GhostSample at;
    // At also fails once runTime_ passes the last sample, so the ghost disappears where its
    // recorded run ends.
    if (!switchedOn_ || !statistics || !WorldProgressionController::exists() || !track_.At(runTime_, at)) {
        Show(false);
        return;
    }
    const PlayerCharacterController* rider = WorldProgressionController::instance()->player();
    const GroundGeneratorController* main = GroundController::MainGroundLayer();
    if (!rider || !main) {
        Show(false);
        return;
    }
    const engine::Vector3 player = rider->transform().position();
    // With the player at x 500 after riding 480 and the ghost's sample at 495, the ghost goes to x
    // 515. Only the difference in distance counts, so the player's x may have any origin.
    const float x = player.x + (at.distance - static_cast<float>(statistics->totals.distance));
    float ground = 0.0f;
    // Off the ground laid so far (far behind or ahead): nothing to ride on, nothing drawn.
    if (!main->GetGroundHeight(x, ground)) {
        Show(false);
        return;
    }
    transform().SetPosition(engine::Vector3(x, ground + at.height, player.z));
    // Distance over radius is the roll in radians, negative to turn clockwise when moving right.
    // Distance 10 with radius 0.5 gives 20 rad, about 1145.9 degrees, which wraps to -65.9. The
    // radius must not be 0.
    transform().SetEulerAngles(
        engine::Vector3(0.0f, 0.0f, -std::fmod(at.distance / radius * kDegreesPerRadian, 360.0f)));
    Show(true);
}
