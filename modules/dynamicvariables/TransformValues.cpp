/*
 * Reads and writes one facet of the object's transform, in local or world space as the local flag
 * says. The vector overloads follow valueType to position, Euler angles or scale, while the
 * quaternion overloads deal with the rotation whatever valueType holds.
 */
#include "modules/dynamicvariables/TransformValues.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

namespace WispModules::DynamicVariables {

void TransformValues::Reflect(engine::Reflector& r) {
    r.Field("valueType", valueType);
    r.Field("local", local);
}

// The pointer is never read: its type alone picks the overload, since functions cannot be
// overloaded on their return type.
engine::Vector3 TransformValues::FacetValue(engine::Vector3*) const {
    const engine::Transform& t = transform();
    switch (valueType) {
        case TransformValueType::position:
            return local ? t.localPosition() : t.position();
        case TransformValueType::rotation:
            return local ? t.localEulerAngles() : t.eulerAngles();
        case TransformValueType::scale:
            return local ? t.localScale() : t.lossyScale();
    }
    // Reached only if valueType holds a number outside the three cases.
    return engine::Vector3(0.0f);
}

void TransformValues::SetFacetValue(const engine::Vector3& v) {
    engine::Transform& t = transform();
    switch (valueType) {
        case TransformValueType::position:
            if (local) {
                t.SetLocalPosition(v);
            } else {
                t.SetPosition(v);
            }
            break;
        case TransformValueType::rotation:
            if (local) {
                t.SetLocalEulerAngles(v);
            } else {
                t.SetEulerAngles(v);
            }
            break;
        case TransformValueType::scale:
            // A scale is written in local space only. The world scale can be read through
            // lossyScale, but writing it without the local flag changes nothing.
            if (local) t.SetLocalScale(v);
            break;
    }
}

engine::Quaternion TransformValues::FacetValue(engine::Quaternion*) const {
    return local ? transform().localRotation() : transform().rotation();
}

void TransformValues::SetFacetValue(const engine::Quaternion& q) {
    if (local) {
        transform().SetLocalRotation(q);
    } else {
        transform().SetRotation(q);
    }
}

}  // namespace WispModules::DynamicVariables

MOODSLOPE_COMPONENT_NAMED(WispModules::DynamicVariables::TransformValues, "TransformValues")
