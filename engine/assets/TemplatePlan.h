#pragma once
// A template made ready to copy: what building its document once did (every object with its
// pose, every component's type, every field as read), so later copies are made by the same
// calls in the same order without walking JSON. A Prefab keeps one, made by its first copy
// when that copy logged nothing.

#include "engine/core/Scene.h"
#include "engine/reflect/FieldTape.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Transform;

class TemplatePlan {
public:
    struct Object {
        /// Index of the parent in `objects` (always an earlier one), or -1 for the root.
        int parent = -1;
        std::string name;
        bool active = true;
        std::optional<int> layer;
        std::optional<std::string> tag;
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f};
        /// How many entries of `components` (the next ones in order) this object adds.
        std::size_t components = 0;
    };
    struct PlannedComponent {
        const TypeRegistry::ComponentFactory* factory = nullptr;
        FieldTape fields;
        /// The authored fields, read instead of the tape should the tape not fit.
        Json authored;
    };

    /// `source` names the template in log lines ("template 'templates/...'").
    explicit TemplatePlan(std::string source) : source_(std::move(source)) {}

    /// A new copy under `parent`, or at the root of `scene`, made by the recorded calls.
    GameObject* Build(Transform* parent, Scene* scene) const;

    /// Objects in creation order (depth first, each before its children).
    std::vector<Object> objects;
    /// Components in creation order, which is also the order their fields are set in.
    std::vector<PlannedComponent> components;
    /// Authored ids and the objects they name (the first object that took each).
    std::vector<std::pair<std::string, int>> ids;

    /// False when something was built that a plan cannot repeat.
    bool usable() const;

private:
    std::string source_;
};

}  // namespace engine
