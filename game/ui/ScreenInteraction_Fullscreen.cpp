/*
 * Maps the two choices onto the engine's fullscreen setting: index 0 is windowed and 1 fullscreen,
 * the order of the labels in Choices.
 */
#include "game/ui/ScreenInteraction_Fullscreen.h"

#include "engine/platform/FullscreenSetting.h"
#include "engine/reflect/TypeRegistry.h"

MOODSLOPE_COMPONENT(ScreenInteraction_Fullscreen)

int ScreenInteraction_Fullscreen::InForce() {
    return engine::FullscreenSetting::InForce() ? 1 : 0;
}

void ScreenInteraction_Fullscreen::Choose(int index) {
    engine::FullscreenSetting::Choose(index == 1);
}
