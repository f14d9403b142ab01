#pragma once
// Reflectors that read and write authored JSON, and the helpers that read or write a whole
// component or data asset.

#include "engine/reflect/JsonText.h"
#include "engine/reflect/Reflector.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Component;
class DataAsset;
class FieldTape;
class TapeObjects;

/// The object a handle's target is, or the object it sits on; nullptr for neither.
GameObject* OwnerOf(EngineObject* target);

/// Maps the "#id" strings of handle fields to objects and back, within one scene or template.
class ObjectResolver {
public:
    virtual ~ObjectResolver() = default;
    virtual GameObject* Find(std::string_view id) = 0;
    /// The id to write for an object, or "" when it lies outside what is being written.
    virtual std::string IdOf(const GameObject& object) = 0;
};

/// Carries what JSON cannot name (run-time assets, objects outside a cloned hierarchy) from
/// a writer to a reader within one process, for cloning.
struct CloneTable {
    std::vector<DataAsset*> assets;
    std::vector<HandleId> objects;
};

class JsonReader final : public Reflector {
public:
    /// `context` names what is read in warnings ("RailAgent on 'Rider'").
    JsonReader(const Json& root, ObjectResolver* resolver, std::string context,
               const CloneTable* clones = nullptr);

    bool isReading() const override { return true; }
    bool EnterMember(std::string_view name) override;
    void LeaveMember() override;
    void BeginStruct() override;
    void EndStruct() override;
    std::size_t BeginList(std::size_t current) override;
    void EnterElement(std::size_t index) override;
    void LeaveElement() override;
    void EndList() override;
    void Value(bool& value) override;
    void Value(std::int64_t& value, std::int64_t lowest, std::int64_t highest) override;
    void Value(double& value, double largest) override;
    void Value(std::string& value) override;
    void EnumValue(int& value, const std::vector<std::string_view>& names) override;
    void ObjectRef(EngineObject*& target, RefPicker pick) override;
    void AssetRef(DataAsset*& asset, const std::type_info& type) override;

    /// Members the reader should not call unknown (read by the loader itself).
    void IgnoreMembers(std::set<std::string, std::less<>> names) { ignored_ = std::move(names); }

private:
    const Json* Top() const { return stack_.back(); }
    std::string Where() const;
    void Warn(std::string_view expected) const;

    std::vector<const Json*> stack_;
    std::vector<std::string> path_;
    std::vector<std::set<std::string, std::less<>>> visited_;
    std::set<std::string, std::less<>> ignored_;
    ObjectResolver* resolver_;
    std::string context_;
    const CloneTable* clones_;
};

class JsonWriter final : public Reflector {
public:
    explicit JsonWriter(ObjectResolver* resolver, CloneTable* clones = nullptr);

    Json& result() { return root_; }

    bool isReading() const override { return false; }
    bool EnterMember(std::string_view name) override;
    void LeaveMember() override;
    void BeginStruct() override;
    void EndStruct() override {}
    std::size_t BeginList(std::size_t current) override;
    void EnterElement(std::size_t index) override;
    void LeaveElement() override;
    void EndList() override {}
    void Value(bool& value) override { *stack_.back() = value; }
    void Value(std::int64_t& value, std::int64_t, std::int64_t) override { *stack_.back() = value; }
    void Value(double& value, double largest) override;
    void Value(std::string& value) override { *stack_.back() = value; }
    void EnumValue(int& value, const std::vector<std::string_view>& names) override;
    void ObjectRef(EngineObject*& target, RefPicker pick) override;
    void AssetRef(DataAsset*& asset, const std::type_info& type) override;

private:
    Json root_ = Json::object();
    std::vector<Json*> stack_;
    ObjectResolver* resolver_;
    CloneTable* clones_;
};

/// Reads a component's authored fields from a JSON object (its "type" and "enabled" members
/// are the loader's). `source` (a scene or template, as the loader names it) leads every
/// warning, so a bad value can be found in its file.
void ReadComponent(Component& component, const Json& fields, ObjectResolver* resolver,
                   const CloneTable* clones = nullptr, std::string_view source = {});
/// ReadComponent that also notes what it read into `tape`, for PlayComponent to repeat on
/// later copies; handles are noted by the numbers `objects` gives their objects.
void RecordComponent(Component& component, const Json& fields, ObjectResolver* resolver,
                     std::string_view source, FieldTape& tape, const TapeObjects& objects);
/// Sets a fresh component's fields as RecordComponent read them onto its original. False, with
/// nothing more set, when the component's Reflect asks for other fields than it did then: the
/// caller reads it from its JSON instead.
bool PlayComponent(Component& component, const FieldTape& tape, const TapeObjects& objects);
/// Writes a component's fields, "type" first.
Json WriteComponent(Component& component, ObjectResolver* resolver, CloneTable* clones = nullptr);
/// Reads a data asset's fields from its document (the "type" member is the loader's).
void ReadAsset(DataAsset& asset, const Json& document);
Json WriteAsset(DataAsset& asset);

}  // namespace engine
