#pragma once
// A component that writes every call-in it receives to a shared journal, and can act inside
// one (add a component, destroy something) to exercise the runtime's re-entrancy.

#include "engine/core/Runtime.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

using Journal = std::vector<std::string>;

class CallinProbe : public Component {
public:
    Journal* journal = nullptr;
    std::string label = "probe";
    /// Runs inside the call-in of that name ("Awake", "Update", ...), after it is journaled.
    std::function<void(CallinProbe&, const std::string&)> action;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& callin) {
        if (journal) journal->push_back(label + "." + callin);
        if (action) action(*this, callin);
    }
};

/// Adds a probe inside a batch, so its fields are set before its Awake.
inline CallinProbe* AddProbe(GameObject& object, Journal& journal, std::string label,
                             std::function<void(CallinProbe&, const std::string&)> action = {}) {
    Runtime::Batch batch(Runtime::Current());
    auto* probe = object.AddComponent<CallinProbe>();
    probe->journal = &journal;
    probe->label = std::move(label);
    probe->action = std::move(action);
    return probe;
}

/// The journal's entries for one label, without the label.
inline Journal Only(const Journal& journal, const std::string& label) {
    Journal out;
    for (const auto& entry : journal)
        if (entry.rfind(label + ".", 0) == 0) out.push_back(entry.substr(label.size() + 1));
    return out;
}

}  // namespace engine::testing
