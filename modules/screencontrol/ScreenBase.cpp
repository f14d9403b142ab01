#include "modules/screencontrol/ScreenBase.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/NavigationStack.h"
#include "modules/screencontrol/ScreenElement.h"
#include "modules/screencontrol/ScreenSwitchControl.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenBase, "ScreenBase")

namespace WispModules::ScreenControl {

ScreenBase* ScreenBase::ModalScreenOver(const ScreenBase* below) {
    if (!ScreenSwitchControl::exists()) return nullptr;
    // Walks the stack itself: this runs for every control on every pointer and key event.
    for (const engine::Ref<ScreenBase>& ref : ScreenSwitchControl::instance()->navigationStack().stack) {
        ScreenBase* s = ref.Get();
        if (s && s != below && s->modal && s->isOpen() && (!below || s->layer >= below->layer)) return s;
    }
    return nullptr;
}

ScreenSwitchResult ScreenBase::Open() {
    return ScreenSwitchControl::OpenScreen(this, false);
}

ScreenSwitchResult ScreenBase::Close() {
    return ScreenSwitchControl::CloseScreen(this, false);
}

void ScreenBase::Setup() {
    onAppeared.Subscribe([this] { OnTransitionCompleted(); }, this);
    onDisappeared.Subscribe([this] { OnTransitionCompleted(); }, this);
    // Closed screens start inactive: what is on them neither updates nor draws.
    if (!isOpen() && gameObject().activeSelf()) gameObject().SetActive(false);
    std::vector<ScreenElement*> elements;
    gameObject().GetComponentsInChildren<ScreenElement>(elements, true);
    for (ScreenElement* e : elements)
        if (!e->hasSetup) e->CheckSetup();
    Entities::EntityCore::Setup();
}

void ScreenBase::StartOpening(Completion openComplete) {
    CheckSetup();
    if (screenState() == ScreenState::opening)
        onComplete.push_back(std::move(openComplete));
    else
        onComplete = {std::move(openComplete)};
    closeDelayRunning_ = false;
    delayCloseComplete.Stop();
    StartAppearing();
    // The appearing may have completed inside StartAppearing (no members); then the callback
    // already ran through onAppeared.
    if (!waitForEntity) OnTransitionCompleted();
}

void ScreenBase::StartClosing(Completion closeComplete) {
    CheckSetup();
    if (screenState() == ScreenState::closing)
        onComplete.push_back(std::move(closeComplete));
    else
        onComplete = {std::move(closeComplete)};
    StartDisappearing();
    if (!waitForEntity && !onComplete.empty()) {
        closeDelayRunning_ = true;
        delayCloseComplete.Run([this] {
            closeDelayRunning_ = false;
            OnTransitionCompleted();
        });
        // A zero delay ends at once.
        if (!delayCloseComplete.isRunning() && closeDelayRunning_) {
            closeDelayRunning_ = false;
            OnTransitionCompleted();
        }
    }
}

void ScreenBase::OnTransitionCompleted() {
    if (onComplete.empty()) return;
    // Taken first: a callback may start the next part of this screen's transitions.
    std::vector<Completion> callbacks;
    callbacks.swap(onComplete);
    for (auto& callback : callbacks)
        if (callback) callback(*this);
}

void ScreenBase::Update() {
    // On the entity's own time (the interface time for interface screens): a screen that
    // closes while the world is frozen behind it must still finish closing.
    if (closeDelayRunning_) delayCloseComplete.Update(deltaTime());
}

void ScreenBase::Reflect(engine::Reflector& r) {
    Entities::EntityCore::Reflect(r);
    r.Field("layer", layer);
    r.Field("waitForEntity", waitForEntity);
    r.Field("modal", modal);
    r.Field("delayCloseComplete", delayCloseComplete);
}

}  // namespace WispModules::ScreenControl
