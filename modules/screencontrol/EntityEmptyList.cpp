/*
 * Ties one entity's visibility to whether the list on the same object is empty. Setup subscribes
 * to the list's update event, and each event reads the item count afresh.
 */
#include "modules/screencontrol/EntityEmptyList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/entities/Entity.h"
#include "modules/screencontrol/ListController.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::EntityEmptyList, "EntityEmptyList")

namespace WispModules::ScreenControl {

void EntityEmptyList::Setup() {
    listController_ = engine::Ref<ListController>(gameObject().GetComponent<ListController>());
    ListController* list = listController_.Get();
    if (!list) {
        engine::Log::Error("EntityEmptyList on '{}' has no ListController on its object",
                           gameObject().name());
        return;
    }
    updated_ = list->onElementsUpdated.Listen([this] { Show(); });
    // The list may have been filled before this subscription existed, and that event is not
    // repeated, so the current state is applied once here.
    Show();
}

void EntityEmptyList::Show() {
    ListController* list = listController_.Get();
    if (Entities::Entity* e = targetEntity.Get(); e && list) e->SetVisibility(list->items().empty(), false);
}

void EntityEmptyList::Reflect(engine::Reflector& r) {
    r.Field("targetEntity", targetEntity);
}

}  // namespace WispModules::ScreenControl
