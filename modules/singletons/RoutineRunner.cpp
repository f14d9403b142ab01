#include "modules/singletons/RoutineRunner.h"

#include "engine/reflect/TypeRegistry.h"

#include <algorithm>

namespace WispModules::Singletons {

RoutineRunner::Handle RoutineRunner::RunRoutine(Routine routine) {
    RoutineRunner* runner = instance();
    const Handle handle = ++runner->nextHandle_;
    runner->routines_.push_back({handle, std::move(routine)});
    return handle;
}

void RoutineRunner::QuitRoutine(Handle handle) {
    if (!exists()) return;
    auto& routines = instance()->routines_;
    std::erase_if(routines, [handle](const Entry& e) { return e.handle == handle; });
}

void RoutineRunner::Setup() {
    Singleton::Setup();
    // Under "Singletons" the root already survives; a runner placed in a scene survives too.
    transform().root().gameObject().DontDestroyOnLoad();
}

void RoutineRunner::Update() {
    // Routines may start or quit routines while they run: step the ones present now, by handle.
    std::vector<Handle> handles;
    handles.reserve(routines_.size());
    for (auto& e : routines_) handles.push_back(e.handle);
    for (Handle handle : handles) {
        auto it = std::find_if(routines_.begin(), routines_.end(),
                               [handle](const Entry& e) { return e.handle == handle; });
        if (it == routines_.end()) continue;
        Routine step = it->routine;  // the vector may grow while it runs
        if (!step()) QuitRoutine(handle);
    }
}

}  // namespace WispModules::Singletons

MOODSLOPE_COMPONENT_NAMED(WispModules::Singletons::RoutineRunner, "RoutineRunner")
