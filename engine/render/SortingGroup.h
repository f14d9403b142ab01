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
    void Awake() override;
    void OnDestroy() override;
    ~SortingGroup() override;

    /// The group `object` draws in: the nearest SortingGroup on it or an active ancestor
    /// (as GetComponentInParent finds it), nullptr without one. Walks the parents without
    /// looking into their components unless a group awoke on them, so a frame's many
    /// renderers outside any group cost little.
    static const SortingGroup* Around(const GameObject& object);

private:
    void Forget();
    bool registered_ = false;
    std::string sortingLayerName_ = "Default";
    mutable int sortingLayerValue_ = -1;
};

}  // namespace engine
