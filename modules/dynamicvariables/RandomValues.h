#pragma once
// Authored numbers that are either fixed or drawn afresh from a range on every read.

#include "engine/reflect/Reflector.h"
#include "modules/dynamicvariables/ValueReference.h"

namespace WispModules::DynamicVariables {

class BaseRandomValue {};

/// A uniform draw between min and max, both ends included.
float DrawInclusive(float min, float max);
int DrawInclusive(int min, int max);

template <class T, class Reference>
class RandomValue : public BaseRandomValue {
public:
    RandomValue() = default;
    RandomValue(T constantValue) : constant(constantValue) {}
    RandomValue(T min, T max) : useConstant(false), minimum(min), maximum(max) {}

    bool useConstant = true;
    Reference constant;
    Reference minimum;
    Reference maximum;
    /// The last random draw (left alone while constant).
    mutable T lastValue{};

    /// The constant, or a fresh draw between minimum and maximum on every read.
    T value() const {
        if (useConstant) return constant.value();
        lastValue = DrawInclusive(minimum.value(), maximum.value());
        return lastValue;
    }
    /// Writes the constant while constant; ignored for a range.
    void SetValue(T v) {
        if (useConstant) constant.SetValue(v);
    }
    operator T() const { return value(); }
    void SetConstant(T v) {
        constant.SetConstant(v);
        useConstant = true;
    }
    void Copy(const RandomValue& other) {
        useConstant = other.useConstant;
        constant.Copy(other.constant);
        minimum.Copy(other.minimum);
        maximum.Copy(other.maximum);
    }
    void Reflect(engine::Reflector& r) {
        r.Field("useConstant", useConstant);
        r.Field("constant", constant);
        r.Field("minimum", minimum);
        r.Field("maximum", maximum);
    }
};

class RandomFloat : public RandomValue<float, FloatReference> {
public:
    using RandomValue::RandomValue;
};

class RandomInt : public RandomValue<int, IntReference> {
public:
    using RandomValue::RandomValue;
};

}  // namespace WispModules::DynamicVariables
