#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
void Visit(GameObject& object, const Rect& parentRect) {
    if (!object.activeInHierarchy()) return;
    auto* rt = object.GetComponent<RectTransform>();
    if (!rt) {
        // A plain object between rectangles passes its parent's rectangle on.
        for (const auto& child : object.children()) Visit(*child, parentRect);
        return;
    }
    rt->ApplyLayout(parentRect);
    LayoutRebuilder::LayoutChildren(*rt);
}
}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    rect.MarkDirty();
}

RectTransform& LayoutRebuilder::BranchOf(RectTransform& rect) {
    RectTransform* branch = &rect;
    for (GameObject* o = rect.gameObject().parentObject(); o; o = o->parentObject()) {
        // A canvas places its own rectangle: nothing above it is laid out with it.
        if (branch->gameObject().GetComponent<Canvas>()) break;
        auto* above = o->GetComponent<RectTransform>();
        if (!above) continue;
        // A group disabled for now still counts: going one rectangle too far up only lays
        // out more than needed.
        auto* group = o->GetComponent<LayoutGroup>();
        if (!group || !group->enabled()) break;
        branch = above;
    }
    return *branch;
}

RectTransform* LayoutRebuilder::ParentRectOf(const RectTransform& rect) {
    for (GameObject* o = rect.gameObject().parentObject(); o; o = o->parentObject())
        if (auto* above = o->GetComponent<RectTransform>()) return above;
    return nullptr;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (Canvas* c = rect.rootCanvas()) c->RebuildLayout();
}

void LayoutRebuilder::LayoutChildren(RectTransform& parent) {
    if (auto* group = parent.gameObject().GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled())
        group->SetChildren(parent);
    for (const auto& child : parent.gameObject().children()) Visit(*child, parent.rect());
}

}  // namespace engine
