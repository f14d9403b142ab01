/*
 * Makes a copy from recorded objects and components in two passes. Build first creates every
 * object, parents before children, and adds the components; only then does it fill their fields,
 * from the tape or, where that does not fit, from the authored JSON. Both routes are handed the
 * new copy's object list, which is complete by that point.
 */
#include "engine/assets/TemplatePlan.h"

#include "engine/core/Transform.h"
#include "engine/reflect/JsonReflect.h"

#include <algorithm>

namespace engine {

namespace {
// Authored ids naming the objects of one copy, for a component that has to be read from its
// JSON after all.
class CopyIds final : public ObjectResolver {
public:
    CopyIds(const TapeObjects& made, const std::vector<std::pair<std::string, int>>& ids)
        : made_(made), ids_(ids) {}

    GameObject* Find(std::string_view id) override {
        for (auto& [name, index] : ids_)
            if (name == id) return made_.At(index);
        return nullptr;
    }
    std::string IdOf(const GameObject& object) override {
        const int index = made_.IndexOf(object);
        for (auto& [name, at] : ids_)
            if (at == index) return name;
        return {};
    }

private:
    const TapeObjects& made_;
    const std::vector<std::pair<std::string, int>>& ids_;
};
}  // namespace

// Build relies on both parts: it returns made.front(), which needs at least one object, and it
// calls each factory through its pointer.
bool TemplatePlan::usable() const {
    return !objects.empty() &&
           std::all_of(components.begin(), components.end(),
                       [](const PlannedComponent& c) { return c.factory && c.fields.usable(); });
}

// `scene` is dereferenced when no `parent` is passed, so one of the two must be given.
GameObject* TemplatePlan::Build(Transform* parent, Scene* scene) const {
    TapeObjects copy;
    std::vector<GameObject*>& made = copy.objects;
    made.reserve(objects.size());
    std::vector<Ref<Component>> added;
    added.reserve(components.size());
    std::size_t next = 0;
    for (const Object& planned : objects) {
        Transform* under =
            planned.parent < 0 ? parent : &made[static_cast<std::size_t>(planned.parent)]->transform();
        GameObject* object =
            under ? GameObject::Create(planned.name, under) : GameObject::CreateInScene(planned.name, *scene);
        if (!planned.active) object->SetActive(false);
        if (planned.layer) object->SetLayer(*planned.layer);
        if (planned.tag) object->SetTag(*planned.tag);
        object->transform().SetLocalPose(planned.position, planned.rotation, planned.scale);
        // `next` runs on across objects: with 2 components on the first object and 1 on the
        // second, they take entries 0 and 1, then 2.
        for (std::size_t i = 0; i < planned.components; ++i, ++next)
            added.emplace_back(object->AddComponent((*components[next].factory)()));
        made.push_back(object);
    }
    CopyIds copyIds(copy, ids);
    for (std::size_t i = 0; i < added.size(); ++i) {
        Component* component = added[i].Get();
        // A component that is gone by now is skipped but keeps its slot, so added[i] still matches
        // components[i].
        if (!component) continue;
        const PlannedComponent& planned = components[i];
        if (!PlayComponent(*component, planned.fields, copy))
            ReadComponent(*component, planned.authored, &copyIds, nullptr, source_);
    }
    return made.front();
}

}  // namespace engine
