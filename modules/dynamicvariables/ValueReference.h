#pragma once
// A value reference: an inline constant, or a shared source (a variable asset or a value
// component) that every reference to it reads and writes. Authored as
//     {"constant": 3}
//     {"useVariable": true, "contentObject": "data/variables/playerSpeed"}
//     {"useVariable": true, "contentComponent": "#cameraRig"}   (a component exposing the value)

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "modules/dynamicvariables/IValue.h"
#include "modules/utilitycollection/InterfaceReference.h"

#include <utility>

namespace WispModules::DynamicVariables {

template <class T>
class ValueReferenceBase {
public:
    using ValueType = T;

    ValueReferenceBase() = default;
    ValueReferenceBase(T value) : constant(std::move(value)) {}

    bool useVariable = false;
    T constant{};
    /// The shared source read while useVariable is set.
    UtilityCollection::InterfaceReference<IValue<T>> contentObject;

    /// The source as a value, or nullptr (logged) when there is none.
    IValue<T>* content() const {
        IValue<T>* source = contentObject.content();
        if (!source)
            engine::Log::Error("Null contentObject for ValueReference of type {}", ValueTypeName<T>());
        return source;
    }

    /// Without a source a variable reference reads T's default value.
    T value() const {
        if (!useVariable) return constant;
        IValue<T>* source = content();
        return source ? source->value() : T{};
    }
    /// Without a source the write is dropped.
    void SetValue(const T& v) {
        if (!useVariable) {
            constant = v;
        } else if (IValue<T>* source = content()) {
            source->SetValue(v);
        }
    }
    operator T() const { return value(); }

    void SetConstant(const T& v) {
        constant = v;
        useVariable = false;
    }
    /// `source` is a data asset or a component that implements IValue<T>.
    void SetVariable(IValue<T>* source) {
        contentObject.Set(source);
        useVariable = true;
    }
    /// Takes over the other's constant and binding, so both then share the same source.
    void Copy(const ValueReferenceBase& other) {
        useVariable = other.useVariable;
        constant = other.constant;
        contentObject = other.contentObject;
    }

    /// The same constant and the same source (only for T with ==).
    friend bool operator==(const ValueReferenceBase& a, const ValueReferenceBase& b) {
        return a.useVariable == b.useVariable && a.constant == b.constant &&
               a.contentObject == b.contentObject;
    }

    void Reflect(engine::Reflector& r) {
        r.Field("useVariable", useVariable);
        r.Field("constant", constant);
        contentObject.ReflectMembers(r);
    }
};

template <class T>
class ValueReference : public ValueReferenceBase<T> {
public:
    using ValueReferenceBase<T>::ValueReferenceBase;
};

class FloatReference : public ValueReference<float> {
public:
    using ValueReference::ValueReference;
};
class IntReference : public ValueReference<int> {
public:
    using ValueReference::ValueReference;
};
class BoolReference : public ValueReference<bool> {
public:
    using ValueReference::ValueReference;
};
class StringReference : public ValueReference<std::string> {
public:
    using ValueReference::ValueReference;
};
class ColorReference : public ValueReference<engine::Color> {
public:
    using ValueReference::ValueReference;
};
class Vector2Reference : public ValueReference<engine::Vector2> {
public:
    using ValueReference::ValueReference;
};
class Vector3Reference : public ValueReference<engine::Vector3> {
public:
    using ValueReference::ValueReference;
};
class QuaternionReference : public ValueReference<engine::Quaternion> {
public:
    using ValueReference::ValueReference;
    QuaternionReference() : ValueReference(engine::QuaternionIdentity()) {}
};

}  // namespace WispModules::DynamicVariables
