#pragma once
// Exposes its object's position, rotation or scale as a value that references can bind to.

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/reflect/EnumNames.h"
#include "modules/dynamicvariables/IValue.h"

namespace WispModules::DynamicVariables {

enum class TransformValueType { position = 0, rotation = 1, scale = 2 };

class TransformValues final : public engine::Component,
                              public ValueFacet<engine::Vector3>,
                              public ValueFacet<engine::Quaternion> {
public:
    TransformValueType valueType = TransformValueType::position;
    /// Local values, else world values.
    bool local = true;

    void Reflect(engine::Reflector& r) override;

protected:
    /// Position, Euler angles in degrees, or scale (the world scale when not local).
    engine::Vector3 FacetValue(engine::Vector3*) const override;
    /// A world scale cannot be set and is ignored.
    void SetFacetValue(const engine::Vector3& v) override;
    /// The rotation, whatever valueType is.
    engine::Quaternion FacetValue(engine::Quaternion*) const override;
    void SetFacetValue(const engine::Quaternion& q) override;
};

}  // namespace WispModules::DynamicVariables

MOODSLOPE_ENUM_NAMES(WispModules::DynamicVariables::TransformValueType, "position", "rotation", "scale");
