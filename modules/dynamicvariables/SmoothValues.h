#pragma once
// Values that follow a target with a LerpMoveValue step. Owners read `value` and call Update
// from their own per-frame code; nothing ticks by itself.

#include "engine/math/Types.h"
#include "engine/reflect/Reflector.h"
#include "engine/time/Time.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/dynamicvariables/ValueReference.h"

#include <memory>
#include <utility>

namespace WispModules::DynamicVariables {

/// T is the value type, VT the value reference its target is held in.
template <class T, class VT>
class BaseSmoothValue {
public:
    /// Held still (useConstant) until an owner clears it.
    BaseSmoothValue() = default;
    /// Moving, starting at `startValue` with the target there too. The step is shared, not
    /// copied: a later change to `moveSpeed` changes how this value moves.
    BaseSmoothValue(const T& startValue, std::shared_ptr<LerpMoveValue> moveSpeed)
        : useConstant(false), value(startValue), speed(std::move(moveSpeed)) {
        if (!speed) speed = std::make_shared<LerpMoveValue>();
        valueTarget.SetConstant(startValue);
    }
    /// The same, sharing an owner's step field: `moveSpeed` must outlive this value (normally
    /// both are fields of one component).
    BaseSmoothValue(const T& startValue, LerpMoveValue& moveSpeed)
        : BaseSmoothValue(startValue, std::shared_ptr<LerpMoveValue>(std::shared_ptr<void>(), &moveSpeed)) {}
    virtual ~BaseSmoothValue() = default;
    BaseSmoothValue(const BaseSmoothValue&) = default;
    BaseSmoothValue& operator=(const BaseSmoothValue&) = default;

    /// While true, Update never moves the value.
    bool useConstant = true;
    /// The current, smoothed value.
    T value{};
    /// Where the value is heading; may be bound to a shared variable.
    VT valueTarget;
    /// How it heads there; never null, and shared by copies of this value.
    std::shared_ptr<LerpMoveValue> speed = std::make_shared<LerpMoveValue>();

    T target() const { return valueTarget.value(); }
    /// Makes the target a constant, which detaches it from any shared variable.
    void SetTarget(const T& t) { valueTarget.SetConstant(t); }
    bool atTarget() const { return ValuesEqual(); }

    /// A negative time means this frame's scaled step.
    virtual void Update(float time) {
        if (time < 0.0f) time = engine::Time::deltaTime();
        if (!useConstant && !ValuesEqual()) MoveValue(time);
    }
    virtual void MoveValue(float) {}
    virtual bool ValuesEqual() const { return false; }
    virtual void Copy(const BaseSmoothValue& other) {
        useConstant = other.useConstant;
        value = other.value;
        valueTarget.Copy(other.valueTarget);
        speed->Copy(*other.speed);
    }

    void Reflect(engine::Reflector& r) {
        r.Field("useConstant", useConstant);
        r.Field("value", value);
        r.Field("valueTarget", valueTarget);
        r.Field("speed", *speed);
    }
};

class SmoothValue final : public BaseSmoothValue<float, FloatReference> {
public:
    using BaseSmoothValue::BaseSmoothValue;
    void MoveValue(float time) override;
    bool ValuesEqual() const override;
};

class SmoothVector2 final : public BaseSmoothValue<engine::Vector2, Vector2Reference> {
public:
    using BaseSmoothValue::BaseSmoothValue;
    void MoveValue(float time) override;
    bool ValuesEqual() const override;
};

class SmoothVector3 final : public BaseSmoothValue<engine::Vector3, Vector3Reference> {
public:
    using BaseSmoothValue::BaseSmoothValue;
    void MoveValue(float time) override;
    bool ValuesEqual() const override;
};

class SmoothQuaternion final : public BaseSmoothValue<engine::Quaternion, QuaternionReference> {
public:
    SmoothQuaternion() { value = engine::QuaternionIdentity(); }
    SmoothQuaternion(const engine::Quaternion& startValue, std::shared_ptr<LerpMoveValue> moveSpeed)
        : BaseSmoothValue(startValue, std::move(moveSpeed)) {}
    SmoothQuaternion(const engine::Quaternion& startValue, LerpMoveValue& moveSpeed)
        : BaseSmoothValue(startValue, moveSpeed) {}
    void MoveValue(float time) override;
    bool ValuesEqual() const override;
};

}  // namespace WispModules::DynamicVariables
