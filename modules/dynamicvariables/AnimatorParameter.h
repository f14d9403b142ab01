#pragma once
// One authored parameter write to an animation state machine.

#include "engine/animation/Animator.h"
#include "engine/reflect/Reflector.h"

#include <string>

namespace WispModules::DynamicVariables {

class AnimatorParameter {
public:
    std::string parameterName;
    engine::AnimatorParameterType type = engine::AnimatorParameterType::floatType;
    float valueFloat = 0.0f;
    int valueInt = 0;
    bool valueBool = false;

    /// Writes the parameter by its kind; a kind the animator does not know does nothing.
    void ApplyTo(engine::Animator& animator) const;
    void Reflect(engine::Reflector& r);
};

}  // namespace WispModules::DynamicVariables
