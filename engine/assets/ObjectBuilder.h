#pragma once
// Builds object hierarchies from authored JSON nodes in two passes: first every object and
// component, then every field, so "#id" handles may point anywhere in what is being built.
//
// A node: {"name", "id", "active", "layer", "tag", "position", "rotation" (Euler degrees, or
// one number for z), "scale", "components": [{"type": ..., fields...}], "children": [...],
// "template": "templates/..." (the template's root, with this node's name, id, active and
// pose laid over it and its children added)}.

#include "engine/core/Scene.h"
#include "engine/reflect/FieldTape.h"
#include "engine/reflect/JsonReflect.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class TemplatePlan;

class ObjectBuilder final : public ObjectResolver {
public:
    /// `context` names the source (a scene or template path) in log lines.
    explicit ObjectBuilder(std::string context, const CloneTable* clones = nullptr);

    /// Pass one: the object of `node` and everything below it, under `parent` or else at the
    /// root of `scene`. Fields are not read yet. `path` says where the node is in its file
    /// ("objects[3]"), for log lines.
    GameObject* Create(const Json& node, Transform* parent, Scene* scene, std::string path = {});
    /// Names the template being built, so a node inside it that asks for it again is refused.
    void SetSourceTemplate(std::string path);
    /// Notes everything the next Create and the reading of its fields do into `plan` (kept by
    /// the caller until the fields are read), so later copies can be made from it.
    void RecordPlan(TemplatePlan& plan) { plan_ = &plan; }
    /// Pass two: every created component's fields.
    void ReadFields();
    /// Pass two in parts: the fields of at most `most` more components, in creation order;
    /// true once every component's fields are read.
    bool ReadSomeFields(std::size_t most);
    /// Components whose fields are read so far, and in all.
    std::size_t fieldsRead() const { return fieldsRead_; }
    std::size_t fieldsToRead() const { return fields_.size(); }

    GameObject* Find(std::string_view id) override;
    std::string IdOf(const GameObject& object) override;

private:
    GameObject* CreateNode(const Json& node, Transform* parent, Scene* scene, int depth,
                           const std::string& path, int parentIndex);
    /// The node with its template laid under it (`expanded` then true), the node itself, or
    /// nullptr when the template is one already being expanded.
    const Json* Resolve(const Json& node, const std::string& where, bool& expanded);

    std::string context_;
    const CloneTable* clones_;
    std::unordered_map<std::string, Ref<GameObject>> ids_;
    std::vector<std::pair<Ref<Component>, const Json*>> fields_;
    std::size_t fieldsRead_ = 0;
    std::deque<Json> merged_;             // template nodes with overrides, kept while fields are read
    std::vector<std::string> expanding_;  // templates whose nodes are being built, outermost first
    TemplatePlan* plan_ = nullptr;
    TapeObjects made_;  // while a plan is recorded: the objects created, in creation order
};

/// Writes an object hierarchy as a node (with ids "0", "1", ... in depth-first order), for
/// cloning. Handles to objects outside it and run-time assets go through `clones`.
Json WriteHierarchy(GameObject& root, CloneTable& clones);

}  // namespace engine
