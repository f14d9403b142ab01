/*
 * Turns one authored record into a single animator call, with the type field choosing which stored
 * value is sent.
 */
#include "modules/dynamicvariables/AnimatorParameter.h"

namespace WispModules::DynamicVariables {

void AnimatorParameter::ApplyTo(engine::Animator& animator) const {
    switch (type) {
        case engine::AnimatorParameterType::floatType:
            animator.SetFloat(parameterName, valueFloat);
            break;
        case engine::AnimatorParameterType::intType:
            animator.SetInteger(parameterName, valueInt);
            break;
        case engine::AnimatorParameterType::boolType:
            animator.SetBool(parameterName, valueBool);
            break;
        // A trigger has no value to send, so the three value fields are ignored.
        case engine::AnimatorParameterType::trigger:
            animator.SetTrigger(parameterName);
            break;
    }
}

void AnimatorParameter::Reflect(engine::Reflector& r) {
    // All three values are listed whatever the type is, so the ones not in use are kept too.
    r.Field("parameterName", parameterName);
    r.Field("type", type);
    r.Field("valueFloat", valueFloat);
    r.Field("valueInt", valueInt);
    r.Field("valueBool", valueBool);
}

}  // namespace WispModules::DynamicVariables
