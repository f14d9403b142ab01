/*
 * Keeps a labelled switch in step with the application's target frame rate. The rate itself
 * decides the state: OnEnable and Update copy it into framerateEnabled and redraw, while a press
 * flips the flag first and then asks the frame rate controller to follow.
 */
#include "game/ui/ScreenInteraction_Framerate.h"

#include "engine/platform/Application.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/flow/FramerateController.h"
#include "modules/screencontrol/ScreenInteractable.h"

MOODSLOPE_COMPONENT(ScreenInteraction_Framerate)

using WispModules::UtilityCollection::InteractionType;

bool ScreenInteraction_Framerate::RateInForce() const {
    return engine::Application::targetFrameRate() == targetFramerate;
}

void ScreenInteraction_Framerate::Show() {
    auto* i = interactable();
    if (!i) return;
    if (engine::Text* t = i->text()) {
        // The authored label is read once, before the first SetText; read again later, it would
        // already carry ": on" or ": off".
        if (!labelRead_) {
            labelRead_ = true;
            label_ = t->text;
        }
        t->SetText(label_ + (framerateEnabled ? ": on" : ": off"));
    }
    if (framerateEnabled)
        i->Select(false);
    else
        i->Deselect(false);
}

void ScreenInteraction_Framerate::OnEnable() {
    framerateEnabled = RateInForce();
    Show();
}

void ScreenInteraction_Framerate::Update() {
    // Another switch may have changed the rate.
    if (RateInForce() == framerateEnabled) return;
    framerateEnabled = RateInForce();
    Show();
}

void ScreenInteraction_Framerate::ToggleMute() {
    framerateEnabled = !framerateEnabled;
    Show();
    // Without a controller the rate stays as it was, and the next Update turns the flag and label
    // back to match it.
    if (!FramerateController::exists()) return;
    if (framerateEnabled)
        FramerateController::instance()->SetFramerate(targetFramerate);
    else
        FramerateController::instance()->ResetFramerate();
}

void ScreenInteraction_Framerate::InteractStart() {
    // interaction holds one value, so of press and release just one toggles, and a full click
    // flips the switch once.
    if (interaction == InteractionType::pressed) ToggleMute();
}

void ScreenInteraction_Framerate::InteractRelease() {
    if (interaction == InteractionType::released) ToggleMute();
}

void ScreenInteraction_Framerate::Reflect(engine::Reflector& r) {
    r.Field("interaction", interaction);
    r.Field("targetFramerate", targetFramerate);
}
