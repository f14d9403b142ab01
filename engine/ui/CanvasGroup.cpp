/*
 * Answers what the groups on an object and its ancestors add up to: an alpha, whether ray casts
 * are blocked and whether the branch is interactable. The three queries share one upward walk and
 * differ in the callback, which returns false to end it early. Nothing is cached, so a changed
 * group counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

MOODSLOPE_COMPONENT_NAMED(engine::CanvasGroup, "CanvasGroup")

namespace engine {
namespace {
// Walks the enabled groups from the object up, stopping after one that ignores its parents.
template <class F>
void ForGroups(const GameObject& object, F&& f) {
    for (const GameObject* o = &object; o; o = o->parentObject()) {
        const auto* g = o->GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, its ignoreParentGroups included.
        if (!g || !g->enabled()) continue;
        if (!f(*g)) return;
        if (g->ignoreParentGroups) return;
    }
}
}  // namespace

// Two nested groups at 0.5 give 0.25; with no enabled group the result is 1.
float CanvasGroup::GroupAlpha(const GameObject& object) {
    float a = 1.0f;
    ForGroups(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::GroupBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        // The first group that says no settles the answer, so the walk stops there.
        blocks = g.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

bool CanvasGroup::GroupInteractable(const GameObject& object) {
    bool on = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        on = g.interactable;
        return on;
    });
    return on;
}

void CanvasGroup::Reflect(Reflector& r) {
    r.Field("alpha", alpha);
    r.Field("interactable", interactable);
    r.Field("blocksRaycasts", blocksRaycasts);
    r.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
