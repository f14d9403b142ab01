/*
 * Fills one row of the bests list: when the list hands it an entry, it copies both strings into
 * whichever texts are set, then runs the base handling.
 */
#include "game/bests/BestsEntry.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

MOODSLOPE_COMPONENT(BestsEntry)

void BestsEntry::Reflect(engine::Reflector& r) {
    r.Field("value", value);
    r.Field("label", label);
}

void BestsEntry::OnItemSet() {
    if (const BestsText::Entry* entry = typedItem()) {
        if (engine::Text* t = value.Get()) t->SetText(entry->value);
        if (engine::Text* t = label.Get()) t->SetText(entry->label);
    }
    ListElementOf::OnItemSet();
}
