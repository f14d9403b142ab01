/*
 * Simulates particles on the CPU: steady and burst emission, gravity, ageing and removal. Update()
 * scales the frame time and hands it to Simulate(), which cuts it into short calls of Step();
 * Step() moves what is alive first and emits afterwards through EmitOne(). playing_ stays set
 * after a stop until the last particle has died, stoppedEmitting_ marks that fading phase, and
 * paused_ holds Update() back. An idle or paused system suspends its own frame call-ins, so a
 * method that gives it work has to wake it again. Awake() must seed the generator before a random
 * number is drawn.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/RuntimeReset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT_NAMED(engine::ParticleSystem, "ParticleSystem")

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
// Odd, so repeated adding visits all 2^64 values before gNextSeed repeats.
constexpr std::uint64_t kSeedStep = 0x9E3779B97F4A7C15ull;
std::uint64_t gNextSeed = kSeedStep;
std::uint64_t NextSeed() {
    gNextSeed += kSeedStep;
    return gNextSeed;
}
}  // namespace

// Systems without a seed of their own draw the same seeds, in order, in every run.
MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("particle seeds", [] { gNextSeed = kSeedStep; })

void MinMaxFloat::Reflect(Reflector& r) {
    r.Field("min", min);
    r.Field("max", max);
}

void ParticleBurst::Reflect(Reflector& r) {
    r.Field("time", time);
    r.Field("count", count);
}

// The start multipliers are not passed to the reflector; they are separate factors that EmitOne()
// applies on top of these ranges.
void ParticleSystem::MainModule::Reflect(Reflector& r) {
    r.Field("duration", duration);
    r.Field("loop", loop);
    r.Field("startLifetime", startLifetime);
    r.Field("startSpeed", startSpeed);
    r.Field("startSize", startSize);
    r.Field("startRotation", startRotation);
    r.Field("startColor", startColor);
    r.Field("gravityModifier", gravityModifier);
    r.Field("simulationSpace", simulationSpace);
    r.Field("simulationSpeed", simulationSpeed);
    r.Field("useUnscaledTime", useUnscaledTime);
    r.Field("maxParticles", maxParticles);
    r.Field("playOnAwake", playOnAwake);
}

void ParticleSystem::EmissionModule::Reflect(Reflector& r) {
    r.Field("enabled", enabled);
    r.Field("rateOverTime", rateOverTime);
    r.Field("bursts", bursts);
}

void ParticleSystem::ShapeModule::Reflect(Reflector& r) {
    r.Field("enabled", enabled);
    r.Field("shapeType", shapeType);
    r.Field("radius", radius);
    r.Field("angle", angle);
}

void ParticleSystem::ColorOverLifetimeModule::Reflect(Reflector& r) {
    r.Field("enabled", enabled);
    r.Field("color", color);
}

void ParticleSystem::SizeOverLifetimeModule::Reflect(Reflector& r) {
    r.Field("enabled", enabled);
    r.Field("size", size);
}

// Only settings and the seed go through here; live particles, the clock and the play flags do not.
void ParticleSystem::Reflect(Reflector& r) {
    r.Field("main", main);
    r.Field("emission", emission);
    r.Field("shape", shape);
    r.Field("colorOverLifetime", colorOverLifetime);
    r.Field("sizeOverLifetime", sizeOverLifetime);
    r.Field("randomSeed", randomSeed);
}

// Returns a value in [0, 1): the shift by 40 keeps the top 24 bits of the product, as many as a
// float holds exactly, and dividing by 2^24 can never round up to 1. The state must not be zero,
// or it would stay zero for good.
float ParticleSystem::NextUnit() {
    // xorshift64*: small, fast, and only this system's.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1 << 24);
}

// A constant range takes no random number, so turning a constant into a range shifts every later
// draw of this system.
float ParticleSystem::Draw(const MinMaxFloat& range) {
    if (range.min == range.max) return range.min;
    return range.min + (range.max - range.min) * NextUnit();
}

// Setting the lowest bit keeps the state from being zero, which the generator could never leave.
void ParticleSystem::Awake() {
    rng_ =
        randomSeed ? (static_cast<std::uint64_t>(randomSeed) * 0x9E3779B97F4A7C15ull) | 1u : NextSeed() | 1u;
}

void ParticleSystem::OnEnable() {
    // Starts by itself only once, so disabling and enabling the object again does not restart a
    // system that was stopped. Children are left out here; each has its own playOnAwake.
    if (main.playOnAwake && !autoPlayed_) {
        autoPlayed_ = true;
        Play(false);
    }
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& call) {
    if (!withChildren) {
        call(*this);
        return;
    }
    std::vector<ParticleSystem*> all;
    gameObject().GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* system : all) call(*system);
}

// A system that is paused in mid-cycle goes on from where it was; the clock and the emission
// remainder restart only when it was not playing or had stopped emitting. Particles still alive
// are kept either way.
void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        if (!s.playing_ || s.stoppedEmitting_) {
            s.time_ = 0.0f;
            s.emitAccumulator_ = 0.0f;
        }
        s.playing_ = true;
        s.paused_ = false;
        s.stoppedEmitting_ = false;
        s.SetFrameCallinsSuspended(false);
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) {
        // With nothing playing and nothing alive there is nothing to freeze, so the flag stays
        // clear.
        if (s.playing_ || !s.particles_.empty()) s.paused_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& s) {
        s.stoppedEmitting_ = true;
        s.paused_ = false;
        if (behavior == ParticleStopBehavior::stopEmittingAndClear) s.particles_.clear();
        // With particles left, playing_ stays true and Step() clears it once the last one has
        // died.
        if (s.particles_.empty())
            s.playing_ = false;
        else
            s.SetFrameCallinsSuspended(false);  // a paused one lets what is alive fade
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

// Wakes the system even when it is not playing, so that Update() ages and moves the new particles.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    if (!particles_.empty()) SetFrameCallinsSuspended(false);
}

void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped before any random number is drawn for it.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Particle p;
    Vector3 direction(0.0f, 1.0f, 0.0f);
    Vector3 offset(0.0f);
    if (shape.enabled) {
        // Drawn for every enabled shape, though only the circle uses it, so it is part of the
        // random sequence of all of them.
        const float a = NextUnit() * 6.2831853f;
        switch (shape.shapeType) {
            case ParticleShapeType::point:
                break;
            case ParticleShapeType::circle: {
                // The square root spreads particles evenly over the area: a draw of 0.25 gives
                // half the radius, and the inner half of a disc holds a quarter of its area.
                const float r = shape.radius * std::sqrt(NextUnit());
                offset = Vector3(std::cos(a) * r, std::sin(a) * r, 0.0f);
                direction = glm::length(offset) > 0.0f ? glm::normalize(offset) : Vector3(0, 1, 0);
                break;
            }
            case ParticleShapeType::cone: {
                // Maps [0, 1) to plus or minus the angle: with 25 degrees a draw of 0.75 gives
                // 12.5. The spread stays in the xy plane, and a positive one leans towards -x.
                const float spread = (NextUnit() * 2.0f - 1.0f) * shape.angle * kDeg2Rad;
                direction = Vector3(-std::sin(spread), std::cos(spread), 0.0f);
                offset = Vector3((NextUnit() * 2.0f - 1.0f) * shape.radius, 0.0f, 0.0f);
                break;
            }
            case ParticleShapeType::edge:
                offset = Vector3((NextUnit() * 2.0f - 1.0f) * shape.radius, 0.0f, 0.0f);
                break;
        }
    }
    const float speed = Draw(main.startSpeed) * main.startSpeedMultiplier;
    p.velocity = direction * speed;
    p.position = offset;
    // World particles take the transform's pose only at birth and do not follow it later; local
    // ones stay relative to it.
    if (main.simulationSpace == ParticleSimulationSpace::world) {
        p.position = transform().TransformPoint(offset);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    // The floor keeps the divisions by startLifetime in CurrentColor() and CurrentSize() away from
    // zero.
    p.startLifetime = std::max(0.0001f, Draw(main.startLifetime) * main.startLifetimeMultiplier);
    p.remainingLifetime = p.startLifetime;
    p.startSize = Draw(main.startSize) * main.startSizeMultiplier;
    p.rotation = Draw(main.startRotation) * main.startRotationMultiplier;
    p.startColor = main.startColor;
    particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
    // Age and move what is alive.
    const Vector3 gravity(0.0f, -kGravity * main.gravityModifier, 0.0f);
    Vector3 localGravity = gravity;
    // Local velocities are in the object's axes, so gravity is turned into them to keep pulling
    // down in the world.
    if (main.simulationSpace == ParticleSimulationSpace::local)
        localGravity = transform().InverseTransformDirection(gravity);
    // One pass: the ones still alive close up behind those that died, in their order.
    const Vector3 gravityStep = localGravity * dt;
    std::size_t alive = 0;
    // Of A, B, C with B dying, C is copied from index 2 to index 1 and the list is cut to two.
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) continue;
        // Velocity changes before position, so this step's gravity already counts in this step's
        // movement.
        p.velocity += gravityStep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        if (alive != i) particles_[alive] = p;
        ++alive;
    }
    particles_.resize(alive);

    if (!playing_ || stoppedEmitting_) {
        if (particles_.empty()) playing_ = false;
        return;
    }
    const float before = time_;
    time_ += dt;
    if (emission.enabled) {
        // The fraction carries over: a rate of 10 over 0.25 s adds 2.5, which emits two particles
        // and keeps 0.5. At the particle limit the whole part is spent all the same, so no backlog
        // builds up.
        emitAccumulator_ += emission.rateOverTime * emission.rateOverTimeMultiplier * dt;
        while (emitAccumulator_ >= 1.0f) {
            emitAccumulator_ -= 1.0f;
            EmitOne();
        }
        // The window includes its start but not its end, so a burst on the border between two
        // steps does not go off in both.
        for (auto& burst : emission.bursts)
            if (burst.time >= before && burst.time < time_) Emit(burst.count);
    }
    if (time_ >= main.duration) {
        if (main.loop) {
            // Keeps the overshoot: 5.02 in a cycle of 5 goes on at 0.02. The lower bound avoids
            // fmod by zero, which would make the clock NaN.
            time_ = std::fmod(time_, std::max(main.duration, 0.0001f));
        } else {
            // playing_ stays set so that the remaining particles can live out their time.
            stoppedEmitting_ = true;
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    // Long spans are split: 0.1 s with a cap of 0.03 runs as three steps of 0.03 and a shorter
    // rest. The floor of 0.001 keeps the loop moving when the setting is zero or negative.
    const float cap = std::max(0.001f, Time::maximumParticleDeltaTime());
    while (seconds > 0.0f) {
        const float step = std::min(seconds, cap);
        Step(step);
        seconds -= step;
    }
}

void ParticleSystem::Update() {
    if (paused_ || (!playing_ && particles_.empty())) {
        // Nothing moves until it plays or is given particles again, which wakes it.
        SetFrameCallinsSuspended(true);
        return;
    }
    const float dt =
        (main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * main.simulationSpeed;
    if (dt > 0.0f) Simulate(dt);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles) {
    // Entries beyond maxParticles are cut from the end.
    particles_ = particles;
    if (static_cast<int>(particles_.size()) > main.maxParticles)
        particles_.resize(static_cast<std::size_t>(main.maxParticles));
    if (!particles_.empty()) SetFrameCallinsSuspended(false);
}

// The delta is in simulation space, so for a local system it is along the object's own axes.
// Velocities stay as they are.
void ParticleSystem::MoveParticles(const Vector3& delta) {
    for (auto& p : particles_) p.position += delta;
}

// The gradient is read by age, 0 at birth and 1 at death: with 0.5 s left of 2 s it is sampled at
// 0.75.
Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.startColor;
    if (colorOverLifetime.enabled)
        c *= colorOverLifetime.color.Evaluate(1.0f - p.remainingLifetime / p.startLifetime);
    return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float size = p.startSize;
    if (sizeOverLifetime.enabled)
        size *= sizeOverLifetime.size.Evaluate(1.0f - p.remainingLifetime / p.startLifetime);
    return size;
}

}  // namespace engine
