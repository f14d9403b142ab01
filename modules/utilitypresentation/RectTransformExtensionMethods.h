#pragma once
// Helpers for interface rectangles: the outermost rectangle above one (usually its canvas) and
// where a rectangle lies in that outermost rectangle's space.

#include "engine/math/Types.h"

namespace engine {
class RectTransform;
}

namespace WispModules::UtilityCollection::RectTransformExtensionMethods {

/// Climbs the parents while they are interface rectangles; `rect` itself when it has none.
engine::RectTransform& GetRootRectTransform(engine::RectTransform& rect);
/// `rect`'s world position in the local space of its root rectangle (canvas units).
engine::Vector3 GetRootPosition(engine::RectTransform& rect);

}  // namespace WispModules::UtilityCollection::RectTransformExtensionMethods
