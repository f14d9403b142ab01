#include "modules/objecteffects/SelectionEntities.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/DirectionalEntity.h"
#include "modules/screencontrol/SelectionController.h"
#include "modules/utilitycollection/WispUtility.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::SelectionEntities, "SelectionEntities")

namespace WispModules::ObjectEffects {

namespace {
/// +1 when `flags` has a set entry only after k, −1 only before k, 0 on both sides; `neither`
/// when it has none.
int Side(const std::vector<bool>& flags, std::size_t k, int neither) {
    bool before = false, after = false;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (!flags[i] || i == k) continue;
        (i < k ? before : after) = true;
    }
    if (before && after) return 0;
    if (before) return -1;
    if (after) return 1;
    return neither;
}
}  // namespace

void SelectionEntities::Setup() {
    ScreenControl::SelectionController* s = selection.Get();
    if (!s) {
        engine::Log::Error("SelectionEntities on '{}' has no selection", gameObject().name());
        return;
    }
    subscriptions_.push_back(s->onItemSelected.Listen([this](int) { flagUpdate_ = true; }));
    subscriptions_.push_back(s->onItemDeselected.Listen([this](int) { flagUpdate_ = true; }));
    UpdateEntities();
}

void SelectionEntities::Update() {
    switchInterval.Update(UtilityCollection::WispUtility::interfaceDeltaTime());
}

void SelectionEntities::LateUpdate() {
    if (!flagUpdate_) return;
    flagUpdate_ = false;
    UpdateEntities();
}

void SelectionEntities::UpdateEntities() {
    ScreenControl::SelectionController* s = selection.Get();
    if (!s) return;
    switchInterval.Stop();
    const bool delayed = switchInterval.time.value() > 0.0f;
    if (delayed) appearCache_.clear();
    const std::size_t n = entities.size();
    visibleStates_.assign(n, false);
    selectionStates_.assign(n, false);
    for (std::size_t k = 0; k < n; ++k) {
        if (DirectionalEntity* e = entities[k].Get()) visibleStates_[k] = e->toVisible();
        selectionStates_[k] = s->IsSelected(static_cast<int>(k));
    }
    for (std::size_t k = 0; k < n; ++k) {
        DirectionalEntity* e = entities[k].Get();
        if (!e) continue;
        if (!visibleStates_[k] && selectionStates_[k]) {
            // Heads toward the ones still showing, so it comes in from the far side (from the
            // right when none is showing).
            const int direction = Side(visibleStates_, k, 1);
            if (delayed)
                appearCache_[e] = direction;
            else
                e->StartAppearingInDirection(direction);
        } else if (visibleStates_[k] && !selectionStates_[k]) {
            // Goes out away from the new selection (to the left when nothing is selected).
            e->StartDisappearingInDirection(-Side(selectionStates_, k, 1));
        }
    }
    if (delayed && !appearCache_.empty())
        switchInterval.Run([this] {
            for (auto& [entity, direction] : appearCache_) entity->StartAppearingInDirection(direction);
            appearCache_.clear();
        });
}

void SelectionEntities::Reflect(engine::Reflector& r) {
    r.Field("selection", selection);
    r.Field("switchInterval", switchInterval);
    r.Field("entities", entities);
}

}  // namespace WispModules::ObjectEffects
