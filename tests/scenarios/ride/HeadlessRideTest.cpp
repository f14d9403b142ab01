// The whole ride, headless with the scripted player: ten simulated minutes on three seeds, the
// same seed giving the same ride, and hundreds of starts.

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/challenges/ChallengeIndicatorController.h"
#include "game/challenges/ChallengeInterfaceController.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ground/GroundSegmentController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/view/ViewController.h"
#include "game/weather/presentation/WeatherOverlayController.h"
#include "game/world/IWorldView.h"
#include "game/world/WorldObject.h"
#include "game/world/WorldProgressionController.h"
#include "modules/entities/Entity.h"
#include "modules/objectpooling/ObjectPool.h"
#include "modules/objectpooling/ObjectPoolBehaviour.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"
#include "tests/scenarios/ride/HeadlessRide.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>

using moodslope::scenarios::HeadlessRide;
using moodslope::scenarios::RideFigures;
using moodslope::scenarios::RideSetup;

TEST(HeadlessRideTest, TenMinutesOnThreeSeedsStayOnTheGround) {
    for (std::uint32_t seed : {1u, 7u, 42u}) {
        HeadlessRide ride(seed);
        ride.Ride(600.0);
        const RideFigures f = ride.Figures();
        EXPECT_EQ(f.ride.belowGroundSteps, 0) << "seed " << seed;
        EXPECT_EQ(f.ride.nonFiniteValues, 0) << "seed " << seed;
        EXPECT_GE(f.ride.recenters, 1) << "seed " << seed;
        EXPECT_GT(f.ride.jumps, 0) << "seed " << seed;
        EXPECT_GT(f.ride.landings, 0) << "seed " << seed;
        EXPECT_GT(f.ride.distance, 5000.0) << "seed " << seed;  // it rides, it does not stall
        // The chain covers the view and no more, and pieces are reused rather than piling up: the
        // pool keeps no more than the widest view of the ride took (a high flight zooms out).
        EXPECT_LE(f.maxActivePieces, 8) << "seed " << seed;
        EXPECT_LE(f.maxPooledPieces, 5) << "seed " << seed;
        // The fastest ride keeps well inside Box2D's travel cap for a step.
        EXPECT_LT(f.ride.maxSpeed * engine::Time::fixedDeltaTime(), 0.5f * engine::kMaxTravelPerStep)
            << "seed " << seed;
    }
}

namespace {

struct PathFigures {
    std::uint64_t pathHash = 0;
    int jumps = -1;
    double distance = -1.0;
};

/// Rides `seed` for two minutes in a child process of its own, as every launch of the game
/// does, and hands back its figures.
PathFigures RideInAFreshProcess(std::uint32_t seed) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        PathFigures figures;
        {
            HeadlessRide ride(seed);
            ride.Ride(120.0);
            const RideFigures f = ride.Figures();
            figures = {f.ride.pathHash, f.ride.jumps, f.ride.distance};
        }
        const bool written =
            ::write(fds[1], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    PathFigures figures;
    if (child < 0 || ::read(fds[0], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures))
        figures = {};
    ::close(fds[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    return figures;
}

}  // namespace

// Each ride in a process of its own, as the game and a replay start: the seed alone decides
// the ride.
TEST(HeadlessRideTest, TheSameSeedRidesTheSamePath) {
    const PathFigures first = RideInAFreshProcess(7), second = RideInAFreshProcess(7);
    ASSERT_GT(first.jumps, 0) << "the ride ran";
    EXPECT_EQ(first.pathHash, second.pathHash);
    EXPECT_EQ(first.jumps, second.jumps);
    EXPECT_EQ(first.distance, second.distance);
    EXPECT_NE(RideInAFreshProcess(8).pathHash, first.pathHash);
}

// A runtime that starts after another leaves nothing of it behind: pools, caches, generators
// and statics of the first ride must not steer the second (tests ride many times in one process).
TEST(HeadlessRideTest, ASecondRideInOneProcessRidesAsTheFirst) {
    RideFigures first, second;
    {
        HeadlessRide ride(7);
        ride.Ride(120.0);
        first = ride.Figures();
    }
    {
        HeadlessRide ride(7);
        ride.Ride(120.0);
        second = ride.Figures();
    }
    EXPECT_EQ(first.ride.pathHash, second.ride.pathHash);
    EXPECT_EQ(first.ride.jumps, second.ride.jumps);
    EXPECT_EQ(first.ride.distance, second.ride.distance);
}

// A ride that follows rides of other seeds inherits none of their leftovers either: the objects
// of those rides were made and freed in their own order, and nothing of the next ride may hang
// on which slots, addresses or counters they left behind (the contacts of a rider touching two
// ground pieces at once, say, must come in the same order).
TEST(HeadlessRideTest, ARideAfterOtherSeedsRidesAsWhenItComesFirst) {
    const auto rideFor = [](std::uint32_t seed, double seconds) {
        HeadlessRide ride(seed);
        ride.Ride(seconds);
        return ride.Figures();
    };
    const RideFigures alone = rideFor(17, 60.0);
    ASSERT_GT(alone.ride.jumps, 0) << "the ride ran";
    for (std::uint32_t before : {9u, 31u}) {
        rideFor(before, 5.0);
        const RideFigures after = rideFor(17, 60.0);
        EXPECT_EQ(after.ride.pathHash, alone.ride.pathHash) << "after seed " << before;
        EXPECT_EQ(after.ride.jumps, alone.ride.jumps) << "after seed " << before;
        EXPECT_EQ(after.ride.distance, alone.ride.distance) << "after seed " << before;
    }
}

// The first hill is drawn at random and can stand higher than the rider's authored place; a
// rider that starts inside it falls through forever. Every seed must start on top and land.
TEST(HeadlessRideTest, EverySeedStartsAboveTheGroundAndLands) {
    int startedInsideAHill = 0;
    // The authored start, and then a rider authored low for some seeds: how often the first
    // hill stands higher than the authored place depends on what the content draws first, so
    // the low starts make sure the sweep meets the case whatever the landscape.
    struct Start {
        std::uint32_t seed;
        bool low;
    };
    std::vector<Start> starts;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) starts.push_back({seed, false});
    for (std::uint32_t seed = 401; seed <= 440; ++seed) starts.push_back({seed, true});
    for (const auto [seed, low] : starts) {
        RideSetup setup;
        setup.seed = seed;
        if (low)
            setup.editScene = [](nlohmann::json& scene) {
                for (nlohmann::json& object : scene["objects"])
                    if (object.value("name", "") == "Rider") object["position"] = {0, -5, 0};
            };
        HeadlessRide ride(setup);
        // Before the first frame the first fill has run and the rider stands where authored.
        const auto* rider = engine::FindObjectOfType<PlayerCharacterController>();
        const GroundGeneratorController* ground = GroundController::MainGroundLayer();
        ASSERT_TRUE(rider && ground) << "seed " << seed;
        const engine::Vector3 spawn = rider->transform().position();
        const float radius = rider->circleCollider ? rider->circleCollider->radius() : 0.0f;
        float top = 0.0f;
        ASSERT_TRUE(ground->GetHighestGround(spawn.x - radius, spawn.x + radius, top)) << "seed " << seed;
        if (spawn.y - radius < top) ++startedInsideAHill;

        ride.Ride(4.0);
        const RideFigures f = ride.Figures();
        EXPECT_EQ(f.ride.belowGroundSteps, 0) << "seed " << seed;
        EXPECT_GE(f.ride.landings, 1) << "seed " << seed << " never reached the ground";
        EXPECT_EQ(f.ride.nonFiniteValues, 0) << "seed " << seed;
    }
    // The sweep must meet the case it guards against, or it proves nothing.
    EXPECT_GT(startedInsideAHill, 0);
}

namespace {

/// Whether the main layer's chain reaches without a gap from the view's left edge to its right.
bool ChainCoversView() {
    const GroundGeneratorController* ground = GroundController::MainGroundLayer();
    IWorldView* view = WorldProgressionController::instance()->view<IWorldView>();
    if (!ground || !view) return false;
    const float z = ground->transform().position().z;
    float top = 0.0f;
    return ground->GetHighestGround(view->Left(z), view->Right(z), top);
}

struct ScreenSize {
    int width, height;
};

/// How a failure names a ride of `seed` in a window of `size`.
std::string RideName(ScreenSize size, std::uint32_t seed) {
    return std::to_string(size.width) + "x" + std::to_string(size.height) + ", seed " + std::to_string(seed);
}

/// A ride of `seed` in a window of `size` from its first frame.
RideSetup RideInShape(ScreenSize size, std::uint32_t seed) {
    RideSetup setup;
    setup.seed = seed;
    setup.screenSize = std::pair{size.width, size.height};
    return setup;
}

}  // namespace

// The view follows the ground level and backs away as the rider flies high: the ball never
// leaves the picture, however high the best jumps go, and the falling snow in front of the view
// still covers all of it, in landscape and in portrait.
TEST(HeadlessRideTest, TheRiderStaysInThePictureHoweverHighItFlies) {
    float highest = 0.0f;
    for (const ScreenSize size : {ScreenSize{1280, 720}, ScreenSize{720, 1280}}) {
        for (std::uint32_t seed : {1u, 7u, 42u}) {
            HeadlessRide ride(seed);
            // After the ride's runtime started, which puts the screen back to its default.
            engine::Screen::SetSize(size.width, size.height);
            const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
            const std::string what = RideName(size, seed);
            int outside = 0, bareSnow = 0;
            for (int frame = 0; frame < 150 * 60; ++frame) {
                ride.Ride(1.0 / 60.0);
                const WorldProgressionController* world = WorldProgressionController::instance();
                const PlayerCharacterController* rider = world ? world->player() : nullptr;
                const ViewController* view = world ? world->view() : nullptr;
                const GroundGeneratorController* ground = GroundController::MainGroundLayer();
                const auto* snow = engine::FindObjectOfType<WeatherOverlayController>();
                ASSERT_TRUE(rider && view && view->camera && ground && snow) << what;
                const engine::Vector3 ball = rider->transform().position();
                const engine::Vector3 eye = view->camera->transform().position();
                const float tanHalf = std::tan(view->camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
                const float halfHeight = tanHalf * (ball.z - eye.z);
                const float radius = rider->circleCollider ? rider->circleCollider->radius() : 0.5f;
                highest = std::max(highest, ball.y - ground->groundLevel);
                if (ball.y + radius > eye.y + halfHeight || ball.y - radius < eye.y - halfHeight) {
                    if (outside++ == 0)
                        ADD_FAILURE() << what << ": the ball leaves the picture at frame " << frame << ", "
                                      << ball.y - ground->groundLevel << " above the ground level";
                }
                const engine::Vector3 at = snow->transform().position();
                const float snowHalfHeight = tanHalf * (at.z - eye.z);
                if (std::abs(at.x - eye.x) + aspect * snowHalfHeight > snow->meshScale.x * 0.5f ||
                    std::abs(at.y - eye.y) + snowHalfHeight > snow->meshScale.y * 0.5f) {
                    if (bareSnow++ == 0)
                        ADD_FAILURE() << what << ": the snow stops short of the picture's edge at frame "
                                      << frame << ", the camera " << at.z - eye.z << " behind it, off by "
                                      << at.x - eye.x << ", " << at.y - eye.y;
                }
            }
            EXPECT_EQ(outside, 0) << what << ": frames with the ball outside the picture";
            EXPECT_EQ(bareSnow, 0) << what << ": frames with the snow short of the picture";
        }
    }
    engine::Screen::SetSize(1280, 720);
    EXPECT_GT(highest, 25.0f) << "no ride flew high enough to test the view's backing away";
}

namespace {

/// The pixels (from the screen's lower left) an interface entity covers while it is shown.
std::optional<engine::Rect> ShownPixels(const WispModules::Entities::Entity* entity) {
    if (!entity || !entity->visible() || !entity->gameObject().activeInHierarchy()) return std::nullopt;
    const auto* rect = entity->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    if (engine::Canvas* canvas = rect->rootCanvas()) canvas->EnsureLayout();
    const auto corners = rect->GetWorldCorners();
    engine::Vector2 low(corners[0]), high(corners[0]);
    for (const engine::Vector3& c : corners) {
        low = glm::min(low, engine::Vector2(c));
        high = glm::max(high, engine::Vector2(c));
    }
    return engine::Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

// The challenge panel and its indicator sit at the top of the screen, where a high flight takes
// the ball: while either is shown, the ball is never behind it.
TEST(HeadlessRideTest, TheRiderNeverFliesBehindTheShownChallengePanel) {
    for (const ScreenSize size : {ScreenSize{1280, 720}, ScreenSize{720, 1280}}) {
        int highWhileShown = 0;
        for (std::uint32_t seed : {1u, 7u, 42u}) {
            HeadlessRide ride(RideInShape(size, seed));
            const std::string what = RideName(size, seed);
            ride.Ride(1.0);  // the game scene is up
            const auto* panel = engine::FindObjectOfType<ChallengeInterfaceController>();
            const auto* indicator = engine::FindObjectOfType<ChallengeIndicatorController>();
            ASSERT_TRUE(panel && indicator) << what << ": no challenge panel in the scene";
            int behind = 0;
            for (int frame = 0; frame < 150 * 60; ++frame) {
                ride.Ride(1.0 / 60.0);
                const WorldProgressionController* world = WorldProgressionController::instance();
                const PlayerCharacterController* rider = world ? world->player() : nullptr;
                const ViewController* view = world ? world->view() : nullptr;
                ASSERT_TRUE(rider && view && view->camera) << what;
                const engine::Vector3 ball = rider->transform().position();
                const engine::Vector3 eye = view->camera->transform().position();
                const float tanHalf = std::tan(view->camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
                const float halfHeight = tanHalf * (ball.z - eye.z);
                const float pixelsPerUnit = 0.5f * static_cast<float>(size.height) / halfHeight;
                const float radius = rider->circleCollider ? rider->circleCollider->radius() : 0.5f;
                const engine::Vector2 centre(
                    0.5f * static_cast<float>(size.width) + (ball.x - eye.x) * pixelsPerUnit,
                    0.5f * static_cast<float>(size.height) + (ball.y - eye.y) * pixelsPerUnit);
                const float r = radius * pixelsPerUnit;
                for (const WispModules::Entities::Entity* shown :
                     {panel->entityChallenge.Get(), indicator->indicatorEntity.Get()}) {
                    const std::optional<engine::Rect> area = ShownPixels(shown);
                    if (!area) continue;
                    const GroundGeneratorController* ground = GroundController::MainGroundLayer();
                    if (ground && ball.y - ground->groundLevel > 25.0f) ++highWhileShown;
                    if (centre.x + r > area->x && centre.x - r < area->x + area->width &&
                        centre.y + r > area->y && centre.y - r < area->y + area->height) {
                        if (behind++ == 0)
                            ADD_FAILURE() << what << ": the ball flies behind '" << shown->gameObject().name()
                                          << "' at frame " << frame << ", "
                                          << (ground ? ball.y - ground->groundLevel : 0.0f)
                                          << " above the ground level";
                        break;
                    }
                }
            }
            EXPECT_EQ(behind, 0) << what << ": frames with the ball behind the shown challenge panel";
        }
        EXPECT_GT(highWhileShown, 60) << size.width << "x" << size.height
                                      << ": no ride flew high under a shown panel, so nothing was tested";
    }
}

// From the first frame the ground reaches across the whole view, whatever the window's shape,
// and a window that grows after the start is covered a few frames later.
TEST(HeadlessRideTest, GroundCoversTheViewFromTheFirstFrame) {
    for (const ScreenSize size : {ScreenSize{1280, 720}, ScreenSize{1024, 768}, ScreenSize{720, 1280},
                                  ScreenSize{2560, 1080}, ScreenSize{3840, 1080}, ScreenSize{5120, 1080}}) {
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            HeadlessRide ride(RideInShape(size, seed));
            const std::string what = RideName(size, seed);
            EXPECT_TRUE(ChainCoversView()) << what << ", before the first frame";
            for (int frame = 0; frame < 90; ++frame) {
                ride.Ride(1.0 / 60.0);
                if (!ChainCoversView()) {
                    ADD_FAILURE() << what << ", frame " << frame;
                    break;
                }
            }
            // One piece a frame is added on each side, so a much wider window takes a few frames.
            engine::Screen::SetSize(size.width * 3 / 2, size.height);
            ride.Ride(4.0 / 60.0);
            EXPECT_TRUE(ChainCoversView()) << what << ", a few frames after the window grew";
        }
    }
    engine::Screen::SetSize(1280, 720);
}

namespace {

/// Every piece of the main layer ends where the next one starts.
void ExpectChainJoined(const std::string& when) {
    const GroundGeneratorController* ground = GroundController::MainGroundLayer();
    ASSERT_NE(ground, nullptr) << when;
    ASSERT_GE(ground->ground.size(), 2u) << when;
    for (std::size_t i = 0; i + 1 < ground->ground.size(); ++i) {
        const GroundSegmentController* left = ground->ground[i].Get();
        const GroundSegmentController* right = ground->ground[i + 1].Get();
        ASSERT_TRUE(left && right) << when;
        const engine::Vector2 end = left->start() + engine::Vector2(left->width, left->deltaHeight);
        EXPECT_NEAR(end.x, right->start().x, 0.01f) << when << ": the chain splits after piece " << i;
        EXPECT_NEAR(end.y, right->start().y, 0.01f) << when << ": the chain splits after piece " << i;
    }
}

/// Pieces out in the chain are registered world objects, pieces parked in the pool are not.
void ExpectOnlyPiecesInUseRegistered(const std::string& when) {
    const GroundGeneratorController* ground = GroundController::MainGroundLayer();
    ASSERT_TRUE(ground && ground->groundTemplate) << when;
    auto* source = WispModules::ObjectPooling::PoolObjectExtensionMethods::SourceOf(*ground->groundTemplate);
    ASSERT_TRUE(source && source->objectPool() && source->objectPool()->instanceExists()) << when;
    const WispModules::ObjectPooling::ObjectPoolBehaviour* pool = source->objectPool()->instance();
    int parked = 0;
    for (int i = 0; i < pool->count(); ++i) {
        engine::GameObject& piece = (*pool)[i]->poolGameObject();
        const auto* world = piece.GetComponent<WorldObject>();
        ASSERT_NE(world, nullptr) << when;
        EXPECT_EQ(world->registered, piece.activeSelf()) << when << ": piece " << i;
        if (!piece.activeSelf()) ++parked;
    }
    EXPECT_GT(parked, 0) << when << ": the ride reused no piece, so this proves nothing";
}

/// Whether a piece of the main layer waits in its pool now.
bool AnyPieceParked() {
    const GroundGeneratorController* ground = GroundController::MainGroundLayer();
    return ground && ground->pooledPieces() > 0;
}

}  // namespace

// Pooled pieces outlive the game scene; a piece reused after a reload must shift with the new
// scene's world, or the chain splits at the first recenter of the second run.
TEST(HeadlessRideTest, ReloadedSceneKeepsItsChainJoinedAcrossRecenters) {
    HeadlessRide ride(5);
    const int game = ride.runtime().scenes().BuildIndexOf("game");
    for (int run = 1; run <= 2; ++run) {
        const std::string when = "run " + std::to_string(run);
        if (run == 2) {
            ASSERT_NE(ride.runtime().scenes().LoadSceneNow(game), nullptr);
        }
        const WorldProgressionController* world = WorldProgressionController::instance();
        ASSERT_NE(world, nullptr) << when;
        // Until two recenters have happened and, at the moment looked at, a piece is parked (what
        // else rides in the scene decides how the pool stands at any one second).
        for (int frame = 0; frame < 200 * 60 && (world->recenterCount < 2 || !AnyPieceParked()); ++frame)
            ride.Ride(1.0 / 60.0);
        ASSERT_GE(world->recenterCount, 2) << when << ": the ride never passed the world's bound";
        ExpectChainJoined(when);
        ExpectOnlyPiecesInUseRegistered(when);
        EXPECT_EQ(ride.Figures().ride.belowGroundSteps, 0) << when;
    }
}

namespace {

/// The authored hill settings of the main ground layer in the game scene.
nlohmann::json& MainGroundSettings(nlohmann::json& scene) {
    for (nlohmann::json& object : scene["objects"])
        if (object["name"] == "Ground")
            for (nlohmann::json& component : object["children"][0]["components"])
                if (component["type"] == "GroundGeneratorController") return component["groundSettings"];
    throw std::runtime_error("the game scene has no main ground layer");
}

/// Takes the biomes out, so the main layer builds from its own authored settings.
void RideOnAuthoredGroundSettings(nlohmann::json& scene) {
    auto& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end();)
        it = (*it)["name"] == "World" ? objects.erase(it) : it + 1;
    for (nlohmann::json& object : objects)
        if (object["name"] == "Ground")
            for (nlohmann::json& component : object["children"][0]["components"])
                if (component["type"] == "GroundGeneratorController") component["settingsReady"] = true;
}

nlohmann::json Constant(double value) {
    return {{"useConstant", true}, {"constant", {{"constant", value}}}};
}

}  // namespace

// Hill settings no piece can be built from (no width, a width of nothing, hills a billion units
// high, values past a float's range) are clamped where the pieces draw them, said once in the
// log with the scene file and the field, and the ride goes on.
TEST(HeadlessRideTest, UnusableHillSettingsAreClampedAndTheRideGoesOn) {
    struct Case {
        const char* field;
        std::optional<double> value;  // none: the field is left out
        const char* what;
    };
    const Case cases[] = {
        {"width", std::nullopt, "width missing"},
        {"width", 0.0, "width 0"},
        {"width", -5.0, "width -5"},
        {"width", 1e-30, "width 1e-30"},
        {"width", 1e39, "width beyond a float"},
        {"height", 1e9, "height 1e9"},
        {"height", -1e39, "height beyond a float"},
        {"deltaHeight", -1e30, "deltaHeight -1e30"},
        {"sharpnessLeftHigh", 1e30, "sharpness 1e30"},
        {"leftRightRatio", 1e39, "ratio beyond a float"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture log;
        RideSetup setup;
        setup.seed = 3;
        setup.editScene = [&c](nlohmann::json& scene) {
            RideOnAuthoredGroundSettings(scene);
            nlohmann::json& settings = MainGroundSettings(scene);
            if (c.value) {
                settings[c.field] = Constant(*c.value);
            } else {
                settings.erase(c.field);
            }
        };
        HeadlessRide ride(setup);
        ride.Ride(5.0);
        const RideFigures f = ride.Figures();
        EXPECT_EQ(f.ride.nonFiniteValues, 0);
        EXPECT_GT(f.activePieces, 0);
        EXPECT_GT(f.ride.distance, 1.0) << "the rider rides on";
        // A number past a float's range is refused by the scene reader, which keeps the default;
        // a default the ground cannot use is then clamped too. Either way it is said, not flooded.
        const int said = log.Count(engine::LogLevel::warning, std::string("groundSettings.") + c.field);
        EXPECT_GE(said, 1) << "the field is named";
        EXPECT_LE(said, 2) << "said once by the reader and at most once by the ground";
        EXPECT_TRUE(log.Has(engine::LogLevel::warning, "scenes/game.json: ") ||
                    log.Has(engine::LogLevel::warning, "scene 'game': "))
            << "the warning names the file";
    }
}

// The game scene's frame rate control reads the stored settings as a player's disk holds them:
// a rate it cannot run at is named in a warning and the default applies.
TEST(HeadlessRideTest, AStoredFrameRateTheGameCannotUseFallsBackToTheDefault) {
    for (const char* stored : {"1", "-5", "\"abc\""}) {
        SCOPED_TRACE(stored);
        engine::Application::SetTargetFrameRate(-1);
        testsupport::LogCapture log;
        RideSetup setup;
        setup.storedSettings = std::string(R"({"framerate": )") + stored + "}";
        HeadlessRide ride(setup);
        ride.Ride(0.5);
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
        EXPECT_TRUE(log.Has(engine::LogLevel::warning, "stored frame rate"));
        EXPECT_GT(ride.Figures().ride.distance, 0.0) << "the ride goes on";
    }
    engine::Application::SetTargetFrameRate(-1);
}

// Playing well shows: over a minute, diving on the downhills and letting go before the crests
// carries the rider well past one who never dives, and diving up the climbs does worse than both.
TEST(HeadlessRideTest, GoodDivingRidesFartherThanNoneAndBadDivingLeastOnEverySeed) {
    double noneTotal = 0.0, goodTotal = 0.0;
    for (std::uint32_t seed : {1u, 7u, 42u, 99u, 123u}) {
        double distance[3] = {};
        for (AutoplayStyle style : {AutoplayStyle::none, AutoplayStyle::good, AutoplayStyle::bad}) {
            RideSetup setup;
            setup.seed = seed;
            setup.autoplay = style;
            HeadlessRide ride(setup);
            ride.Ride(60.0);
            distance[static_cast<int>(style)] = ride.Figures().ride.distance;
        }
        const double none = distance[0], good = distance[1], bad = distance[2];
        EXPECT_GT(good, none) << "seed " << seed;
        EXPECT_LT(bad, none) << "seed " << seed;
        EXPECT_LT(bad, good) << "seed " << seed;
        noneTotal += none;
        goodTotal += good;
    }
    EXPECT_GE(goodTotal, 1.3 * noneTotal);
}

// The recorded input, fed back in place of the scripted player, rides the same path.
TEST(HeadlessRideTest, ARecordedRideReplaysToTheSamePath) {
    RunRecording recording;
    RideFigures recorded;
    {
        RideSetup setup;
        setup.seed = 5;
        setup.record = &recording;
        HeadlessRide ride(setup);
        ride.Ride(120.0);
        recorded = ride.Figures();
    }
    ASSERT_GT(recording.timeline.size(), 10u);  // starting and diving, not an idle ride
    RideSetup setup;
    setup.seed = 5;
    setup.replay = &recording;
    HeadlessRide ride(setup);
    ride.Ride(120.0);
    EXPECT_EQ(ride.Figures().ride.pathHash, recorded.ride.pathHash);
    EXPECT_EQ(ride.Figures().ride.jumps, recorded.ride.jumps);
}
