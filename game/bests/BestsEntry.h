#pragma once
// One best in the start screen's list of bests (made by the list from its template).

#include "engine/core/Ref.h"
#include "game/bests/BestsText.h"
#include "modules/screencontrol/ListElement.h"

namespace engine {
class Text;
}

class BestsEntry final : public WispModules::ScreenControl::ListElementOf<BestsText::Entry> {
public:
    engine::Ref<engine::Text> value;
    engine::Ref<engine::Text> label;

    void Reflect(engine::Reflector& r) override;

protected:
    void OnItemSet() override;
};
