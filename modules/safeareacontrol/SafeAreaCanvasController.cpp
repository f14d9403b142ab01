/*
 * Fits a root canvas to the screen so that the reference resolution spans the safe area, not the
 * whole screen. LateUpdate and ResizeCanvas both go through Resize, which compares the safe area
 * and camera pixel size with the last ones used, sets the scale factor, then derives the four
 * insets from the canvas size. The insets are stored before the child panels are told to read them
 * back, and listeners are raised last.
 */
#include "modules/safeareacontrol/SafeAreaCanvasController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "modules/safeareacontrol/SafeAreaController.h"

#include <algorithm>
#include <cmath>
#include <vector>

MOODSLOPE_COMPONENT_NAMED(WispModules::SafeAreaControl::SafeAreaCanvasController, "SafeAreaCanvasController")

namespace WispModules::SafeAreaControl {

void SafeAreaCanvasController::Awake() {
    canvas_ = engine::Ref<engine::Canvas>(gameObject().GetComponentInParent<engine::Canvas>(true));
    offsetLeft_ = offsetRight_ = offsetBot_ = offsetTop_ = 0.0f;
}

void SafeAreaCanvasController::LateUpdate() {
    Resize(false);
}

// Needed after changing referenceResolution, matchWidthOrHeight or referencePixelsPerUnit at run
// time: the per-frame check compares only the safe area and the pixel size, so it does not notice
// those.
void SafeAreaCanvasController::ResizeCanvas() {
    Resize(true);
}

void SafeAreaCanvasController::Resize(bool force) {
    engine::Canvas* c = canvas_.Get();
    // Only a root canvas is sized to the screen.
    if (!c || c->transform().parent() != nullptr) return;
    const engine::Camera* cam = c->worldCamera.Get();
    if (!cam) {
        engine::Log::Warning("{} SafeAreaCanvasController: No world camera set.", gameObject().name());
        return;
    }
    const engine::Rect safe = engine::Screen::safeArea();
    const engine::Vector2 screen(static_cast<float>(cam->pixelWidth()),
                                 static_cast<float>(cam->pixelHeight()));
    const engine::Vector2 d = screen - lastScreenSize_;
    // lastScreenSize_ starts at -1, -1, which no real pixel size matches, so the first frame gets
    // past this check.
    if (!force && safe == lastSafeArea_ && glm::dot(d, d) < 1e-10f) return;
    // Guards the divisions below. It returns before the sizes are recorded, so a camera without
    // pixels yet is tried again next frame.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return;
    lastSafeArea_ = safe;
    lastScreenSize_ = screen;

    const float w = screen.x, h = screen.y;
    const float right = (w - (safe.width + safe.x)) / w;
    const float top = (h - (safe.height + safe.y)) / h;
    // Widens the reference by the share lost to the insets. On a 2000 wide screen with safe x 100
    // and width 1800, left and right are 0.05 each, so 1280 becomes 1280 / 0.9 = 1422; the safe 90
    // percent of that is 1280 again.
    const float refW = referenceResolution.x / (1.0f - safe.x / w - right);
    const float refH = referenceResolution.y / (1.0f - safe.y / h - top);
    const float lw = std::log(w / refW) / std::log(kLogBase);
    const float lh = std::log(h / refH) / std::log(kLogBase);
    // Blending logarithms gives a geometric mean: with ratios 1.406 for width and 1.389 for height
    // and a match of 0.5, the factor is the square root of their product, about 1.398.
    const float factor = std::pow(kLogBase, lw + (lh - lw) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
    if (factor != previousScaleFactor_) {
        c->SetScaleFactor(factor);
        previousScaleFactor_ = factor;
    }
    // Insets in canvas units of the canvas's own size at this factor.
    c->EnsureLayout();
    const engine::Vector2 size = c->rectTransform().rect().size();
    // Screen fractions times canvas size: a left share of 0.05 on a canvas 1400 units wide gives
    // 70, and the same share on the right gives -70.
    offsetLeft_ = safe.x / w * size.x;
    offsetRight_ = -right * size.x;
    offsetBot_ = safe.y / h * size.y;
    offsetTop_ = -top * size.y;
    if (referencePixelsPerUnit != previousReferencePixelsPerUnit_) {
        c->referencePixelsPerUnit = referencePixelsPerUnit;
        previousReferencePixelsPerUnit_ = referencePixelsPerUnit;
    }
    std::vector<SafeAreaController*> panels;
    gameObject().GetComponentsInChildren<SafeAreaController>(panels, true);
    for (SafeAreaController* p : panels) p->ResizeSafeArea(*this);
    onCanvasResized.Raise();
}

void SafeAreaCanvasController::Reflect(engine::Reflector& r) {
    r.Field("referenceResolution", referenceResolution);
    r.Field("referencePixelsPerUnit", referencePixelsPerUnit);
    r.Field("matchWidthOrHeight", matchWidthOrHeight);
    r.Field("worldSpaceScale", worldSpaceScale);
}

}  // namespace WispModules::SafeAreaControl
