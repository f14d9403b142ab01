#pragma once
// The start screen's row of the player's bests, read from the stored settings each time the
// screen shows (a run that just ended has stored its own by then): one element of the list on
// this object per best that is set. With none stored, the list's empty note says so.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace WispModules::ScreenControl {
class ListController;
}

class BestsPanel final : public engine::Component {
public:
    /// The list the bests go into; the ListController on this object when not set.
    engine::Ref<WispModules::ScreenControl::ListController> list;

    /// Reads the stored bests again and shows them.
    void Refresh();

    void Reflect(engine::Reflector& r) override;
    void OnEnable() override;
};
