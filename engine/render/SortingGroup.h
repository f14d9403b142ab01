#pragma once
// Draws every renderer below it as one unit: the group sorts among other draws by its own
// layer, order and position; inside the group its renderers sort by theirs.

#include "engine/core/Component.h"

#include <string>

namespace engine {

class SortingGroup : public Component {
public:
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingLayerValue() const;
    int sortingOrder = 0;

    void Reflect(Reflector& r) override;

private:
    std::string sortingLayerName_ = "Default";
    mutable int sortingLayerValue_ = -1;
};

}  // namespace engine
