#pragma once
// A shared variable: a data asset holding one value that many references read and write.
// Variables live for the whole run; onChanged tells their readers about a real change.

#include "engine/core/Event.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/Reflector.h"
#include "modules/dynamicvariables/IValue.h"

namespace WispModules::DynamicVariables {

template <class T>
class ValueVariable : public engine::DataAsset, public IValue<T> {
public:
    engine::Event<> onChanged;

    T value() const override { return _value; }
    /// Stores and announces `v` only when Differs says it is a change.
    void SetValue(const T& v) override {
        if (!Differs(_value, v)) return;
        _value = v;
        onChanged.Raise();
    }
    virtual bool Differs(const T& a, const T& b) const = 0;

    void Reflect(engine::Reflector& r) override { r.Field("value", _value); }

protected:
    T _value{};
};

class FloatVariable final : public ValueVariable<float> {
public:
    bool Differs(const float& a, const float& b) const override { return a != b; }
};

class IntVariable final : public ValueVariable<int> {
public:
    bool Differs(const int& a, const int& b) const override { return a != b; }
};

class BoolVariable final : public ValueVariable<bool> {
public:
    bool Differs(const bool& a, const bool& b) const override { return a != b; }
};

class StringVariable final : public ValueVariable<std::string> {
public:
    bool Differs(const std::string& a, const std::string& b) const override { return a != b; }
};

class ColorVariable final : public ValueVariable<engine::Color> {
public:
    /// Colours closer than the usual float tolerance count as equal.
    bool Differs(const engine::Color& a, const engine::Color& b) const override {
        const engine::Color d = a - b;
        return glm::dot(d, d) >= 9.99999944e-11f;
    }
};

/// Variables of composite values (curves, settings records): a write is a change only when the
/// value differs, so storing what the variable already holds announces nothing.
template <class T>
class ObjectVariable : public ValueVariable<T> {
public:
    bool Differs(const T& a, const T& b) const override { return !(a == b); }
};

}  // namespace WispModules::DynamicVariables
