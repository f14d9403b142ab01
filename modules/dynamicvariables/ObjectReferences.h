#pragma once
// References and variables of types compared as objects rather than by value: authored
// curves and object templates.

#include "engine/assets/Prefab.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/MathReflect.h"
#include "modules/dynamicvariables/CollectionVariable.h"
#include "modules/dynamicvariables/ValueReference.h"
#include "modules/dynamicvariables/ValueVariable.h"

namespace WispModules::DynamicVariables {

class AnimationCurveReference : public ValueReference<engine::AnimationCurve> {
public:
    using ValueReference::ValueReference;
};

/// A template to instantiate, authored as its path ("templates/...").
class SceneObjectReference : public ValueReference<engine::Prefab*> {
public:
    using ValueReference::ValueReference;
};

class AnimationCurveVariable final : public ObjectVariable<engine::AnimationCurve> {};

class SceneObjectCollectionVariable final : public CollectionVariable<engine::Prefab*> {};

}  // namespace WispModules::DynamicVariables
