/*
 * Moves the fields that a Reflect method declares between live components or data assets and JSON.
 * Reader and writer both keep a stack of pointers into a document: entering a member or element
 * pushes, leaving pops, and the value calls act on the top. The helpers further down build a
 * reflector, run Reflect through it, and treat a component's "type" and "enabled" members apart
 * from its fields. A value of the wrong kind is logged and loading goes on. For cloning, the
 * reader needs the CloneTable the writer filled, because the JSON then holds indices into it.
 */
#include "engine/reflect/JsonReflect.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/FieldTape.h"

#include <cmath>
#include <limits>
#include <optional>

namespace engine {

namespace {
constexpr std::size_t kKeepList = Reflector::kKeepList;
const Json kMissing;  // null

// The index a clone's "$object"/"$asset" entry stands for, when it is one of `count`.
std::optional<std::size_t> CloneIndex(const Json& entry, const char* key, std::size_t count) {
    auto it = entry.find(key);
    // JsonWriter stores a size_t here, which the JSON library keeps as an unsigned number, so a
    // signed or fractional one is not a clone entry.
    if (it == entry.end() || !it->is_number_unsigned()) return std::nullopt;
    const auto index = it->get<std::uint64_t>();
    if (index >= count) return std::nullopt;
    return static_cast<std::size_t>(index);
}
}  // namespace

GameObject* OwnerOf(EngineObject* target) {
    if (auto* object = dynamic_cast<GameObject*>(target)) return object;
    if (auto* component = dynamic_cast<Component*>(target)) return &component->gameObject();
    return nullptr;
}

// ---- JsonReader -----------------------------------------------------------------------

JsonReader::JsonReader(const Json& root, ObjectResolver* resolver, std::string context,
                       const CloneTable* clones)
    : resolver_(resolver), context_(std::move(context)), clones_(clones) {
    // The root has no part in path_, so stack_ is one longer than path_. Just a pointer is kept:
    // the document must outlive the reader.
    stack_.push_back(&root);
}

std::string JsonReader::Where() const {
    std::string where = context_;
    // Element parts already carry their brackets and take no dot: keys, [2], time after the
    // context RailAgent on 'Rider' gives RailAgent on 'Rider'.keys[2].time.
    for (auto& part : path_) where += (part.starts_with('[') ? "" : ".") + part;
    return where;
}

void JsonReader::Warn(std::string_view expected) const {
    Log::Warning("{}: expected {}, found {}; keeping the default", Where(), expected, DescribeJson(*Top()));
}

bool JsonReader::EnterMember(std::string_view name) {
    const Json* top = Top();
    // Field skips LeaveMember when this returns false, so nothing may be pushed before the last of
    // these checks.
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
    // Null passes silently as a struct with nothing authored. Another kind warns once here;
    // EnterMember then finds no members, so the fields keep their defaults.
    if (!Top()->is_object() && !Top()->is_null()) Warn("an object");
    visited_.emplace_back();
}

void JsonReader::EndStruct() {
    const Json* top = Top();
    if (top->is_object()) {
        for (auto& [key, value] : top->items()) {
            // The ignored names count only in the outermost struct, where one visited_ set is
            // open; a stray "type" inside a nested struct is still reported.
            const bool loaderOwn = visited_.size() == 1 && ignored_.count(key);
            if (!visited_.back().count(key) && !loaderOwn)
                Log::Warning("{}: unknown field '{}' is ignored", Where(), EscapeForLog(key));
        }
    }
    visited_.pop_back();
}

std::size_t JsonReader::BeginList(std::size_t) {
    // An authored empty list returns 0, which empties a vector field, while kKeepList leaves it as
    // it was.
    if (Top()->is_array()) return Top()->size();
    Warn("a list");
    return kKeepList;
}

void JsonReader::EnterElement(std::size_t index) {
    const Json* top = Top();
    stack_.push_back(top->is_array() && index < top->size() ? &(*top)[index] : &kMissing);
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

void JsonReader::Value(std::int64_t& value, std::int64_t lowest, std::int64_t highest) {
    const Json& j = *Top();
    std::optional<std::int64_t> whole;
    // Unsigned comes first because is_number_integer is true for unsigned numbers too, and one
    // above the int64 maximum would wrap negative.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            whole = static_cast<std::int64_t>(j.get<std::uint64_t>());
    } else if (j.is_number_integer()) {
        whole = j.get<std::int64_t>();
    } else if (j.is_number_float() && std::isfinite(j.get<double>()) &&
               std::floor(j.get<double>()) == j.get<double>() && std::abs(j.get<double>()) < 9.0e15) {
        // A float with no fraction counts, so 3.0 reads as 3 and 3.5 does not. Below 9.0e15 a
        // double still holds every whole number exactly.
        whole = static_cast<std::int64_t>(j.get<double>());
    }
    if (!whole && !j.is_number()) return Warn("a whole number");
    // For a field of 0 to 255, both 300 and 3.5 end up here and the message gives the range; text
    // or a list got the shorter message above.
    if (!whole || *whole < lowest || *whole > highest)
        return Warn(fmt::format("a whole number from {} to {}", lowest, highest));
    value = *whole;
}

void JsonReader::Value(double& value, double largest) {
    const Json& j = *Top();
    if (j.is_number()) {
        const double d = j.get<double>();
        if (std::abs(d) > largest) return Warn(fmt::format("a number of at most {:g} in size", largest));
        value = d;
    } else if (j.is_string() && (j == "inf" || j == "-inf")) {
        // Step tangents of curves are infinite; JSON spells them as strings.
        value =
            j == "inf" ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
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
        // With three names, 2 is taken and 3 is refused. An enum without names has no known range,
        // so its number is not checked against one.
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
    // Null is a real value here: it clears the handle, where null for a floating-point field keeps
    // the default.
    if (j.is_null()) {
        target = nullptr;
        return;
    }
    if (j.is_object() && clones_) {
        if (auto index = CloneIndex(j, "$object", clones_->objects.size())) {
            // The table holds the target's own handle, component or object, so pick is not needed.
            target = HandleTable::Resolve(clones_->objects[*index]);
            return;
        }
    }
    if (j.is_string() && j.get_ref<const std::string&>().starts_with('#')) {
        const std::string_view id = std::string_view(j.get_ref<const std::string&>()).substr(1);
        // ReadAsset passes no resolver, so an "#id" inside an asset ends in the warning and a null
        // handle.
        GameObject* object = resolver_ ? resolver_->Find(id) : nullptr;
        if (!object) {
            Log::Warning("{}: no object with id '{}'", Where(), EscapeForLog(id));
            target = nullptr;
            return;
        }
        target = pick(*object);
        if (!target)
            Log::Warning("{}: object '{}' has no component of the expected type", Where(), EscapeForLog(id));
        return;
    }
    Warn("an object reference (\"#id\" or null)");
}

void JsonReader::AssetRef(DataAsset*& asset, const std::type_info& type) {
    const Json& j = *Top();
    if (j.is_null()) {
        asset = nullptr;
    } else if (auto index = clones_ && j.is_object() ? CloneIndex(j, "$asset", clones_->assets.size())
                                                     : std::nullopt) {
        // Taken from the table by position with no load, so an asset without a path survives
        // cloning.
        asset = clones_->assets[*index];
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
    // ordered_json keeps members in a vector, so adding one can move its siblings. The pointer
    // holds because it is popped before the next sibling is added.
    stack_.push_back(&top[std::string(name)]);
    return true;
}

void JsonWriter::LeaveMember() {
    stack_.pop_back();
}

void JsonWriter::BeginStruct() {
    // An object already here is kept, since WriteComponent puts "type" into the root before
    // calling this. A nested struct without fields still comes out as {}, not null.
    if (!stack_.back()->is_object()) *stack_.back() = Json::object();
}

std::size_t JsonWriter::BeginList(std::size_t current) {
    Json& top = *stack_.back();
    top = Json::array();
    // All slots are made up front as nulls, so the pointers EnterElement takes are not moved by
    // later growth.
    for (std::size_t i = 0; i < current; ++i) top.push_back(nullptr);
    return current;
}

void JsonWriter::EnterElement(std::size_t index) {
    stack_.push_back(&(*stack_.back())[index]);
}

void JsonWriter::LeaveElement() {
    stack_.pop_back();
}

void JsonWriter::Value(double& value, double) {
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
    // With the names clamp, loop, pingPong, the value 1 is written as "loop". A value outside the
    // names is written as its number.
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
        // IdOf gave no id, so the target lies outside what is being written. The first one pushed
        // gives {"$object": 0}, and CloneIndex turns that 0 back into this handle.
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
        // While cloning, the table is used even for an asset that has a path, so the copy gets the
        // same pointer.
        clones_->assets.push_back(asset);
        out = Json{{"$asset", clones_->assets.size() - 1}};
    } else if (!asset->path().empty()) {
        out = asset->path();
    } else {
        out = nullptr;
    }
}

// ---- Whole components and assets -------------------------------------------------------

namespace {
std::string ComponentContext(Component& component, std::string_view source) {
    std::string context = source.empty() ? std::string() : std::string(source) + ": ";
    context += component.TypeName().empty() ? std::string("component") : std::string(component.TypeName());
    context += " on '" + EscapeForLog(component.gameObject().name()) + "'";
    return context;
}

// The loader's own "enabled" member: true or false, when authored.
std::optional<bool> AuthoredEnabled(const Json& fields, const std::string& context) {
    auto it = fields.find("enabled");
    if (it == fields.end()) return std::nullopt;
    // Stricter than the bool fields: 0 and 1 are refused here. Absent and malformed both come back
    // empty, and the callers then do not call SetEnabled.
    if (it->is_boolean()) return it->get<bool>();
    Log::Warning("{}.enabled: expected true or false, found {}; keeping the default", context,
                 DescribeJson(*it));
    return std::nullopt;
}

void ReadThrough(Reflector& reflector, Component& component) {
    reflector.BeginStruct();
    component.Reflect(reflector);
    reflector.EndStruct();
}
}  // namespace

void ReadComponent(Component& component, const Json& fields, ObjectResolver* resolver,
                   const CloneTable* clones, std::string_view source) {
    const std::string context = ComponentContext(component, source);
    JsonReader reader(fields, resolver, context, clones);
    reader.IgnoreMembers({"type", "enabled"});
    ReadThrough(reader, component);
    // Comes last so that the fields are loaded by the time SetEnabled runs.
    if (const auto enabled = AuthoredEnabled(fields, context)) component.SetEnabled(*enabled);
}

void RecordComponent(Component& component, const Json& fields, ObjectResolver* resolver,
                     std::string_view source, FieldTape& tape, const TapeObjects& objects) {
    const std::string context = ComponentContext(component, source);
    JsonReader reader(fields, resolver, context);
    reader.IgnoreMembers({"type", "enabled"});
    TapeRecorder recorder(reader, tape, objects);
    ReadThrough(recorder, component);
    tape.enabled = AuthoredEnabled(fields, context);
    if (tape.enabled) component.SetEnabled(*tape.enabled);
}

bool PlayComponent(Component& component, const FieldTape& tape, const TapeObjects& objects) {
    TapePlayer player(tape, objects);
    ReadThrough(player, component);
    // On a mismatch the enabled state is left alone, and the caller must read the component from
    // its JSON.
    if (player.diverged()) return false;
    if (tape.enabled) component.SetEnabled(*tape.enabled);
    return true;
}

Json WriteComponent(Component& component, ObjectResolver* resolver, CloneTable* clones) {
    JsonWriter writer(resolver, clones);
    // Members keep their insertion order, so "type" leads because it is set before Reflect runs.
    writer.result()["type"] = component.TypeName();
    // Written only when off, as a reader leaves the state alone when the member is absent.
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
    // With neither resolver nor clone table, object handles are written as null and assets by
    // path. No "type" is added, unlike in WriteComponent.
    JsonWriter writer(nullptr);
    writer.BeginStruct();
    asset.Reflect(writer);
    return std::move(writer.result());
}

// ---- DataAsset ----------------------------------------------------------------------------

void DataAsset::ReadDocument(const nlohmann::ordered_json& document) {
    ReadAsset(*this, document);
}

namespace {
AssetProvider::Loader& CurrentLoader() {
    // Created on first use, so SetLoader works even when called during static initialisation.
    static AssetProvider::Loader loader = nullptr;
    return loader;
}
}  // namespace

void AssetProvider::SetLoader(Loader loader) {
    CurrentLoader() = loader;
}

DataAsset* AssetProvider::Load(std::string_view path, const std::type_info& type) {
    if (!CurrentLoader()) {
        Log::Error("Asset '{}' asked for before the asset store exists", EscapeForLog(path));
        return nullptr;
    }
    return CurrentLoader()(path, type);
}

}  // namespace engine
