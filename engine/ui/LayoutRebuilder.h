#pragma once
// Layout rebuilds. Changing a rectangle, a layout group or a text marks the branch of its
// canvas that the change can move; the canvas lays out its marked branches once before its next
// ray cast or draw, top down: each rectangle is placed in its parent's, then a layout group on it
// places its children, then they lay out their own. A change of the screen or of the canvas's
// scale rebuilds the whole canvas.

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    /// Marks the branch of the canvas above `rect` that a change of `rect` can move for a
    /// layout before the canvas's next use.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Rebuilds the canvas above `rect` now (a caller that reads positions right after a change).
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Lays out everything below `parent`, whose own rectangle is already placed.
    static void LayoutChildren(RectTransform& parent);
    /// The outermost rectangle that a change of `rect` (its size, anchors, place, words or
    /// being shown) can move: `rect` itself, or the parent whose layout group arranges it by
    /// that, and so on up while each such parent is in turn arranged by a group above it.
    static RectTransform& BranchOf(RectTransform& rect);
    /// The nearest rectangle above `rect` (plain objects between pass their parent's on), or
    /// nullptr.
    static RectTransform* ParentRectOf(const RectTransform& rect);
};

}  // namespace engine
