#pragma once
// A canvas: the root of an interface. It draws over every camera of the frame, either across
// the whole screen or within one camera's part of it, and owns the layout of the rectangles
// below it: their layout is rebuilt at most once before each use when something marked it,
// and only the branches that changed when nothing marked the canvas as a whole.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/EnumNames.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class CanvasScaler;
class RectTransform;

enum class RenderMode { screenSpaceOverlay, screenSpaceCamera };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::screenSpaceOverlay;
    /// The camera whose pixel rectangle the canvas fills (screenSpaceCamera); also what the
    /// safe-area control measures. Without one a camera canvas fills the screen.
    Ref<Camera> worldCamera;
    /// Canvases draw in ascending order; the highest gets the pointer first.
    int sortingOrder = 0;
    /// Pixels per sprite pixel at pixelsPerUnit 100, for sliced borders and native sizes.
    float referencePixelsPerUnit = 100.0f;

    /// Pixels per canvas unit (written by a scaler or a safe-area control).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);

    /// The pixels the canvas covers, from the screen's lower left.
    Rect pixelRect() const;
    /// A canvas's rectangle always exists: added on Awake when it was not authored.
    RectTransform& rectTransform() const;

    /// Marks the whole canvas for a rebuild before its next use.
    void MarkLayoutDirty() {
        if (!rebuilding_) layoutDirty_ = true;
    }
    /// Marks the rectangles from `branch` down (a rectangle below this canvas whose parent
    /// arranges nothing by it, see LayoutRebuilder::BranchOf) for a layout before the next use.
    void MarkBranchDirty(RectTransform& branch);
    /// Marks `rect`, below this canvas, to be placed again in its parent before the next use:
    /// only its anchored position changed, and no layout group arranges it, so what is inside
    /// it stays as it was laid out.
    void MarkMoved(RectTransform& rect);
    bool layoutDirty() const { return layoutDirty_ || !dirtyBranches_.empty(); }
    /// True while some canvas lays out: marks made then are ignored (the pass itself sets sizes).
    static bool rebuildingLayout() { return rebuilding_; }
    /// Rebuilds when marked, or when the screen or scale changed since the last rebuild; lays
    /// out only the marked branches when that is all that changed.
    void EnsureLayout();
    /// Rebuilds now, whatever the marks.
    void RebuildLayout();
    /// How many rebuilds ran, whole or of branches (for tests and statistics).
    std::uint64_t rebuildCount() const { return rebuildCount_; }

    /// Enabled canvases by ascending sortingOrder (then enable order).
    static std::vector<Canvas*> SortedCanvases();
    /// The same into `out` (its storage reused).
    static void SortedCanvases(std::vector<Canvas*>& out);
    /// Rebuilds every canvas that needs it now.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    float scaleFactor_ = 1.0f;
    bool layoutDirty_ = true;
    static inline bool rebuilding_ = false;
    Rect lastPixels_{};
    float lastScale_ = 0.0f;
    std::uint64_t rebuildCount_ = 0;
    RectTransform* rect_ = nullptr;
    struct DirtyBranch {
        Ref<RectTransform> rect;
        bool movedOnly = false;
    };
    /// Branches marked since the last layout (few: past kMaxDirtyBranches the whole canvas is).
    std::vector<DirtyBranch> dirtyBranches_;
    static constexpr std::size_t kMaxDirtyBranches = 8;
    /// The scaler on the canvas's object as last looked up (looked up again once `scalerKnown_`
    /// is cleared by a scaler coming or going).
    Ref<CanvasScaler> scaler_;
    bool scalerKnown_ = false;

    void MarkBranch(RectTransform& rect, bool movedOnly);
    void LayOutDirtyBranches();
    friend class CanvasScaler;
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::RenderMode, "screenSpaceOverlay", "screenSpaceCamera");
