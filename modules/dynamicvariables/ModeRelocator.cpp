/*
 * Blends the local poses of several target transforms into this object's own. Awake builds one
 * weight per target, Update turns a changed mode into a new useMode and steps the weights toward 1
 * for that target and 0 for the others, and UpdatePosition writes the weighted average. MoveToMode
 * takes the same path in a single jump. The weights are laid out in Awake alone, so a later change
 * to the targets list does not reach them.
 */
#include "modules/dynamicvariables/ModeRelocator.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

#include <algorithm>
#include <array>

namespace WispModules::DynamicVariables {

namespace oem = UtilityCollection::ObjectExtensionMethods;

// Turns the mode value into a target index. With modeStartIndex 1 and three targets, mode 5 gives
// 4, which is clamped to 2, or returned as 4 when ignoreOutOfBounds is set, so callers test the
// range themselves. With no targets the inner max keeps the clamp's upper bound at 0 instead of
// -1.
int ModeRelocator::RequestedIndex() const {
    int m = mode.value() - modeStartIndex;
    if (!ignoreOutOfBounds) m = std::clamp(m, 0, std::max(0, targetCount() - 1));
    return m;
}

void ModeRelocator::Awake() {
    // Clamped whatever ignoreOutOfBounds says, so that one weight starts at 1 if there are any
    // targets.
    useMode = std::clamp(mode.value() - modeStartIndex, 0, std::max(0, targetCount() - 1));
    motions.clear();
    for (int i = 0; i < targetCount(); ++i)
        motions.push_back({targets[static_cast<std::size_t>(i)], i == useMode ? 1.0f : 0.0f});
    UpdatePosition();
}

void ModeRelocator::MoveToMode(int setMode) {
    mode.SetConstant(setMode);
    const int m = RequestedIndex();
    // An index out of range keeps the current useMode, but the weights below still snap to it,
    // which cuts a glide short.
    if (m >= 0 && m < targetCount() && m != useMode) useMode = m;
    bool changed = false;
    for (std::size_t i = 0; i < motions.size(); ++i) {
        const float goal = static_cast<int>(i) == useMode ? 1.0f : 0.0f;
        if (motions[i].x != goal) {
            motions[i].x = goal;
            changed = true;
        }
    }
    if (changed) UpdatePosition();
}

void ModeRelocator::Update() {
    const int m = RequestedIndex();
    if (m >= 0 && m < targetCount() && m != useMode) {
        useMode = m;
        isMoving = true;
        // Raised before the weights move. A mode change in mid-glide raises it again with no
        // onEndMoving in between.
        onStartMoving.Raise(m);
    }
    const float dt = oem::GetDeltaTime(oem::GetTimeType(*this));
    bool moved = false;
    for (std::size_t i = 0; i < motions.size(); ++i) {
        const float goal = static_cast<int>(i) == useMode ? 1.0f : 0.0f;
        // Compared exactly: a weight counts as arrived only once Move has returned the goal
        // itself.
        if (motions[i].x != goal) {
            motions[i].x = speed.Move(motions[i].x, goal, dt);
            moved = true;
        }
    }
    if (moved) {
        UpdatePosition();
    } else if (isMoving) {
        // The end is reported one Update after the last weight arrives, because the arriving step
        // still counts as moved.
        isMoving = false;
        onEndMoving.Raise(useMode);
    }
}

void ModeRelocator::UpdatePosition() {
    engine::Vector3 position(0.0f);
    engine::Vector3 euler(0.0f);
    engine::Vector3 scale(0.0f);
    // The rectangle of an interface pose: anchored position, size, pivot, anchor min and max.
    std::array<engine::Vector2, 5> rect{};
    bool anyRect = false;
    float total = 0.0f;
    for (const TargetMotion& motion : motions) {
        const engine::Transform* target = motion.target.Get();
        if (!target) continue;
        position += motion.x * target->localPosition();
        // Averaged as plain numbers: poses must use compatible angle values.
        euler += motion.x * target->localEulerAngles();
        scale += motion.x * target->localScale();
        if (const auto* r = target->gameObject().GetComponent<engine::RectTransform>()) {
            const std::array<engine::Vector2, 5> values{r->anchoredPosition(), r->sizeDelta(), r->pivot(),
                                                        r->anchorMin(), r->anchorMax()};
            for (std::size_t k = 0; k < rect.size(); ++k) rect[k] += motion.x * values[k];
            anyRect = true;
        }
        total += motion.x;
    }
    // Weights need not add up to 1 during a glide: 0.5 and 0.25 give a total of 0.75, which is
    // divided out here. A target that is gone adds nothing to the total, so the remaining ones
    // make up for it.
    if (total != 0.0f && total != 1.0f) {
        position /= total;
        euler /= total;
        scale /= total;
        for (engine::Vector2& v : rect) v /= total;
    }
    engine::Transform& t = transform();
    t.SetLocalPosition(position);
    const engine::Vector3 turn = euler - lastLocalEuler;
    // The squared length is compared, so angles are written only after a change of about 0.00001
    // or more. While the blend holds still, a rotation set from elsewhere stays in place.
    if (glm::dot(turn, turn) >= 9.99999944e-11f) {
        t.SetLocalEulerAngles(euler);
        lastLocalEuler = euler;
    }
    t.SetLocalScale(scale);
    // Poses without rectangles leave the object's rectangle alone.
    auto* own = anyRect ? gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (own) {
        own->SetAnchoredPosition(rect[0]);
        own->SetSizeDelta(rect[1]);
        own->SetPivot(rect[2]);
        own->SetAnchorMin(rect[3]);
        own->SetAnchorMax(rect[4]);
    }
}

void ModeRelocator::Reflect(engine::Reflector& r) {
    r.Field("targets", targets);
    r.Field("mode", mode);
    r.Field("speed", speed);
    r.Field("ignoreOutOfBounds", ignoreOutOfBounds);
    r.Field("modeStartIndex", modeStartIndex);
}

}  // namespace WispModules::DynamicVariables

MOODSLOPE_COMPONENT_NAMED(WispModules::DynamicVariables::ModeRelocator, "ModeRelocator")
