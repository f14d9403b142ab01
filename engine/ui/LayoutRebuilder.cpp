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

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    if (Canvas* c = rect.rootCanvas()) c->RebuildLayout();
}

void LayoutRebuilder::LayoutChildren(RectTransform& parent) {
    if (auto* group = parent.gameObject().GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled())
        group->SetChildren(parent);
    for (const auto& child : parent.gameObject().children()) Visit(*child, parent.rect());
}

}  // namespace engine
