/*
 * Counts as appeared at once while the timer runs on toward StartDisappearing; an earlier
 * disappearance stops that timer, so an old limit cannot cut a later appearance short.
 */
#include "modules/entities/EntityTimeLimit.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

namespace WispModules::Entities {

void EntityTimeLimit::EntityAppearing() {
    state = EntityState::appearing;
    timeLimit.Run([this] { StartDisappearing(); });
    CompleteAppearing();
}

void EntityTimeLimit::EntityDisappearing() {
    state = EntityState::disappearing;
    timeLimit.Stop();
    CompleteDisappearing();
}

void EntityTimeLimit::Reflect(engine::Reflector& r) {
    r.Field("timeLimit", timeLimit);
}

}  // namespace WispModules::Entities

MOODSLOPE_COMPONENT_NAMED(WispModules::Entities::EntityTimeLimit, "EntityTimeLimit")
