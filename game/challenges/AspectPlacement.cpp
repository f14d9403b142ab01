/*
 * Remembers the authored position in Awake, then compares the parent's width and height each frame
 * and switches between the two positions when the orientation changes.
 */
#include "game/challenges/AspectPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

MOODSLOPE_COMPONENT(AspectPlacement)

void AspectPlacement::Reflect(engine::Reflector& r) {
    r.Field("portraitPosition", portraitPosition);
}

void AspectPlacement::Awake() {
    if (const auto* rect = gameObject().GetComponent<engine::RectTransform>())
        landscapePosition_ = rect->anchoredPosition();
}

void AspectPlacement::LateUpdate() {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    const engine::Transform* parent = transform().parent();
    const auto* parentRect = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !parentRect) return;
    const engine::Rect area = parentRect->rect();
    // A parent without a width yet would pass for portrait, so the choice waits.
    if (area.width <= 0.0f) return;
    const int portrait = area.height > area.width ? 1 : 0;
    // Writes only on a change; applied_ starts at -1, so the first usable size is applied. A
    // square parent counts as landscape.
    if (portrait == applied_) return;
    applied_ = portrait;
    rect->SetAnchoredPosition(portrait ? portraitPosition : landscapePosition_);
}
