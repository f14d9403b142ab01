#pragma once
// Glides an object between authored poses ("modes"): its local pose is the weighted average
// of the target transforms, the weights moving from the old mode's target to the new one's.
// The mode is usually bound to a shared IntVariable, so one variable switches many objects.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/dynamicvariables/ValueReference.h"

#include <vector>

namespace WispModules::DynamicVariables {

struct TargetMotion {
    engine::Ref<engine::Transform> target;
    /// Weight 0..1.
    float x = 0.0f;
};

class ModeRelocator final : public engine::Component {
public:
    engine::Event<int> onStartMoving;
    engine::Event<int> onEndMoving;

    /// One pose per mode, in mode order.
    std::vector<engine::Ref<engine::Transform>> targets;
    IntReference mode;
    std::vector<TargetMotion> motions;
    LerpMoveValue speed;
    /// Out-of-range requests are ignored when set, clamped into range otherwise.
    bool ignoreOutOfBounds = false;
    /// The mode value that selects the first target.
    int modeStartIndex = 0;
    /// The target index in use.
    int useMode = 0;
    bool isMoving = false;
    engine::Vector3 lastLocalEuler{0.0f};

    /// Jumps to `setMode` (as a constant, detached from any variable) without events.
    void MoveToMode(int setMode);
    /// Applies the weighted average of the targets' local poses.
    void UpdatePosition();

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Update() override;

private:
    int RequestedIndex() const;
    int targetCount() const { return static_cast<int>(targets.size()); }
};

}  // namespace WispModules::DynamicVariables
