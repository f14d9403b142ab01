/*
 * Turns JSON nodes into live objects, and live objects back into JSON nodes for cloning. Create
 * walks a node tree depth first, making objects with their pose, id and components, and queues a
 * pointer to the JSON entry of each component it adds. ReadFields or ReadSomeFields then works
 * through that queue, by which time Find can look up ids from the whole tree. The JSON given to
 * Create must therefore stay alive and unchanged until the fields are read. With a plan set, both
 * passes also record what they do, matching objects and components by index.
 */
#include "engine/assets/ObjectBuilder.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TemplatePlan.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {
// The root is depth 0, so an object at depth 64 is still built and one at 65 is refused.
constexpr int kMaxDepth = 64;
constexpr int kLayerCount = 32;  // layers are bits of a 32-bit mask

bool IsString(const Json& j) {
    return j.is_string();
}
bool IsBoolean(const Json& j) {
    return j.is_boolean();
}
bool IsList(const Json& j) {
    return j.is_array();
}
bool IsLayer(const Json& j) {
    // 31 passes and 32 does not; 5.0 is refused too, since JSON stores it as a float.
    return j.is_number_integer() && j.get<std::int64_t>() >= 0 && j.get<std::int64_t>() < kLayerCount;
}

// The member `key` of `node` when it is of the kind `isKind` accepts; one of another kind is
// logged with where it is and ignored, so the object keeps its default.
const Json* Member(const Json& node, const char* key, bool (*isKind)(const Json&), std::string_view expected,
                   const std::string& where) {
    auto it = node.find(key);
    if (it == node.end()) return nullptr;
    if (isKind(*it)) return &*it;
    Log::Warning("{}.{}: expected {}, found {}; keeping the default", where, key, expected,
                 DescribeJson(*it));
    return nullptr;
}

// [x, y, z], or one number for z alone (a rotation in 2D).
Vector3 ReadVector3(const Json& value, Vector3 fallback, const std::string& where) {
    auto expected = [&] {
        Log::Warning("{}: expected [x, y, z] (numbers), found {}; keeping the default", where,
                     DescribeJson(value));
        return fallback;
    };
    if (value.is_number()) {
        const auto z = FloatOf(value);
        // With a zero fallback, a rotation of 90 becomes (0, 0, 90).
        return z ? Vector3(fallback.x, fallback.y, *z) : expected();
    }
    if (!value.is_array() || value.size() > 3) return expected();
    // A short list leaves the remaining axes at the fallback: a scale of [2] gives (2, 1, 1). One
    // bad component discards the whole list, including those already read.
    Vector3 out = fallback;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto component = FloatOf(value[i]);
        if (!component) return expected();
        out[static_cast<int>(i)] = *component;
    }
    return out;
}

// [x, y, z, w], as written when objects are copied.
std::optional<Quaternion> ReadQuaternion(const Json& value, const std::string& where) {
    float parts[4] = {};
    bool ok = value.is_array() && value.size() == 4;
    for (std::size_t i = 0; ok && i < 4; ++i) {
        const auto part = FloatOf(value[i]);
        ok = part.has_value();
        if (ok) parts[i] = *part;
    }
    if (!ok) {
        Log::Warning("{}: expected [x, y, z, w] (numbers), found {}; keeping the default", where,
                     DescribeJson(value));
        return std::nullopt;
    }
    // The constructor takes w first while the JSON has it last: [0, 0, 0, 1] becomes Quaternion(1,
    // 0, 0, 0), no rotation.
    return Quaternion(parts[3], parts[0], parts[1], parts[2]);
}
}  // namespace

ObjectBuilder::ObjectBuilder(std::string context, const CloneTable* clones)
    : context_(std::move(context)), clones_(clones) {}

void ObjectBuilder::SetSourceTemplate(std::string path) {
    // Nothing pops this entry, unlike those Resolve pushes, so the source template stays refused
    // for the builder's whole life.
    expanding_.push_back(std::move(path));
}

GameObject* ObjectBuilder::Create(const Json& node, Transform* parent, Scene* scene, std::string path) {
    // Depth 0 and parent index -1 mark a root. Create may be called for several roots, as a scene
    // load does; ids and queued fields add up across the calls, so handles can cross from one root
    // to another.
    return CreateNode(node, parent, scene, 0, std::move(path), -1);
}

const Json* ObjectBuilder::Resolve(const Json& node, const std::string& where, bool& expanded) {
    expanded = false;
    const Json* t = Member(node, "template", IsString, "a template path", where);
    if (!t) return &node;
    const std::string& path = t->get_ref<const std::string&>();
    // Only templates still being expanded are refused. Two siblings may use the same template, but
    // A holding B holding A stops at the second A.
    if (std::find(expanding_.begin(), expanding_.end(), path) != expanding_.end()) {
        Log::Error("{}: template '{}' includes itself; this copy of it is skipped", where,
                   EscapeForLog(path));
        return nullptr;
    }
    const Prefab* prefab = Assets::Load<Prefab>(path);
    // When the template cannot be used the node is built from its own members. `expanded` stays
    // false, so CreateNode pops nothing.
    if (!prefab || !prefab->document().is_object()) return &node;
    // A copy, because the Prefab's document is shared by all its instances.
    Json merged = prefab->document();
    // Each of these replaces the template's value whole: a position of [1] over a template's [5,
    // 6, 7] gives (1, 0, 0), not (1, 6, 7). The node's own components are not merged in.
    for (const char* key : {"name", "id", "active", "layer", "tag", "position", "rotation", "scale"})
        if (auto it = node.find(key); it != node.end()) merged[key] = *it;
    if (auto extra = node.find("children"); extra != node.end() && extra->is_array()) {
        Json& children = merged["children"];
        // operator[] adds a null member when the template has no children, so it is made a list
        // before the node's children are appended after the template's own.
        if (!children.is_array()) children = Json::array();
        for (auto& child : *extra) children.push_back(child);
    }
    merged.erase("template");
    // merged_ is a deque because push_back leaves its existing elements where they are; fields_
    // and the callers up the recursion hold pointers into them.
    merged_.push_back(std::move(merged));
    expanding_.push_back(path);
    expanded = true;
    return &merged_.back();
}

GameObject* ObjectBuilder::CreateNode(const Json& rawNode, Transform* parent, Scene* scene, int depth,
                                      const std::string& path, int parentIndex) {
    const std::string at = context_ + (path.empty() ? "" : " " + path);
    if (depth > kMaxDepth) {
        Log::Error("{}: objects nest deeper than {}; the rest is skipped", at, kMaxDepth);
        return nullptr;
    }
    if (!rawNode.is_object()) {
        Log::Error("{}: an object must be a JSON object, found {}", at, DescribeJson(rawNode));
        return nullptr;
    }
    bool expanded = false;
    const Json* resolved = Resolve(rawNode, at, expanded);
    if (!resolved) return nullptr;
    const Json& node = *resolved;
    std::string name = "GameObject";
    if (const Json* n = Member(node, "name", IsString, "a string", at)) name = n->get<std::string>();
    // The name is read after Resolve, since it may come from the template.
    const std::string where = at + " '" + EscapeForLog(name) + "'";

    GameObject* object = parent ? GameObject::Create(name, parent) : GameObject::CreateInScene(name, *scene);
    TemplatePlan::Object* planned = nullptr;
    // Taken before the push below, so it is this object's position in made_.objects, and children
    // record it as their parent.
    const int index = static_cast<int>(made_.objects.size());
    if (plan_) {
        made_.objects.push_back(object);
        // Used only until the children are built: they append to the same list, which may move its
        // elements. Later code goes through `index` instead.
        planned = &plan_->objects.emplace_back();
        planned->parent = parentIndex;
        planned->name = name;
    }
    if (const Json* active = Member(node, "active", IsBoolean, "true or false", where);
        active && !active->get<bool>()) {
        object->SetActive(false);
        if (planned) planned->active = false;
    }
    if (const Json* layer = Member(node, "layer", IsLayer, "a layer number from 0 to 31", where)) {
        object->SetLayer(layer->get<int>());
        if (planned) planned->layer = layer->get<int>();
    }
    if (const Json* tag = Member(node, "tag", IsString, "a string", where)) {
        object->SetTag(tag->get<std::string>());
        if (planned) planned->tag = tag->get<std::string>();
    }

    Transform& transform = object->transform();
    Vector3 position(0.0f), euler(0.0f), scale(1.0f);
    if (auto it = node.find("position"); it != node.end())
        position = ReadVector3(*it, position, where + ".position");
    if (auto it = node.find("rotation"); it != node.end())
        euler = ReadVector3(*it, euler, where + ".rotation");
    if (auto it = node.find("scale"); it != node.end()) scale = ReadVector3(*it, scale, where + ".scale");
    Quaternion rotation = QuaternionEuler(euler);
    // Written by WriteNode, and wins over "rotation", so a copy's rotation never passes through
    // Euler angles. A malformed one falls back to "rotation".
    if (auto it = node.find("quaternion"); it != node.end())
        rotation = ReadQuaternion(*it, where + ".quaternion").value_or(rotation);
    transform.SetLocalPose(position, rotation, scale);
    if (planned) {
        planned->position = position;
        planned->rotation = rotation;
        planned->scale = scale;
    }

    if (const Json* idValue = Member(node, "id", IsString, "a string", where)) {
        const std::string& id = idValue->get_ref<const std::string&>();
        if (ids_.count(id))
            Log::Warning("{}: id '{}' is used twice; handles find the first", where, EscapeForLog(id));
        // emplace keeps the first object under an id, and the plan records an id only when it was
        // new, so both agree. A template with an id on a child, used twice in one scene, gives
        // such a duplicate.
        if (ids_.emplace(id, Ref<GameObject>(object)).second && plan_) plan_->ids.emplace_back(id, index);
    }

    if (const Json* components = Member(node, "components", IsList, "a list", where)) {
        for (std::size_t i = 0; i < components->size(); ++i) {
            const Json& entry = (*components)[i];
            const std::string entryWhere = where + ".components[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                Log::Error("{}: a component must be a JSON object, found {}; it is skipped", entryWhere,
                           DescribeJson(entry));
                continue;
            }
            const Json* typeValue = Member(entry, "type", IsString, "a type name", entryWhere);
            const std::string type = typeValue ? typeValue->get<std::string>() : std::string();
            // The object already has its Transform, and its pose was set from the node above.
            if (type == "Transform") continue;
            const TypeRegistry::ComponentFactory* factory = TypeRegistry::ComponentFactoryOf(type);
            if (!factory) {
                Log::Error("{}: unknown component type '{}' is skipped", where, EscapeForLog(type));
                continue;
            }
            Component* added = object->AddComponent((*factory)());
            // The plan's components run parallel to fields_, so entries skipped above must be
            // added to neither. A root with two components and a child with one give three entries
            // in a row and counts of 2 and 1. The plan must be set before the first component is
            // queued.
            fields_.emplace_back(Ref<Component>(added), &entry);
            if (plan_) {
                plan_->components.emplace_back().factory = factory;
                ++plan_->objects[static_cast<std::size_t>(index)].components;
            }
        }
    }
    if (const Json* children = Member(node, "children", IsList, "a list", where)) {
        // Child 1 of "objects[3]" gets the path "objects[3].children[1]". A child that cannot be
        // built is skipped and its siblings go on.
        for (std::size_t i = 0; i < children->size(); ++i)
            CreateNode((*children)[i], &transform, scene, depth + 1,
                       (path.empty() ? "" : path + ".") + "children[" + std::to_string(i) + "]", index);
    }
    // Undoes the push in Resolve. An early return added between the two would leave the template
    // refused for later siblings.
    if (expanded) expanding_.pop_back();
    return object;
}

void ObjectBuilder::ReadFields() {
    ReadSomeFields(fields_.size());
}

bool ObjectBuilder::ReadSomeFields(std::size_t most) {
    // With 100 components queued and `most` at 48, successive calls stop at 48, 96 and 100, and
    // the third returns true.
    const std::size_t end = std::min(fields_.size(), fieldsRead_ + most);
    for (; fieldsRead_ < end; ++fieldsRead_) {
        auto& [ref, fields] = fields_[fieldsRead_];
        Component* component = ref.Get();
        // The component may have been destroyed since pass one, as a scene load spreads its steps
        // over frames. Its fields then go unrecorded, so a plan has to be told.
        if (!component) {
            if (plan_) plan_->components[fieldsRead_].fields.MarkUnusable();
            continue;
        }
        if (plan_) {
            TemplatePlan::PlannedComponent& planned = plan_->components[fieldsRead_];
            // The plan gets the entry itself rather than the queued pointer, because merged_ goes
            // with the builder while a kept plan lives on.
            planned.authored = *fields;
            RecordComponent(*component, *fields, this, context_, planned.fields, made_);
        } else {
            ReadComponent(*component, *fields, this, clones_, context_);
        }
    }
    if (fieldsRead_ < fields_.size()) return false;
    // Both counters read 0 from here on. ids_ is kept, so Find still works.
    fields_.clear();
    fieldsRead_ = 0;
    return true;
}

GameObject* ObjectBuilder::Find(std::string_view id) {
    auto it = ids_.find(std::string(id));
    // nullptr both for an unknown id and for an object that is gone.
    return it == ids_.end() ? nullptr : it->second.Get();
}

std::string ObjectBuilder::IdOf(const GameObject& object) {
    // A linear search. An object without an id, or whose id was already taken, gives an empty
    // string.
    for (auto& [id, ref] : ids_)
        if (ref.Get() == &object) return id;
    return {};
}

namespace {

// Gives ids to a whole hierarchy before any of it is written, so a handle can name an object that
// comes later in the output. Writing only asks for ids, so Find has nothing to return.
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
        // The size is read before the insertion, so the root is "0", its first child "1", that
        // child's first child "2". Children due to be destroyed are numbered too, though WriteNode
        // leaves them out, so the written ids may have gaps.
        ids_.emplace(&object, std::to_string(ids_.size()));
        for (auto& child : object.children()) Number(*child);
    }
    std::unordered_map<const GameObject*, std::string> ids_;
};

Json WriteNode(GameObject& object, HierarchyIds& ids, CloneTable& clones) {
    Json node = Json::object();
    node["name"] = object.name();
    node["id"] = ids.IdOf(object);
    // Active, layer and tag are written only when they differ from what CreateNode leaves on a new
    // object.
    if (!object.activeSelf()) node["active"] = false;
    if (object.layer() != 0) node["layer"] = object.layer();
    if (!object.tag().empty()) node["tag"] = object.tag();
    const Transform& t = object.transform();
    node["position"] = {t.localPosition().x, t.localPosition().y, t.localPosition().z};
    const Quaternion q = t.localRotation();
    node["quaternion"] = {q.x, q.y, q.z, q.w};
    node["scale"] = {t.localScale().x, t.localScale().y, t.localScale().z};
    Json components = Json::array();
    // Starts at 1 to pass over the Transform, whose pose is written above.
    for (std::size_t i = 1; i < object.components().size(); ++i) {
        Component& component = *object.components()[i];
        if (component.destroyRequested()) continue;
        // CreateNode finds the factory by type name, so a component without one could not be
        // rebuilt.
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
    // Numbers the whole tree first. `clones` is filled while writing and must then be given to the
    // ObjectBuilder that reads the node.
    HierarchyIds ids(root);
    return WriteNode(root, ids, clones);
}

}  // namespace engine
