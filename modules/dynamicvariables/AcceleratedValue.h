#pragma once
// A spring-like value: pulled toward its target with acceleration, slowed by drag, limited
// by optional bounds. The owner calls Update; a negative step means this frame's step.

#include "engine/reflect/Reflector.h"
#include "modules/dynamicvariables/OptionalValues.h"
#include "modules/dynamicvariables/ValueReference.h"
#include "modules/dynamicvariables/ValueVariable.h"

namespace WispModules::DynamicVariables {

class AcceleratedSettings {
public:
    /// Pull per unit of distance, per second squared.
    FloatReference acceleration;
    /// Exponential drag: with 1 the speed keeps 10 % per second.
    FloatReference drag;
    /// Linear drag: speed lost per second.
    FloatReference linearDrag;
    /// Units per second the value also moves straight toward its target.
    FloatReference linearSpeed;

    /// Field by field: the same constants and the same shared sources.
    friend bool operator==(const AcceleratedSettings& a, const AcceleratedSettings& b) {
        return a.acceleration == b.acceleration && a.drag == b.drag && a.linearDrag == b.linearDrag &&
               a.linearSpeed == b.linearSpeed;
    }

    void Reflect(engine::Reflector& r);
};

class AcceleratedSettingsReference : public ValueReferenceBase<AcceleratedSettings> {
public:
    using ValueReferenceBase::ValueReferenceBase;
};

class AcceleratedSettingsVariable final : public ObjectVariable<AcceleratedSettings> {};

class AcceleratedValue {
public:
    /// Nothing set: authored data supplies the fields.
    AcceleratedValue() = default;
    AcceleratedValue(float v, const AcceleratedSettings& useSettings);
    AcceleratedValue(float v, const AcceleratedSettingsReference& useSettings);
    virtual ~AcceleratedValue() = default;
    AcceleratedValue(const AcceleratedValue&) = default;
    AcceleratedValue& operator=(const AcceleratedValue&) = default;

    AcceleratedSettingsReference settings;
    /// A limit applies only while in use.
    OptionalFloat minimumLimit;
    OptionalFloat maximumLimit;
    FloatReference target;
    float value = 0.0f;
    /// Current rate of change, units per second.
    float speed = 0.0f;

    bool atTarget() const { return value == target.value() && speed == 0.0f; }

    /// Value and a constant target at v, no limits in use.
    void Setup(float v);
    void SetMinimumLimit(float limit) { minimumLimit.SetFloat(limit); }
    void SetMaximumLimit(float limit) { maximumLimit.SetFloat(limit); }
    /// Clamped to the limits in use; the speed is untouched.
    virtual void SetValue(float v);
    /// SetValue, a constant target moved to v (unclamped), and no speed.
    virtual void ResetValue(float v);
    /// Clamped to the limits in use, as a constant target.
    virtual void SetTarget(float t);
    void SnapToTarget();
    virtual void Update(float time);
    virtual void Copy(const AcceleratedValue& other);
    void Reflect(engine::Reflector& r);

private:
    float Clamp(float v) const;
};

}  // namespace WispModules::DynamicVariables
