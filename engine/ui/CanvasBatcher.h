#pragma once
// Turns one canvas's graphics into a draw list with as few draw calls as the picture allows.
// Graphics keep their hierarchy order where they overlap; where they do not, those of the
// same texture move together: each graphic's batch depth is one more than the deepest earlier
// overlapping graphic of another texture (the same for one of its own), and the list is drawn
// by depth, then texture.

#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Material;

class CanvasBatcher {
public:
    /// Fills `out` (cleared first) with `canvas` in pixels, drawn with `material`.
    void Build(Canvas& canvas, const Material* material, DrawList& out);
    /// Graphics drawn by the last Build.
    std::size_t graphicsDrawn() const { return items_.size(); }

private:
    struct Item {
        Graphic* graphic;
        const Texture* texture;
        std::uint64_t textureId;
        Vector2 min, max;
        int depth;
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    /// Replaces the item's triangles by their parts inside `clip` (pixels).
    void Clip(Item& item, const Rect& clip);

    std::vector<Graphic*> graphics_;
    std::vector<Item> items_;
    UiMesh mesh_;
};

}  // namespace engine
