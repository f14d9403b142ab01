/*
 * Supplies two groups of run figures to RunStats while the component exists: one on the screens,
 * one on the state of the game. The callbacks capture nothing and look up the singletons when they
 * run, so the figures describe that moment, and a controller absent then yields an empty list,
 * zeros or false.
 */
#include "game/ui/ScreenStatistics.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/RunStats.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/flow/GameController.h"
#include "modules/screencontrol/NavigationStack.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenSwitchControl.h"

#include <algorithm>
#include <vector>

MOODSLOPE_COMPONENT(ScreenStatistics)

using WispModules::ScreenControl::ScreenBase;
using WispModules::ScreenControl::ScreenSwitchControl;

void ScreenStatistics::Awake() {
    engine::RunStats::SetProvider("screens", [] {
        nlohmann::ordered_json out;
        std::vector<ScreenBase*> open;
        if (ScreenSwitchControl::exists())
            for (ScreenBase* s : ScreenSwitchControl::instance()->navigationStack().Screens())
                if (s->isOpen()) open.push_back(s);
        // Stable, so screens sharing a layer keep the order the navigation stack gave them.
        std::stable_sort(open.begin(), open.end(),
                         [](ScreenBase* a, ScreenBase* b) { return a->layer < b->layer; });
        // Set even when nothing is open, so the figure is an empty array and not null.
        out["open"] = nlohmann::ordered_json::array();
        for (ScreenBase* s : open) out["open"].push_back(s->gameObject().name());
        const bool any = ScreenSwitchControl::exists();
        out["switches"] = any ? ScreenSwitchControl::instance()->passedSwitches : 0;
        out["blocked"] = any ? ScreenSwitchControl::instance()->blockedSwitches : 0;
        return out;
    });
    engine::RunStats::SetProvider("flow", [] {
        nlohmann::ordered_json out;
        const bool there = GameController::exists();
        out["started"] = there && GameController::instance()->isStarted();
        out["paused"] = there && GameController::instance()->isPaused();
        return out;
    });
}

void ScreenStatistics::OnDestroy() {
    engine::RunStats::RemoveProvider("screens");
    engine::RunStats::RemoveProvider("flow");
}
