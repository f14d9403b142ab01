#pragma once
// A particle system: emits particles over time and in bursts from a shape, moves them under
// gravity, fades and shrinks them over their lifetime. Simulated on the CPU in every run
// (headless too), so what it does never depends on having a screen; a
// ParticleSystemRenderer on the same object draws it.
//
// It draws its random numbers from a generator of its own, so particles never shift the
// game's seeded sequence.

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Types.h"
#include "engine/reflect/EnumNames.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A value that is either constant (min == max) or drawn uniformly between the two.
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;
    MinMaxFloat() = default;
    MinMaxFloat(float constant) : min(constant), max(constant) {}
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    void Reflect(Reflector& r);
};

enum class ParticleSimulationSpace { local, world };
enum class ParticleShapeType { point, circle, cone, edge };
enum class ParticleStopBehavior { stopEmitting, stopEmittingAndClear };

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;
    /// Degrees about z.
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    Color startColor{1.0f};
};

struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    void Reflect(Reflector& r);
};

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        MinMaxFloat startLifetime{1.0f};
        MinMaxFloat startSpeed{5.0f};
        MinMaxFloat startSize{1.0f};
        /// Degrees.
        MinMaxFloat startRotation{0.0f};
        Color startColor{1.0f};
        float startLifetimeMultiplier = 1.0f;
        float startSpeedMultiplier = 1.0f;
        float startSizeMultiplier = 1.0f;
        float startRotationMultiplier = 1.0f;
        float gravityModifier = 0.0f;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::local;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
        bool playOnAwake = true;
        void Reflect(Reflector& r);
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        float rateOverTimeMultiplier = 1.0f;
        std::vector<ParticleBurst> bursts;
        void Reflect(Reflector& r);
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleShapeType shapeType = ParticleShapeType::cone;
        float radius = 1.0f;
        /// Cone half angle in degrees around the local +y axis.
        float angle = 25.0f;
        void Reflect(Reflector& r);
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
        void Reflect(Reflector& r);
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size;
        void Reflect(Reflector& r);
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    /// 0: a seed of its own, different for every system.
    std::uint32_t randomSeed = 0;

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::stopEmitting);
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, whatever the state.
    void Emit(int count);
    /// Advances by `seconds` (also while paused or stopped, as editors and tests need).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && !paused_ && !stoppedEmitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return time_; }

    /// The live particles (positions in the simulation space).
    const std::vector<Particle>& particles() const { return particles_; }
    int GetParticles(std::vector<Particle>& out) const;
    void SetParticles(const std::vector<Particle>& particles);
    /// Moves every live particle (a world shift).
    void MoveParticles(const Vector3& delta);

    /// Colour and size of a particle now, after the lifetime modules.
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& call);
    void Step(float dt);
    void EmitOne();
    float Draw(const MinMaxFloat& range);
    float NextUnit();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool paused_ = false;
    bool stoppedEmitting_ = false;
    bool autoPlayed_ = false;
    float time_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    std::uint64_t rng_ = 0;
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::ParticleSimulationSpace, "local", "world");
MOODSLOPE_ENUM_NAMES(engine::ParticleShapeType, "point", "circle", "cone", "edge");
