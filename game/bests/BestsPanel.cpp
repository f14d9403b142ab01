#include "game/bests/BestsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/bests/BestsText.h"
#include "game/ride/RideBests.h"

MOODSLOPE_COMPONENT(BestsPanel)

void BestsPanel::Reflect(engine::Reflector& r) {
    r.Field("text", text);
    r.Field("heading", heading);
    r.Field("emptyText", emptyText);
}

void BestsPanel::OnEnable() {
    Refresh();
}

void BestsPanel::Refresh() {
    engine::Text* target = text ? text.Get() : gameObject().GetComponent<engine::Text>();
    if (!target) return;
    const std::string line = BestsText::Summary(RideBests::Read(engine::Settings::Default()));
    target->SetText(line.empty() ? emptyText : heading + line);
}
