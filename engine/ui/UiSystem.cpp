/*
 * Runs interface events at the start of the frame and later draws the sorted canvases over the
 * whole screen. CanvasDrawSystem only supplies the later place in the order and calls back into
 * UiSystem, which owns the batcher, the draw list and the counts. All canvases share one material
 * and one list, so each canvas must be drawn before the next is built.
 */
#include "engine/ui/UiSystem.h"

#include "engine/platform/Screen.h"

#include <glm/gtc/matrix_transform.hpp>
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>

namespace engine {

Material* UiSystem::material() {
    // Owned here, like the default materials: it outlives any unloading of the asset store.
    static std::unique_ptr<Material> m = [] {
        auto made = std::make_unique<Material>();
        made->SetName("Interface");
        made->shader = "sprite";
        made->lit = false;
        made->blend = BlendMode::alpha;
        made->SetColor("_Color", Color(1.0f));
        return made;
    }();
    return m.get();
}

void UiSystem::FrameStart() {
    if (EventSystem* es = EventSystem::current()) es->Process();
}

void UiSystem::BuildCanvas(Canvas& canvas, DrawList& out) {
    batcher_.Build(canvas, material(), out);
}

void CanvasDrawSystem::Render() {
    Runtime::Current().System<UiSystem>().DrawCanvases();
}

void UiSystem::DrawCanvases() {
    auto* render = Runtime::Current().FindSystem<RenderSystem>();
    RenderDevice* device = render ? render->device() : nullptr;
    // Without a render device nothing is drawn and the counts keep their last values.
    if (!device) return;
    lastDrawCalls_ = 0;
    lastMostPerCanvas_ = 0;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    device->BeginTarget(nullptr, Rect{0.0f, 0.0f, w, h}, false, Color(0.0f));
    // One unit is one screen pixel, with the origin at the lower left and y upwards.
    const Matrix4 pixels = glm::ortho(0.0f, w, 0.0f, h, -1000.0f, 1000.0f);
    for (Canvas* canvas : Canvas::SortedCanvases()) {
        BuildCanvas(*canvas, list_);
        // An empty canvas costs no draw call and leaves the counts alone.
        if (list_.batches.empty()) continue;
        device->Draw(list_, pixels, Color(1.0f));
        lastDrawCalls_ += list_.drawCalls();
        lastMostPerCanvas_ = std::max(lastMostPerCanvas_, list_.drawCalls());
    }
}

}  // namespace engine
