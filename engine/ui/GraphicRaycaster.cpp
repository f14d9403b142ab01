#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

MOODSLOPE_COMPONENT_NAMED(engine::GraphicRaycaster, "GraphicRaycaster")

namespace engine {
namespace {
void Collect(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled()) out.push_back(g);
    for (const auto& child : object.children()) Collect(*child, out);
}
}  // namespace

void GraphicRaycaster::CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) {
    Collect(canvas.gameObject(), out);
}

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& hits) {
    hits.clear();
    // Kept between calls: the event system casts every frame, and fresh lists each time were
    // allocations for nothing. Only the main thread casts.
    static std::vector<Canvas*> canvases;
    static std::vector<Graphic*> graphics;
    Canvas::SortedCanvases(canvases);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        auto* raycaster = canvas->gameObject().GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->enabled()) continue;
        canvas->EnsureLayout();
        graphics.clear();
        CollectGraphics(*canvas, graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            // The rectangle test first: most graphics are not under the pointer, and the walk
            // up for canvas groups is the dearer check.
            if (!graphic->raycastTarget || !graphic->Raycast(screenPoint)) continue;
            if (CanvasGroup::GroupBlocksRaycasts(graphic->gameObject())) hits.push_back(graphic);
        }
    }
}

}  // namespace engine
