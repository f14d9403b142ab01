#pragma once
// One step toward a target: an exponential approach (lerp), a linear one (move), or both in
// that order. Every Move takes a time step; a negative step means this frame's scaled step.

#include "engine/math/Types.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Reflector.h"
#include "modules/dynamicvariables/ValueReference.h"

namespace WispModules::DynamicVariables {

enum class LerpMoveMode { both = 0, lerp = 1, move = 2 };

class LerpMoveValue {
public:
    LerpMoveValue() = default;
    /// Mode both, with both speeds as constants.
    LerpMoveValue(float lSpeed, float mSpeed) : lerpSpeed(lSpeed), moveSpeed(mSpeed) {}

    LerpMoveMode mode = LerpMoveMode::both;
    /// Per second: each step covers dt × lerpSpeed (at most all) of the remaining distance.
    FloatReference lerpSpeed;
    /// Units per second of the linear step (degrees per second for rotations).
    FloatReference moveSpeed;

    bool useLerp() const;
    bool useMove() const;

    float Move(float v, float t, float dt) const;
    engine::Vector2 Move(const engine::Vector2& v, const engine::Vector2& t, float dt) const;
    engine::Vector3 Move(const engine::Vector3& v, const engine::Vector3& t, float dt) const;
    engine::Quaternion Move(const engine::Quaternion& v, const engine::Quaternion& t, float dt) const;

    /// Takes both speeds (constants and bindings alike); the mode stays.
    void Copy(const LerpMoveValue& other);
    void Reflect(engine::Reflector& r);

private:
    template <class V>
    V MoveVector(V v, const V& t, float dt) const;
};

}  // namespace WispModules::DynamicVariables

MOODSLOPE_ENUM_NAMES(WispModules::DynamicVariables::LerpMoveMode, "both", "lerp", "move");
