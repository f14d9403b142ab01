/*
 * Rebuilds the bests list on every enable: the stored bests become text entries, each entry
 * becomes a list item, and the whole set replaces what the list held.
 */
#include "game/bests/BestsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/bests/BestsText.h"
#include "game/ride/RideBests.h"
#include "modules/screencontrol/ListController.h"

#include <memory>
#include <vector>

MOODSLOPE_COMPONENT(BestsPanel)

using WispModules::ScreenControl::ListController;
using WispModules::ScreenControl::ListItem;

void BestsPanel::Reflect(engine::Reflector& r) {
    r.Field("list", list);
}

void BestsPanel::OnEnable() {
    Refresh();
}

void BestsPanel::Refresh() {
    ListController* target = list ? list.Get() : gameObject().GetComponent<ListController>();
    if (!target) {
        engine::Log::Error("BestsPanel on '{}' has no list to show the bests in", gameObject().name());
        return;
    }
    std::vector<ListItem> items;
    // Entries returns strings of its own, so the bests read here need not outlive this line. Each
    // entry is moved into shared ownership, which keeps it alive for as long as its list item
    // holds it.
    for (BestsText::Entry& entry : BestsText::Entries(RideBests::Read(engine::Settings::Default())))
        items.push_back(ListItem::Of(std::make_shared<BestsText::Entry>(std::move(entry))));
    target->SetItems(std::move(items));
}
