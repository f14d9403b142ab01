#pragma once
// Authored values with an on/off switch: while not in use they read as their type's empty
// value, whatever the content holds.

#include "engine/reflect/Reflector.h"
#include "modules/dynamicvariables/RandomValues.h"
#include "modules/dynamicvariables/ValueReference.h"

namespace WispModules::DynamicVariables {

/// The shared shape: `inUse` and a value reference `content`.
template <class T, class Reference = ValueReference<T>>
class OptionalReference {
public:
    bool inUse = false;
    Reference content;

    /// The content's value in use, else `Empty()`.
    T value() const { return inUse ? content.value() : Empty(); }
    operator T() const { return value(); }
    /// Puts the value in use as a constant v (a ranged content becomes constant).
    void SetValue(const T& v) {
        inUse = true;
        content.SetConstant(v);
    }
    void Copy(const OptionalReference& other) {
        inUse = other.inUse;
        content.Copy(other.content);
    }
    void Reflect(engine::Reflector& r) {
        r.Field("inUse", inUse);
        r.Field("content", content);
    }
    static T Empty() { return T{}; }
};

class OptionalFloat : public OptionalReference<float, FloatReference> {
public:
    void SetFloat(float v) { SetValue(v); }
};

class OptionalInt : public OptionalReference<int, IntReference> {
public:
    void SetInt(int v) { SetValue(v); }
};

/// Not in use reads as transparent black.
class OptionalColor : public OptionalReference<engine::Color, ColorReference> {
public:
    void SetColor(const engine::Color& v) { SetValue(v); }
};

template <class T>
class OptionalValue : public OptionalReference<T, ValueReference<T>> {};

/// A ranged content draws anew on every read.
class OptionalRandomFloat : public OptionalReference<float, RandomFloat> {
public:
    void SetFloat(float v) { SetValue(v); }
};

}  // namespace WispModules::DynamicVariables
