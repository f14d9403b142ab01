#pragma once
// The six kinds of challenge. Each measures progress in its own unit and shows its indicator
// by its own rule; all of them change progress through SetProgress, so nothing moves while the
// challenge is not active.

#include "game/challenges/Challenge.h"

/// Seconds of flight.
class ChallengeAirTime final : public Challenge {
public:
    /// An impact starts the count over.
    bool resetOnLand = false;

    void Update() override;
    bool ShowIndicator() override;
    const char* kindName() const override { return "airTime"; }
    void Reflect(engine::Reflector& r) override;

protected:
    void Subscribe(PlayerCharacterController& rider) override;
};

/// Whole steps of distanceMultiplier × world units to the right since the start, at most one
/// step a frame.
class ChallengeDistance final : public Challenge {
public:
    float distanceMultiplier = 1.0f;

    void Update() override;
    bool ShowIndicator() override { return isActive(); }
    const char* kindName() const override { return "distance"; }
    void Reflect(engine::Reflector& r) override;
};

/// distanceMultiplier × height above the ground level where the current jump began; follows
/// the rider up and down while it flies.
class ChallengeHeight final : public Challenge {
public:
    /// Scaled height from which the indicator shows.
    float minimumRecordHeight = 0.0f;
    float distanceMultiplier = 1.0f;

    void Update() override;
    bool ShowIndicator() override;
    const char* kindName() const override { return "height"; }
    void Reflect(engine::Reflector& r) override;

private:
    float CurrentHeight() const;
};

/// Clean jumps: landings softer than crashPower after a jump of at least minimumJumpLength.
class ChallengeJumps final : public Challenge {
public:
    /// Jumps shorter than this change nothing.
    float minimumCheckLength = 0.0f;
    float minimumJumpLength = 0.0f;
    /// Landings with power per speed at or above this are crashes.
    float crashPower = 1.0f;
    bool resetOnCrash = false;

    /// One landing of the rider.
    void OnLanding(float powerPerSpeed);
    const char* kindName() const override { return "jumps"; }
    void Reflect(engine::Reflector& r) override;

protected:
    void Subscribe(PlayerCharacterController& rider) override;
};

/// Pickups collected.
class ChallengePickups final : public Challenge {
public:
    const char* kindName() const override { return "pickups"; }

protected:
    void Subscribe(PlayerCharacterController& rider) override;
};

/// distanceMultiplier × the rider's current speed.
class ChallengeVelocity final : public Challenge {
public:
    /// Scaled speed from which the indicator shows.
    float minimumRecordVelocity = 0.0f;
    float distanceMultiplier = 1.0f;

    void Update() override;
    bool ShowIndicator() override;
    const char* kindName() const override { return "velocity"; }
    void Reflect(engine::Reflector& r) override;

private:
    float CurrentVelocity() const;
};
