#pragma once
// Game units and Box2D's units.
//
// Box2D caps a body's travel at 2 of its units per step and is tuned for moving shapes of 0.1
// to 10 units in a world of a few kilometres. The rider is 1 game unit across, rides at well
// under 90 units per second with 50 steps a second and never gets further than 1000 units from
// the origin (the world is recentered before that). Half a physics unit per game unit keeps all
// of it well inside: the rider is 0.5 physics units across, its fastest step (about 45 units a
// second seen in play) 0.45 of the 2 physics units allowed, and the world a few hundred physics
// units wide. A power of two keeps the conversion exact, so recentering by a whole number of
// game units stays exact in the physics world too.

namespace engine {

inline constexpr float kPhysicsUnitsPerGameUnit = 0.5f;
inline constexpr float kGameUnitsPerPhysicsUnit = 1.0f / kPhysicsUnitsPerGameUnit;
/// Box2D's cap on a body's travel in one step (b2_maxTranslation), in physics units.
inline constexpr float kPhysicsMaxTravelPerStep = 2.0f;
/// The same cap in game units.
inline constexpr float kMaxTravelPerStep = kPhysicsMaxTravelPerStep * kGameUnitsPerPhysicsUnit;

}  // namespace engine
