#pragma once
// Shows the selected items of a selection as a row of directional entities: an entity whose
// index becomes selected slides in from the side of the change, one that loses it slides out
// toward the new selection's other side. With a switch interval the new ones come in only once
// the interval has passed (the old ones go at once).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/dynamicvariables/TimerValue.h"
#include "modules/screencontrol/ScreenElement.h"

#include <unordered_map>
#include <vector>

namespace WispModules::ScreenControl {
class SelectionController;
}

namespace WispModules::ObjectEffects {

class DirectionalEntity;

class SelectionEntities : public ScreenControl::ScreenElement {
public:
    engine::Ref<ScreenControl::SelectionController> selection;
    /// Its authored `time` (seconds of interface time) delays the appearances; 0: at once.
    DynamicVariables::TimerValue switchInterval;
    /// Entity k shows item index k.
    std::vector<engine::Ref<DirectionalEntity>> entities;

    void LateUpdate() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;
    /// Brings the entities in line with the selection now.
    void UpdateEntities();

protected:
    void Setup() override;

private:
    std::vector<bool> visibleStates_, selectionStates_;
    std::unordered_map<DirectionalEntity*, int> appearCache_;
    bool flagUpdate_ = false;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace WispModules::ObjectEffects
