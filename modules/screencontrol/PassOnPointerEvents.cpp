/*
 * Repeats the pointer events it gets on the object underneath. A press, an enter and a begin-drag
 * each raycast once and store the object found; the matching release, exit, drag and end-drag go
 * to that stored object without a new raycast. Press, hover and drag keep separate targets, so one
 * can't redirect another.
 */
#include "modules/screencontrol/PassOnPointerEvents.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

#include <vector>

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::PassOnPointerEvents, "PassOnPointerEvents")

namespace WispModules::ScreenControl {

engine::GameObject* PassOnPointerEvents::Below(const engine::PointerEventData& e) const {
    std::vector<engine::Graphic*> hits;
    engine::GraphicRaycaster::RaycastAll(e.position, hits);
    // The first hit is taken as this object, so the second is the one beneath; with fewer than two
    // hits nothing lies below.
    return hits.size() >= 2 ? &hits[1]->gameObject() : nullptr;
}

namespace {
/// Hands `e` to `to` alone (not its parents) through handler method `call` of H.
template <class H>
void Pass(engine::GameObject* to, engine::PointerEventData& e, void (H::*call)(engine::PointerEventData&)) {
    // H is deduced from the method pointer, so a caller names only the handler method.
    engine::ExecuteEvents::Execute<H>(to, e, [call](H& h, engine::PointerEventData& d) { (h.*call)(d); });
}
}  // namespace

void PassOnPointerEvents::OnPointerDown(engine::PointerEventData& e) {
    nextDown_ = engine::Ref<engine::GameObject>(Below(e));
    Pass(nextDown_.Get(), e, &engine::IPointerDownHandler::OnPointerDown);
}

void PassOnPointerEvents::OnPointerUp(engine::PointerEventData& e) {
    // Goes to the object that was handed the press, even if the pointer has since moved off it, so
    // press and release stay paired.
    Pass(nextDown_.Get(), e, &engine::IPointerUpHandler::OnPointerUp);
}

void PassOnPointerEvents::OnPointerEnter(engine::PointerEventData& e) {
    nextHover_ = engine::Ref<engine::GameObject>(Below(e));
    Pass(nextHover_.Get(), e, &engine::IPointerEnterHandler::OnPointerEnter);
}

void PassOnPointerEvents::OnPointerExit(engine::PointerEventData& e) {
    Pass(nextHover_.Get(), e, &engine::IPointerExitHandler::OnPointerExit);
}

void PassOnPointerEvents::OnBeginDrag(engine::PointerEventData& e) {
    nextDrag_ = engine::Ref<engine::GameObject>(Below(e));
    Pass(nextDrag_.Get(), e, &engine::IBeginDragHandler::OnBeginDrag);
}

void PassOnPointerEvents::OnDrag(engine::PointerEventData& e) {
    Pass(nextDrag_.Get(), e, &engine::IDragHandler::OnDrag);
}

void PassOnPointerEvents::OnEndDrag(engine::PointerEventData& e) {
    Pass(nextDrag_.Get(), e, &engine::IEndDragHandler::OnEndDrag);
}

}  // namespace WispModules::ScreenControl
