#pragma once
// References and variables of types compared as objects rather than by value: authored
// curves, object templates, sprites and materials (assets, authored as their paths).

#include "engine/assets/Prefab.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/MathReflect.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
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

class SpriteReference : public ValueReference<engine::Sprite*> {
public:
    using ValueReference::ValueReference;
};

class MaterialReference : public ValueReference<engine::Material*> {
public:
    using ValueReference::ValueReference;
};

class SpriteCollectionVariable final : public CollectionVariable<engine::Sprite*> {};

class MaterialCollectionVariable final : public CollectionVariable<engine::Material*> {};

class AnimationCurveVariable final : public ObjectVariable<engine::AnimationCurve> {};

class SceneObjectCollectionVariable final : public CollectionVariable<engine::Prefab*> {};

}  // namespace WispModules::DynamicVariables
