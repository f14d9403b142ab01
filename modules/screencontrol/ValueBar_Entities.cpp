/*
 * Shows the bar's fraction by starting appear and disappear transitions on a list of entities. The
 * list is authored or gathered by FillEntities, which passes over children without an entity.
 */
#include "modules/screencontrol/ValueBar_Entities.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/entities/Entity.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ValueBar_Entities, "ValueBar_Entities")

namespace WispModules::ScreenControl {

void ValueBar_Entities::FillEntities() {
    entities.clear();
    for (auto& child : gameObject().children())
        if (auto* e = child->GetComponent<Entities::Entity>()) entities.emplace_back(e);
}

void ValueBar_Entities::UpdateValueBar() {
    const float filled = percentage() * static_cast<float>(entities.size());
    for (std::size_t k = 1; k <= entities.size(); ++k) {
        Entities::Entity* e = entities[k - 1].Get();
        // A missing entity still counts in the size, so the others keep their thresholds: with
        // four entries at 0.75, entries 1 to 3 are on even if entry 2 is gone.
        if (!e) continue;
        const bool on = filled >= static_cast<float>(k);
        // Starts a transition only where the wanted state and toVisible() disagree, so a redraw
        // that changes nothing for an entity does not start one again.
        if (on && !e->toVisible())
            e->StartAppearing();
        else if (!on && e->toVisible())
            e->StartDisappearing();
    }
}

void ValueBar_Entities::Reflect(engine::Reflector& r) {
    ValueBar::Reflect(r);
    r.Field("entities", entities);
}

}  // namespace WispModules::ScreenControl
