/*
 * Carries out switches over time. StartTransition settles conflicts with running transitions, then
 * starts a new one: its closing screens report back one by one, the last starts the opening, and
 * the last opened screen completes it and takes it off the handler's list. The lists in a
 * Transition hold what is still outstanding, so an empty list means that phase is done.
 */
#include "modules/screencontrol/TransitionHandler.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/ScreenBase.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::TransitionHandler, "TransitionHandler")

namespace WispModules::ScreenControl {

void Transition::Start() {
    if (close.empty()) {
        StartOpening();
        return;
    }
    // Callbacks hold the transition alive; a screen finishing late finds itself gone from
    // the list and changes nothing.
    const ScreenList closing = close;
    for (ScreenBase* s : closing)
        s->StartClosing([self = shared_from_this()](ScreenBase& done) {
            Remove(self->close, &done);
            self->CheckClosing();
        });
}

void Transition::CheckClosing() {
    // With {A, B} closing, A's report leaves {B} and nothing happens; B's report starts the
    // opening. The flags stop a late report from starting it again.
    if (!opening && !completed && close.empty()) StartOpening();
}

void Transition::StartOpening() {
    // Set before anything else because CheckOpening does nothing until opening has begun, even
    // when there is nothing to open.
    opening = true;
    if (open.empty()) {
        CheckOpening();
        return;
    }
    // Loops over a copy because a screen that reports back during the loop is removed from open.
    const ScreenList opened = open;
    for (ScreenBase* s : opened)
        s->StartOpening([self = shared_from_this()](ScreenBase& done) {
            Remove(self->open, &done);
            self->CheckOpening();
        });
}

void Transition::CheckOpening() {
    // A newer switch can empty open while screens are still closing; the opening flag holds
    // completion back until they are done.
    if (!opening || completed || !open.empty()) return;
    completed = true;
    if (onComplete) onComplete(*this);
}

void TransitionHandler::StartTransition(const ScreenList& open, const ScreenList& close, bool instant) {
    if (instant) {
        InstantTransition(open, close);
        return;
    }
    auto t = std::make_shared<Transition>();
    t->open = open;
    t->close = close;
    t->onComplete = [this](Transition& done) { TransitionCompleted(done); };
    CheckConflicts(open, close);
    // Listed before Start, which may complete at once, for example with both lists empty. Added
    // afterwards, the finished transition would stay in the list.
    transitions.push_back(t);
    t->Start();
}

void TransitionHandler::InstantTransition(const ScreenList& open, const ScreenList& close) {
    CheckConflicts(open, close);
    for (ScreenBase* s : close) s->DisappearInstantly();
    for (ScreenBase* s : open) s->AppearInstantly();
}

void TransitionHandler::CheckConflicts(const ScreenList& open, const ScreenList& close) {
    const auto running = transitions;  // checks may complete (and remove) transitions
    for (const auto& t : running) {
        bool fromClose = false, fromOpen = false;
        // Both removals come before either check, so an opening started by CheckClosing leaves out
        // screens the new switch closes. If the old transition closes A and opens B, and the new
        // one opens A and closes B, the old one ends up empty and completes right here.
        for (ScreenBase* s : open) fromClose |= Remove(t->close, s);
        for (ScreenBase* s : close) fromOpen |= Remove(t->open, s);
        if (fromClose) t->CheckClosing();
        if (fromOpen) t->CheckOpening();
    }
}

void TransitionHandler::TransitionCompleted(Transition& transition) {
    // Kept alive to the end of this call: the callback that got here belongs to it.
    std::shared_ptr<Transition> keep;
    for (auto& t : transitions)
        if (t.get() == &transition) keep = t;
    std::erase_if(transitions, [&](const auto& t) { return t.get() == &transition; });
}

}  // namespace WispModules::ScreenControl
