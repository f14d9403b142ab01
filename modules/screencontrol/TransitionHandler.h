#pragma once
// Runs passed switches: everything closing disappears (together), then everything opening
// appears (together). A newer switch takes its screens out of older running transitions, so
// an older transition can never undo it.

#include "engine/core/Component.h"
#include "modules/screencontrol/ScreenList.h"
#include "modules/singletons/ISingleton.h"

#include <functional>
#include <memory>
#include <vector>

namespace WispModules::ScreenControl {

class Transition : public std::enable_shared_from_this<Transition> {
public:
    ScreenList open;
    ScreenList close;
    std::function<void(Transition&)> onComplete;
    bool opening = false;
    bool completed = false;

    void Start();
    /// Opening starts once nothing is left to close.
    void CheckClosing();
    /// The transition completes once nothing is left to open.
    void CheckOpening();

private:
    void StartOpening();
};

class TransitionHandler : public engine::Component, public Singletons::ISingletonComponent {
public:
    std::vector<std::shared_ptr<Transition>> transitions;

    void Setup() override {}

    void StartTransition(const ScreenList& open, const ScreenList& close, bool instant);
    void InstantTransition(const ScreenList& open, const ScreenList& close);
    void CheckConflicts(const ScreenList& open, const ScreenList& close);
    void TransitionCompleted(Transition& transition);
};

}  // namespace WispModules::ScreenControl
