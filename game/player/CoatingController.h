#pragma once
// What the rider is coated with: for every kind of coat (a pooled particle effect template,
// leaves or snow) the volumes of that kind it is inside, and the one coat of that kind it
// carries. Inside a volume the coat grows with the distance ridden; outside it wears off.
// The coats are public for whatever shows them on the rider (a tint, say): read `coats`, or
// `CoatAmount` for a kind, at any time after the rider woke.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <map>
#include <vector>

namespace engine {
class Rigidbody2D;
}
class CoatingEffectController;
class CoatingVolume;
class WorldObject;

class CoatingController final : public engine::Component {
public:
    /// Coats put on the rider since the runtime started (a new one from the pool each time a
    /// kind starts afresh), for the ride's figures.
    static int coatsStarted;

    engine::Ref<WorldObject> worldObject;
    engine::Ref<engine::Rigidbody2D> body;
    /// Scale factor of every coat effect on this rider.
    float size = 1.0f;
    /// By coat template (the source object of a kind): the volumes of that kind it is inside.
    std::map<CoatingEffectController*, std::vector<engine::Ref<CoatingVolume>>> enteredVolumes;
    /// By coat template: the active coat of that kind.
    std::map<CoatingEffectController*, engine::Ref<CoatingEffectController>> coats;

    /// Adds |body velocity| × coatAmount to the kind's coat, making the coat first when the
    /// rider has none of that kind.
    void AddCoating(CoatingEffectController& coatTemplate, float coatAmount);
    /// Forgets `instance` (it drained away and goes back to its pool).
    void RemoveCoating(CoatingEffectController& instance);
    void EnterVolume(CoatingVolume& volume);
    void LeaveVolume(CoatingVolume& volume);

    /// The current amount of the kind's coat; 0 without one.
    float CoatAmount(const CoatingEffectController& coatTemplate) const;
    /// The rider's speed, units per second (0 without a body).
    float Speed() const;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;

    static void ResetCount() { coatsStarted = 0; }

private:
    void OnPreRecenter(engine::Vector2 move);
    void OnPostRecenter();
    engine::Subscription preShift_;
    engine::Subscription postShift_;
};
