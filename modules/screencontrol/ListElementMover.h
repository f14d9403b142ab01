#pragma once
// How a list element travels to its slot when the list changes: a mover blends the element's
// rectangle (anchors, pivot, position, size) from where it was toward its target slot's.

#include "engine/math/Types.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/screencontrol/ScreenElement.h"

namespace WispModules::ScreenControl {

class ListElement;

class ListElementMover : public ScreenElement {
public:
    /// The element on the same object.
    ListElement* listElement();
    /// The element's rectangle differs from its target slot's.
    bool isMoving();

    /// Records where the element is and starts toward its slot.
    void OnMoved();
    /// Places the element at v (0 where it was, 1 at the slot; clamped).
    void SetProgress(float v);
    /// Jumps to the slot.
    virtual void MovedInstantly();

protected:
    virtual void StartMove() = 0;
    virtual bool IsMoving() = 0;

private:
    engine::Vector2 startAnchorMin_{0.0f}, startAnchorMax_{0.0f}, startPivot_{0.0f}, startPosition_{0.0f},
        startSize_{0.0f};
};

/// Eases toward the slot with a lerp-and-move speed.
class ListElementMoverBasic : public ListElementMover {
public:
    DynamicVariables::LerpMoveValue speed{8.0f, 0.1f};

    void LateUpdate() override;
    void MovedInstantly() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void StartMove() override { v_ = 0.0f; }
    bool IsMoving() override { return v_ < 1.0f; }

private:
    float v_ = 1.0f;
};

}  // namespace WispModules::ScreenControl
