// The variable asset types, registered by the names authored data uses.

#include "engine/math/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/dynamicvariables/CollectionVariable.h"
#include "modules/dynamicvariables/ObjectReferences.h"
#include "modules/dynamicvariables/RandomVariables.h"
#include "modules/dynamicvariables/ValueVariable.h"

namespace WispModules::DynamicVariables {

// Each read draws a new number and stores nothing, so two readers of one asset can see different
// values. A caller that needs the same number for several steps has to keep the result.
float RandomFloatVariable::value() const {
    return engine::Random::Range(min.value(), max.value());
}

int RandomIntVariable::value() const {
    return engine::Random::Range(min.value(), max.value());
}

// One random factor scales all channels together, so the result lies on the straight blend between
// the two colours: with min (0, 0, 0, 1), max (1, 0.5, 0, 1) and a draw of 0.5 it is (0.5, 0.25,
// 0, 1). The minimum is read once because the formula uses it twice and both uses must see the
// same colour.
engine::Color RandomColorVariable::value() const {
    const engine::Color low = min.value();
    return low + (max.value() - low) * engine::Random::value();
}

}  // namespace WispModules::DynamicVariables

using namespace WispModules::DynamicVariables;
MOODSLOPE_ASSET_NAMED(FloatVariable, "FloatVariable")
MOODSLOPE_ASSET_NAMED(IntVariable, "IntVariable")
MOODSLOPE_ASSET_NAMED(BoolVariable, "BoolVariable")
MOODSLOPE_ASSET_NAMED(StringVariable, "StringVariable")
MOODSLOPE_ASSET_NAMED(ColorVariable, "ColorVariable")
MOODSLOPE_ASSET_NAMED(FloatCollectionVariable, "FloatCollectionVariable")
MOODSLOPE_ASSET_NAMED(IntCollectionVariable, "IntCollectionVariable")
MOODSLOPE_ASSET_NAMED(StringCollectionVariable, "StringCollectionVariable")
MOODSLOPE_ASSET_NAMED(ColorCollectionVariable, "ColorCollectionVariable")
MOODSLOPE_ASSET_NAMED(RandomFloatVariable, "RandomFloatVariable")
MOODSLOPE_ASSET_NAMED(RandomIntVariable, "RandomIntVariable")
MOODSLOPE_ASSET_NAMED(RandomColorVariable, "RandomColorVariable")
MOODSLOPE_ASSET_NAMED(AnimationCurveVariable, "AnimationCurveVariable")
MOODSLOPE_ASSET_NAMED(SceneObjectCollectionVariable, "SceneObjectCollectionVariable")
MOODSLOPE_ASSET_NAMED(SpriteCollectionVariable, "SpriteCollectionVariable")
MOODSLOPE_ASSET_NAMED(MaterialCollectionVariable, "MaterialCollectionVariable")
