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

namespace {
// The canvases that take part in a cast, from the top one down, laid out. Kept between calls:
// the event system asks every frame, and a fresh list each time was an allocation for nothing.
// Only the main thread casts.
const std::vector<Canvas*>& CastCanvases() {
    static std::vector<Canvas*> sorted;
    static std::vector<Canvas*> taking;
    Canvas::SortedCanvases(sorted);
    taking.clear();
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        Canvas* canvas = *it;
        auto* raycaster = canvas->gameObject().GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->enabled()) continue;
        canvas->EnsureLayout();
        taking.push_back(canvas);
    }
    return taking;
}
}  // namespace

void GraphicRaycaster::LayOutCanvases() {
    CastCanvases();
}

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& hits) {
    hits.clear();
    static std::vector<Graphic*> graphics;
    for (Canvas* canvas : CastCanvases()) {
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
