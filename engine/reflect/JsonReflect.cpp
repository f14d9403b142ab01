#include "engine/reflect/JsonReflect.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/reflect/DataAsset.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr std::size_t kKeepList = Reflector::kKeepList;
const Json kMissing;  // null

GameObject* OwnerOf(EngineObject* target) {
    if (auto* object = dynamic_cast<GameObject*>(target)) return object;
    if (auto* component = dynamic_cast<Component*>(target)) return &component->gameObject();
    return nullptr;
}
}  // namespace

// ---- JsonReader -----------------------------------------------------------------------

JsonReader::JsonReader(const Json& root, ObjectResolver* resolver, std::string context, const CloneTable* clones)
    : resolver_(resolver), context_(std::move(context)), clones_(clones) {
    stack_.push_back(&root);
}

std::string JsonReader::Where() const {
    std::string where = context_;
    for (auto& part : path_) where += (part.starts_with('[') ? "" : ".") + part;
    return where;
}

void JsonReader::Warn(std::string_view expected) const {
    Log::Warning("{}: expected {}, found {}; keeping the default", Where(), expected, Top()->dump());
}

bool JsonReader::EnterMember(std::string_view name) {
    const Json* top = Top();
    if (!top || !top->is_object()) return false;
    auto it = top->find(name);
    if (it == top->end()) return false;
    if (!visited_.empty()) visited_.back().emplace(name);
    stack_.push_back(&*it);
    path_.emplace_back(name);
    return true;
}

void JsonReader::LeaveMember() {
    stack_.pop_back();
    path_.pop_back();
}

void JsonReader::BeginStruct() {
    if (!Top()->is_object() && !Top()->is_null()) Warn("an object");
    visited_.emplace_back();
}

void JsonReader::EndStruct() {
    const Json* top = Top();
    if (top->is_object()) {
        for (auto& [key, value] : top->items()) {
            const bool loaderOwn = visited_.size() == 1 && ignored_.count(key);
            if (!visited_.back().count(key) && !loaderOwn)
                Log::Warning("{}: unknown field '{}' is ignored", Where(), key);
        }
    }
    visited_.pop_back();
}

std::size_t JsonReader::BeginList(std::size_t) {
    if (Top()->is_array()) return Top()->size();
    Warn("a list");
    return kKeepList;
}

void JsonReader::EnterElement(std::size_t index) {
    stack_.push_back(&(*Top())[index]);
    path_.push_back("[" + std::to_string(index) + "]");
}

void JsonReader::LeaveElement() {
    stack_.pop_back();
    path_.pop_back();
}

void JsonReader::EndList() {}

void JsonReader::Value(bool& value) {
    const Json& j = *Top();
    if (j.is_boolean()) {
        value = j.get<bool>();
    } else if (j.is_number_integer() && (j.get<std::int64_t>() == 0 || j.get<std::int64_t>() == 1)) {
        value = j.get<std::int64_t>() == 1;
    } else {
        Warn("true or false");
    }
}

void JsonReader::Value(std::int64_t& value) {
    const Json& j = *Top();
    if (j.is_number_integer()) {
        value = j.get<std::int64_t>();
    } else if (j.is_number_float() && std::isfinite(j.get<double>()) && std::floor(j.get<double>()) == j.get<double>() &&
               std::abs(j.get<double>()) < 9.0e15) {
        value = static_cast<std::int64_t>(j.get<double>());
    } else {
        Warn("a whole number");
    }
}

void JsonReader::Value(double& value) {
    const Json& j = *Top();
    if (j.is_number()) {
        value = j.get<double>();
    } else if (j.is_string() && (j == "inf" || j == "-inf")) {
        // Step tangents of curves are infinite; JSON spells them as strings.
        value = j == "inf" ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    } else if (!j.is_null()) {  // null: no value (what a non-finite number is written as)
        Warn("a number");
    }
}

void JsonReader::Value(std::string& value) {
    const Json& j = *Top();
    if (j.is_string()) {
        value = j.get<std::string>();
    } else {
        Warn("a string");
    }
}

void JsonReader::EnumValue(int& value, const std::vector<std::string_view>& names) {
    const Json& j = *Top();
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (!names.empty() && (v < 0 || v >= static_cast<std::int64_t>(names.size()))) {
            Log::Error("{}: {} is out of range for this choice; keeping the default", Where(), v);
            return;
        }
        value = static_cast<int>(v);
        return;
    }
    if (j.is_string()) {
        const auto text = j.get<std::string>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == text) {
                value = static_cast<int>(i);
                return;
            }
        }
    }
    Warn(names.empty() ? "a number" : "one of the choice's names");
}

void JsonReader::ObjectRef(EngineObject*& target, RefPicker pick) {
    const Json& j = *Top();
    if (j.is_null()) {
        target = nullptr;
        return;
    }
    if (j.is_object() && j.contains("$object") && clones_) {
        const auto index = j["$object"].get<std::size_t>();
        target = index < clones_->objects.size() ? HandleTable::Resolve(clones_->objects[index]) : nullptr;
        return;
    }
    if (j.is_string() && j.get_ref<const std::string&>().starts_with('#')) {
        const std::string_view id = std::string_view(j.get_ref<const std::string&>()).substr(1);
        GameObject* object = resolver_ ? resolver_->Find(id) : nullptr;
        if (!object) {
            Log::Warning("{}: no object with id '{}'", Where(), id);
            target = nullptr;
            return;
        }
        target = pick(*object);
        if (!target) Log::Warning("{}: object '{}' has no component of the expected type", Where(), id);
        return;
    }
    Warn("an object reference (\"#id\" or null)");
}

void JsonReader::AssetRef(DataAsset*& asset, const std::type_info& type) {
    const Json& j = *Top();
    if (j.is_null()) {
        asset = nullptr;
    } else if (j.is_object() && j.contains("$asset") && clones_) {
        const auto index = j["$asset"].get<std::size_t>();
        asset = index < clones_->assets.size() ? clones_->assets[index] : nullptr;
    } else if (j.is_string()) {
        asset = AssetProvider::Load(j.get<std::string>(), type);
    } else {
        Warn("an asset path");
    }
}

// ---- JsonWriter -----------------------------------------------------------------------

JsonWriter::JsonWriter(ObjectResolver* resolver, CloneTable* clones) : resolver_(resolver), clones_(clones) {
    stack_.push_back(&root_);
}

bool JsonWriter::EnterMember(std::string_view name) {
    Json& top = *stack_.back();
    if (!top.is_object()) top = Json::object();
    stack_.push_back(&top[std::string(name)]);
    return true;
}

void JsonWriter::LeaveMember() { stack_.pop_back(); }

void JsonWriter::BeginStruct() {
    if (!stack_.back()->is_object()) *stack_.back() = Json::object();
}

std::size_t JsonWriter::BeginList(std::size_t current) {
    Json& top = *stack_.back();
    top = Json::array();
    for (std::size_t i = 0; i < current; ++i) top.push_back(nullptr);
    return current;
}

void JsonWriter::EnterElement(std::size_t index) { stack_.push_back(&(*stack_.back())[index]); }

void JsonWriter::LeaveElement() { stack_.pop_back(); }

void JsonWriter::Value(double& value) {
    // JSON has no NaN or infinity: infinities are written as "inf"/"-inf", NaN as null (read
    // back as the default).
    if (std::isfinite(value)) {
        *stack_.back() = value;
    } else if (std::isinf(value)) {
        *stack_.back() = value > 0 ? "inf" : "-inf";
    } else {
        *stack_.back() = nullptr;
    }
}

void JsonWriter::EnumValue(int& value, const std::vector<std::string_view>& names) {
    if (value >= 0 && value < static_cast<int>(names.size())) {
        *stack_.back() = std::string(names[static_cast<std::size_t>(value)]);
    } else {
        *stack_.back() = value;
    }
}

void JsonWriter::ObjectRef(EngineObject*& target, RefPicker) {
    Json& out = *stack_.back();
    GameObject* owner = OwnerOf(target);
    if (!owner) {
        out = nullptr;
        return;
    }
    std::string id = resolver_ ? resolver_->IdOf(*owner) : std::string();
    if (!id.empty()) {
        out = "#" + id;
    } else if (clones_) {
        clones_->objects.push_back(target->handle());
        out = Json{{"$object", clones_->objects.size() - 1}};
    } else {
        out = nullptr;
    }
}

void JsonWriter::AssetRef(DataAsset*& asset, const std::type_info&) {
    Json& out = *stack_.back();
    if (!asset) {
        out = nullptr;
    } else if (clones_) {
        clones_->assets.push_back(asset);
        out = Json{{"$asset", clones_->assets.size() - 1}};
    } else if (!asset->path().empty()) {
        out = asset->path();
    } else {
        out = nullptr;
    }
}

// ---- Whole components and assets -------------------------------------------------------

void ReadComponent(Component& component, const Json& fields, ObjectResolver* resolver, const CloneTable* clones) {
    std::string context = component.TypeName();
    if (context.empty()) context = "component";
    context += " on '" + component.gameObject().name() + "'";
    JsonReader reader(fields, resolver, std::move(context), clones);
    reader.IgnoreMembers({"type", "enabled"});
    reader.BeginStruct();
    component.Reflect(reader);
    reader.EndStruct();
    if (auto it = fields.find("enabled"); it != fields.end() && it->is_boolean()) component.SetEnabled(it->get<bool>());
}

Json WriteComponent(Component& component, ObjectResolver* resolver, CloneTable* clones) {
    JsonWriter writer(resolver, clones);
    writer.result()["type"] = component.TypeName();
    if (!component.enabled()) writer.result()["enabled"] = false;
    writer.BeginStruct();
    component.Reflect(writer);
    return std::move(writer.result());
}

void ReadAsset(DataAsset& asset, const Json& document) {
    JsonReader reader(document, nullptr, asset.path().empty() ? asset.name() : asset.path());
    reader.IgnoreMembers({"type"});
    reader.BeginStruct();
    asset.Reflect(reader);
    reader.EndStruct();
}

Json WriteAsset(DataAsset& asset) {
    JsonWriter writer(nullptr);
    writer.BeginStruct();
    asset.Reflect(writer);
    return std::move(writer.result());
}

// ---- DataAsset ----------------------------------------------------------------------------

void DataAsset::ReadDocument(const nlohmann::ordered_json& document) { ReadAsset(*this, document); }

namespace {
AssetProvider::Loader& CurrentLoader() {
    static AssetProvider::Loader loader = nullptr;
    return loader;
}
}  // namespace

void AssetProvider::SetLoader(Loader loader) { CurrentLoader() = loader; }

DataAsset* AssetProvider::Load(std::string_view path, const std::type_info& type) {
    if (!CurrentLoader()) {
        Log::Error("Asset '{}' asked for before the asset store exists", path);
        return nullptr;
    }
    return CurrentLoader()(path, type);
}

}  // namespace engine
