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
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back(g);
    for (const auto& child : object.children()) Collect(*child, out);
}
}  // namespace

void GraphicRaycaster::CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out) {
    Collect(canvas.gameObject(), out);
}

void GraphicRaycaster::RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& hits) {
    hits.clear();
    auto canvases = Canvas::SortedCanvases();
    std::vector<Graphic*> graphics;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        auto* raycaster = canvas->gameObject().GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->enabled()) continue;
        canvas->EnsureLayout();
        graphics.clear();
        CollectGraphics(*canvas, graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget || !CanvasGroup::GroupBlocksRaycasts(graphic->gameObject())) continue;
            if (graphic->Raycast(screenPoint)) hits.push_back(graphic);
        }
    }
}

}  // namespace engine
