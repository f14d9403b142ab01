#pragma once
// Layout rebuilds. Changing a rectangle, a layout group or a text marks its canvas; the canvas
// rebuilds once before its next ray cast or draw, top down: each rectangle is placed in its
// parent's, then a layout group on it places its children, then they lay out their own.

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    /// Marks the canvas above `rect` for a rebuild before its next use.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Rebuilds the canvas above `rect` now (a caller that reads positions right after a change).
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Lays out everything below `parent`, whose own rectangle is already placed.
    static void LayoutChildren(RectTransform& parent);
};

}  // namespace engine
