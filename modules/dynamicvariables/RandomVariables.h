#pragma once
// Variables that draw afresh on every read (writes are ignored).

#include "engine/reflect/DataAsset.h"
#include "engine/reflect/Reflector.h"
#include "modules/dynamicvariables/IValue.h"
#include "modules/dynamicvariables/ValueReference.h"

namespace WispModules::DynamicVariables {

template <class T, class Reference>
class RandomVariable : public engine::DataAsset, public IValue<T> {
public:
    Reference min;
    Reference max;

    void SetValue(const T&) override {}
    void Reflect(engine::Reflector& r) override {
        r.Field("min", min);
        r.Field("max", max);
    }
};

/// Uniform between min and max, both included.
class RandomFloatVariable final : public RandomVariable<float, FloatReference> {
public:
    float value() const override;
};

/// Uniform from min up to but excluding max.
class RandomIntVariable final : public RandomVariable<int, IntReference> {
public:
    int value() const override;
};

/// min + (max - min) × t on all four channels with one uniform t.
class RandomColorVariable final : public RandomVariable<engine::Color, ColorReference> {
public:
    engine::Color value() const override;
};

}  // namespace WispModules::DynamicVariables
