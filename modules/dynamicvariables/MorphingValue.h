#pragma once
// A value that wanders: every random interval it picks a random target and glides there.

#include "engine/reflect/Reflector.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/dynamicvariables/RandomValues.h"

namespace WispModules::DynamicVariables {

class MorphingValue {
public:
    RandomFloat randomTarget;
    /// Seconds between target changes.
    RandomFloat randomTime;
    /// Seconds until the next target change.
    float timer = 0.0f;
    float value = 0.0f;
    float valueTarget = 0.0f;
    LerpMoveValue speed;

    /// A fresh target and interval; the value is pulled into the target range.
    void ResetTarget();
    void Update(float time);
    void Copy(const MorphingValue& other);
    void Reflect(engine::Reflector& r);
};

}  // namespace WispModules::DynamicVariables
