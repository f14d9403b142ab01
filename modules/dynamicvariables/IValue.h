#pragma once
// What a value reference can point at: a shared variable asset, a random variable or a
// component that exposes one of its properties (TransformValues).

#include "engine/math/Types.h"

#include "modules/utilitycollection/TypeName.h"

#include <string>
#include <typeinfo>

namespace WispModules::DynamicVariables {

/// Marker base of every IValue<T>, so a source can be held without knowing its T.
class IValueBase {
public:
    virtual ~IValueBase() = default;
};

template <class T>
class IValue : public virtual IValueBase {
public:
    virtual T value() const = 0;
    virtual void SetValue(const T& value) = 0;
};

/// The full name of a value type, as log lines show it.
template <class T>
std::string ValueTypeName() {
    if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "std::string";
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        return "engine::Vector2";
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        return "engine::Vector3";
    } else if constexpr (std::is_same_v<T, engine::Color>) {
        return "engine::Color";
    } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
        return "engine::Quaternion";
    } else {
        return UtilityCollection::DemangledName(typeid(T));
    }
}

}  // namespace WispModules::DynamicVariables

namespace WispModules::DynamicVariables {

/// Lets one class be a value of several types at once (a transform as a position and as a
/// rotation): each facet forwards to the FacetValue / SetFacetValue overload for its type.
template <class T>
class ValueFacet : public IValue<T> {
public:
    T value() const final { return FacetValue(static_cast<T*>(nullptr)); }
    void SetValue(const T& v) final { SetFacetValue(v); }

protected:
    /// The argument only selects the overload.
    virtual T FacetValue(T*) const = 0;
    virtual void SetFacetValue(const T& v) = 0;
};

}  // namespace WispModules::DynamicVariables
