#pragma once
// Pointer hits on the graphics of canvases. A canvas takes part when it carries a raycaster;
// canvases are tried from the highest sorting order down, and within one the graphic drawn
// last (on top) is hit first.

#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <vector>

namespace engine {

class Canvas;
class Graphic;

class GraphicRaycaster : public Component {
public:
    /// Graphics hit at `screenPoint` (pixels), top first, over every canvas with a raycaster.
    static void RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& hits);
    /// What a cast does to the canvases it would look at, without the cast: lays them out.
    static void LayOutCanvases();
    /// The graphics of one canvas in draw order (active, enabled).
    static void CollectGraphics(const Canvas& canvas, std::vector<Graphic*>& out);
};

}  // namespace engine
