/*
 * Shows the bar's fraction by stretching a target rectangle over part of its parent, using anchors
 * alone. The direction field picks the side that moves, and the redraw, the pointer and the arrow
 * keys each switch on it; the three have to agree, or dragging and stepping would run against the
 * drawing. Without a target the bar draws nothing and ignores the pointer.
 */
#include "modules/screencontrol/ValueBar_RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "modules/screencontrol/ScreenInteractable.h"

#include <cmath>

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ValueBar_RectTransform, "ValueBar_RectTransform")

namespace WispModules::ScreenControl {

using UtilityCollection::Direction;

void ValueBar_RectTransform::UpdateValueBar() {
    engine::RectTransform* t = targetTransform.Get();
    if (!t) return;
    const float p = percentage();
    // Starts from the whole parent, and each direction then pulls in one side: left at 0.25 sets
    // min.x to 0.75, so the target covers the last quarter and grows leftwards. Directions without
    // a case keep the full rectangle.
    engine::Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
    switch (direction) {
        case Direction::left:
            min = {1.0f - p, 0.0f};
            break;
        case Direction::up:
            max = {1.0f, p};
            break;
        case Direction::right:
            max = {p, 1.0f};
            break;
        case Direction::down:
            min = {0.0f, 1.0f - p};
            break;
        default:
            break;
    }
    t->SetAnchorMin(min);
    t->SetAnchorMax(max);
}

void ValueBar_RectTransform::UpdateInteraction() {
    engine::RectTransform* t = targetTransform.Get();
    engine::GameObject* parentObject = t ? t->gameObject().parentObject() : nullptr;
    // The pointer is measured against the parent, because the target's own rectangle changes size
    // with the fraction being set.
    engine::RectTransform* parent =
        parentObject ? parentObject->GetComponent<engine::RectTransform>() : nullptr;
    if (!parent) return;
    const engine::Vector3 local =
        parent->transform().InverseTransformPoint(engine::Vector3(interactable()->inputPosition(), 0.0f));
    const engine::Rect r = parent->rect();
    float fraction = 0.0f;
    switch (direction) {
        case Direction::left:
            // Measured from the right side, as a left-growing bar starts there: x -100, width 200
            // and a pointer at 50 give (-100 + 200 - 50) / 200 = 0.25.
            fraction = (r.x + r.width - local.x) / r.width;
            break;
        case Direction::up:
            fraction = (local.y - r.y) / r.height;
            break;
        case Direction::right:
            fraction = (local.x - r.x) / r.width;
            break;
        case Direction::down:
            fraction = (r.y + r.height - local.y) / r.height;
            break;
        default:
            // Without a single growth direction there is no axis to read, so the bar's target
            // stays as it was.
            return;
    }
    // A collapsed parent gives no place along it.
    if (!std::isfinite(fraction)) return;
    // Not clamped here: a pointer beyond the parent's sides passes a fraction below 0 or above 1.
    SetTargetFraction(fraction);
}

// The arrow pointing the way the bar grows gives 1, the opposite one -1 and those across it 0; for
// a bar growing down, the down arrow therefore raises the value. Growth to the right keeps the
// base mapping.
int ValueBar_RectTransform::MoveSign(engine::MoveDirection dir) {
    using engine::MoveDirection;
    switch (direction) {
        case Direction::left:
            return dir == MoveDirection::left ? 1 : dir == MoveDirection::right ? -1 : 0;
        case Direction::up:
            return dir == MoveDirection::up ? 1 : dir == MoveDirection::down ? -1 : 0;
        case Direction::right:
            return ValueBar::MoveSign(dir);
        case Direction::down:
            return dir == MoveDirection::down ? 1 : dir == MoveDirection::up ? -1 : 0;
        default:
            return 0;
    }
}

void ValueBar_RectTransform::Reflect(engine::Reflector& r) {
    ValueBar::Reflect(r);
    r.Field("targetTransform", targetTransform);
    r.Field("direction", direction);
}

}  // namespace WispModules::ScreenControl
