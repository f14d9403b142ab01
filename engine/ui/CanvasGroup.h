#pragma once
// Settings for a whole branch of an interface: its alpha multiplies into every graphic below,
// and it may stop the branch from taking pointer hits or from being interactable.

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Groups above this one no longer count.
    bool ignoreParentGroups = false;

    /// The product of the alphas of the enabled groups on `object` and above it.
    static float GroupAlpha(const GameObject& object);
    /// False when an enabled group on or above `object` turns ray casts off.
    static bool GroupBlocksRaycasts(const GameObject& object);
    /// False when an enabled group on or above `object` is not interactable.
    static bool GroupInteractable(const GameObject& object);

    void Reflect(Reflector& r) override;
};

}  // namespace engine
