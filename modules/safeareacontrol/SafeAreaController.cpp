/*
 * Copies the canvas controller's insets into the panel's own rectangle. It is driven by
 * SafeAreaCanvasController::Resize, which stores fresh insets before calling.
 */
#include "modules/safeareacontrol/SafeAreaController.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "modules/safeareacontrol/SafeAreaCanvasController.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::SafeAreaControl::SafeAreaController, "SafeAreaController")

namespace WispModules::SafeAreaControl {

void SafeAreaController::ResizeSafeArea(const SafeAreaCanvasController& c) {
    auto* rt = gameObject().GetComponent<engine::RectTransform>();
    if (!rt) return;
    // Right and top arrive already negative, so they go in unchanged and pull the upper-right
    // corner inwards.
    rt->SetOffsetMin({c.safeAreaOffsetLeft(), c.safeAreaOffsetBot()});
    rt->SetOffsetMax({c.safeAreaOffsetRight(), c.safeAreaOffsetTop()});
}

}  // namespace WispModules::SafeAreaControl
