/*
 * Runs particle systems through fixed frames and compares the live count, state and sizes with
 * what rate, lifetime and bursts predict. MakeSystem gives the tests the same base: 20 particles a
 * second that live for one second and start without speed. The tests then change settings on the
 * running system and let RunFor move time on. The last test also passes the particles through the
 * frame builder to count vertices, without a GPU.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

ParticleSystem* MakeSystem(Runtime& runtime) {
    auto* object = GameObject::Create("Sparks");
    ParticleSystem* system = nullptr;
    {
        // The settings are made while the batch is open, so lifetime, rate and seed are in place
        // before it closes and before a frame runs.
        Runtime::Batch batch(runtime);
        system = object->AddComponent<ParticleSystem>();
        system->main.startLifetime = 1.0f;
        system->main.startSpeed = 0.0f;
        system->emission.rateOverTime = 20.0f;
        system->randomSeed = 7;
    }
    return system;
}

void RunFor(Runtime& runtime, float seconds) {
    // At 0.02 seconds a frame there are 50 to the second. Adding 0.5 rounds to the nearest count,
    // so 1.1 seconds gives 55 frames even if the float product falls just short.
    for (int i = 0; i < static_cast<int>(seconds * 50.0f + 0.5f); ++i) runtime.Frame(0.02f);
}

}  // namespace

TEST(ParticleSystem, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    Runtime runtime;
    ParticleSystem* system = MakeSystem(runtime);
    EXPECT_TRUE(system->isPlaying()) << "plays on awake";
    RunFor(runtime, 0.5f);
    // 20 a second for half a second gives 10; the tolerance allows for one particle falling on
    // either side of a frame.
    EXPECT_NEAR(system->particleCount(), 10, 1);
    RunFor(runtime, 1.5f);
    // A steady state: a second's worth of particles is alive.
    EXPECT_NEAR(system->particleCount(), 20, 1);
    system->emission.rateOverTimeMultiplier = 0.0f;
    // Slightly more than the one second lifetime, so the last particle emitted has died too.
    RunFor(runtime, 1.1f);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST(ParticleSystem, StopPauseAndBursts) {
    Runtime runtime;
    ParticleSystem* system = MakeSystem(runtime);
    system->emission.rateOverTime = 0.0f;
    system->emission.bursts = {{0.1f, 5}};
    system->main.duration = 0.5f;
    RunFor(runtime, 0.2f);
    EXPECT_EQ(system->particleCount(), 5);
    system->Pause();
    RunFor(runtime, 2.0f);
    EXPECT_TRUE(system->isPaused());
    EXPECT_EQ(system->particleCount(), 5) << "paused particles neither age nor die";
    system->Play();
    RunFor(runtime, 0.5f);
    // The pause held the clock at 0.2, so it now stands at 0.7. The second cycle began at 0.5 and
    // its burst came at 0.6; the first five are about 0.6 old and still alive.
    EXPECT_EQ(system->particleCount(), 10) << "looping: the burst comes again next cycle";

    system->Stop();
    EXPECT_FALSE(system->isEmitting());
    EXPECT_GT(system->particleCount(), 0) << "stopping lets live particles finish";
    RunFor(runtime, 1.1f);
    EXPECT_TRUE(system->isStopped());
    system->Play();
    system->Emit(3);
    system->Stop(true, ParticleStopBehavior::stopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST(ParticleSystem, AnIdleSystemIsNotCalledUntilItPlaysOrIsGivenParticles) {
    Runtime runtime;
    ParticleSystem* system = MakeSystem(runtime);
    system->Stop(true, ParticleStopBehavior::stopEmittingAndClear);
    RunFor(runtime, 0.1f);
    EXPECT_TRUE(system->frameCallinsSuspended()) << "nothing alive, nothing to emit";
    // Each way back: emitting by hand, playing, and a paused system stopped with particles left.
    system->Emit(2);
    // No frame has run since Emit, so the call itself has to lift the suspension.
    EXPECT_FALSE(system->frameCallinsSuspended());
    RunFor(runtime, 1.1f);
    EXPECT_EQ(system->particleCount(), 0) << "what was emitted lived out its life";
    EXPECT_TRUE(system->frameCallinsSuspended());
    system->Play();
    RunFor(runtime, 0.5f);
    EXPECT_NEAR(system->particleCount(), 10, 1);
    system->Pause();
    RunFor(runtime, 0.1f);
    EXPECT_TRUE(system->frameCallinsSuspended());
    // Pausing suspended the calls with particles still alive. Stop has to resume them, or those
    // particles would never age.
    system->Stop();
    RunFor(runtime, 1.1f);
    EXPECT_EQ(system->particleCount(), 0) << "stopped, the paused particles fade";
}

TEST(ParticleSystem, MultipliersColourAndSizeApplyAndTheGameRandomIsUntouched) {
    Runtime runtime;
    Random::InitState(42);
    // Taken before the system is made, so both its setup and its emission have to leave the shared
    // generator alone.
    const auto before = Random::state();
    ParticleSystem* system = MakeSystem(runtime);
    system->main.startSize = MinMaxFloat(1.0f, 2.0f);
    system->main.startSizeMultiplier = 3.0f;
    system->main.startColor = Color(1, 0.5f, 0, 1);
    system->sizeOverLifetime.enabled = true;
    system->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0);
    RunFor(runtime, 0.5f);
    EXPECT_EQ(Random::state(), before);
    ASSERT_GT(system->particleCount(), 0);
    for (const Particle& p : system->particles()) {
        // The multiplier scales both ends of the range: 1 to 2 times 3 is 3 to 6.
        EXPECT_GE(p.startSize, 3.0f);
        EXPECT_LE(p.startSize, 6.0f);
        // The curve falls from 1 at birth to 0 at death, so a particle with any age is smaller
        // than it started.
        EXPECT_LT(system->CurrentSize(p), p.startSize);
        EXPECT_EQ(system->CurrentColor(p), Color(1, 0.5f, 0, 1));
    }
    // Live particles can be moved (a world shift) and read back.
    const Vector3 first = system->particles().front().position;
    system->MoveParticles({-100, 0, 0});
    std::vector<Particle> copy;
    system->GetParticles(copy);
    EXPECT_EQ(copy.front().position, first + Vector3(-100, 0, 0));
}

TEST(ParticleSystem, RendererDrawsOneQuadPerLiveParticle) {
    Runtime runtime;
    auto* cameraObject = GameObject::Create("Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    ParticleSystem* system = MakeSystem(runtime);
    system->gameObject().AddComponent<ParticleSystemRenderer>();
    RunFor(runtime, 0.5f);
    FrameBuilder builder;
    DrawList list;
    builder.Build(*camera, Renderer::All(), list);
    // About 10 particles give about 40 vertices, and sharing one material keeps them in a single
    // draw call.
    EXPECT_EQ(list.vertices.size(), 4u * static_cast<std::size_t>(system->particleCount()));
    EXPECT_EQ(list.drawCalls(), 1u);
}
