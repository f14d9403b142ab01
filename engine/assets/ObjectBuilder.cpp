#include "engine/assets/ObjectBuilder.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {
constexpr int kMaxDepth = 64;  // guards against a template that includes itself

Vector3 ReadVector3(const Json& value, Vector3 fallback, const std::string& where) {
    if (value.is_number()) return {fallback.x, fallback.y, value.get<float>()};
    if (!value.is_array()) {
        Log::Warning("{}: expected [x, y, z], found {}", where, value.dump());
        return fallback;
    }
    Vector3 out = fallback;
    for (std::size_t i = 0; i < 3 && i < value.size(); ++i)
        if (value[i].is_number()) out[static_cast<int>(i)] = value[i].get<float>();
    return out;
}
}  // namespace

ObjectBuilder::ObjectBuilder(std::string context, const CloneTable* clones)
    : context_(std::move(context)), clones_(clones) {}

GameObject* ObjectBuilder::Create(const Json& node, Transform* parent, Scene* scene) {
    return CreateNode(node, parent, scene, 0);
}

const Json& ObjectBuilder::Resolve(const Json& node) {
    auto t = node.find("template");
    if (t == node.end() || !t->is_string()) return node;
    const Prefab* prefab = Assets::Load<Prefab>(t->get<std::string>());
    if (!prefab || !prefab->document().is_object()) return node;
    Json merged = prefab->document();
    for (const char* key : {"name", "id", "active", "layer", "tag", "position", "rotation", "scale"})
        if (node.contains(key)) merged[key] = node[key];
    if (node.contains("children") && node["children"].is_array()) {
        Json& children = merged["children"];
        if (!children.is_array()) children = Json::array();
        for (auto& child : node["children"]) children.push_back(child);
    }
    merged.erase("template");
    merged_.push_back(std::move(merged));
    return merged_.back();
}

GameObject* ObjectBuilder::CreateNode(const Json& rawNode, Transform* parent, Scene* scene, int depth) {
    if (depth > kMaxDepth) {
        Log::Error("{}: objects nest deeper than {}; the rest is skipped", context_, kMaxDepth);
        return nullptr;
    }
    if (!rawNode.is_object()) {
        Log::Error("{}: an object must be a JSON object, found {}", context_, rawNode.dump());
        return nullptr;
    }
    const Json& node = Resolve(rawNode);
    const std::string name = node.value("name", std::string("GameObject"));
    const std::string where = context_ + " '" + name + "'";

    GameObject* object = parent ? GameObject::Create(name, parent) : GameObject::CreateInScene(name, *scene);
    if (auto it = node.find("active"); it != node.end() && it->is_boolean() && !it->get<bool>())
        object->SetActive(false);
    if (auto it = node.find("layer"); it != node.end() && it->is_number_integer()) object->SetLayer(it->get<int>());
    if (auto it = node.find("tag"); it != node.end() && it->is_string()) object->SetTag(it->get<std::string>());

    Transform& transform = object->transform();
    Vector3 position(0.0f), euler(0.0f), scale(1.0f);
    if (auto it = node.find("position"); it != node.end()) position = ReadVector3(*it, position, where + ".position");
    if (auto it = node.find("rotation"); it != node.end()) euler = ReadVector3(*it, euler, where + ".rotation");
    if (auto it = node.find("scale"); it != node.end()) scale = ReadVector3(*it, scale, where + ".scale");
    Quaternion rotation = QuaternionEuler(euler);
    if (auto it = node.find("quaternion"); it != node.end() && it->is_array() && it->size() == 4) {
        rotation = Quaternion((*it)[3].get<float>(), (*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
    }
    transform.SetLocalPose(position, rotation, scale);

    if (auto it = node.find("id"); it != node.end() && it->is_string()) {
        const std::string id = it->get<std::string>();
        if (ids_.count(id)) Log::Warning("{}: id '{}' is used twice; handles find the first", where, id);
        ids_.emplace(id, Ref<GameObject>(object));
    }

    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (const Json& entry : *it) {
            const std::string type = entry.is_object() ? entry.value("type", std::string()) : std::string();
            if (type == "Transform") continue;
            auto component = TypeRegistry::CreateComponent(type);
            if (!component) {
                Log::Error("{}: unknown component type '{}' is skipped", where, type);
                continue;
            }
            Component* added = object->AddComponent(std::move(component));
            fields_.emplace_back(Ref<Component>(added), &entry);
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array()) {
        for (const Json& child : *it) CreateNode(child, &transform, scene, depth + 1);
    }
    return object;
}

void ObjectBuilder::ReadFields() {
    for (auto& [ref, fields] : fields_)
        if (Component* component = ref.Get()) ReadComponent(*component, *fields, this, clones_);
    fields_.clear();
}

GameObject* ObjectBuilder::Find(std::string_view id) {
    auto it = ids_.find(std::string(id));
    return it == ids_.end() ? nullptr : it->second.Get();
}

std::string ObjectBuilder::IdOf(const GameObject& object) {
    for (auto& [id, ref] : ids_)
        if (ref.Get() == &object) return id;
    return {};
}

namespace {

class HierarchyIds final : public ObjectResolver {
public:
    explicit HierarchyIds(GameObject& root) { Number(root); }
    GameObject* Find(std::string_view) override { return nullptr; }
    std::string IdOf(const GameObject& object) override {
        auto it = ids_.find(&object);
        return it == ids_.end() ? std::string() : it->second;
    }

private:
    void Number(GameObject& object) {
        ids_.emplace(&object, std::to_string(ids_.size()));
        for (auto& child : object.children()) Number(*child);
    }
    std::unordered_map<const GameObject*, std::string> ids_;
};

Json WriteNode(GameObject& object, HierarchyIds& ids, CloneTable& clones) {
    Json node = Json::object();
    node["name"] = object.name();
    node["id"] = ids.IdOf(object);
    if (!object.activeSelf()) node["active"] = false;
    if (object.layer() != 0) node["layer"] = object.layer();
    if (!object.tag().empty()) node["tag"] = object.tag();
    const Transform& t = object.transform();
    node["position"] = {t.localPosition().x, t.localPosition().y, t.localPosition().z};
    const Quaternion q = t.localRotation();
    node["quaternion"] = {q.x, q.y, q.z, q.w};
    node["scale"] = {t.localScale().x, t.localScale().y, t.localScale().z};
    Json components = Json::array();
    for (std::size_t i = 1; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (component.destroyRequested()) continue;
        if (component.TypeName().empty()) {
            Log::Warning("Cloning '{}': a component of an unregistered type is left out", object.name());
            continue;
        }
        components.push_back(WriteComponent(component, &ids, &clones));
    }
    node["components"] = std::move(components);
    Json children = Json::array();
    for (auto& child : object.children())
        if (!child->destroyRequested()) children.push_back(WriteNode(*child, ids, clones));
    node["children"] = std::move(children);
    return node;
}

}  // namespace

Json WriteHierarchy(GameObject& root, CloneTable& clones) {
    HierarchyIds ids(root);
    return WriteNode(root, ids, clones);
}

}  // namespace engine
