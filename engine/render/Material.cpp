/*
 * Stores a material's named properties and reads them from its document. Each property sits in one
 * map as a variant, so a name has a single kind at a time, and a getter asking for another kind
 * gets its fallback. The setters are the only way to change a value on an existing material, and
 * they raise the version that tells the renderer to send uniforms again. Document loading goes
 * through the same setters.
 */
#include "engine/render/Material.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonText.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Texture.h"

#include <algorithm>

MOODSLOPE_ASSET_NAMED(engine::Material, "Material")

namespace engine {

// Ids start at 1, so no material has 0, the value an unfilled ProgramChoice in GlDevice holds.
std::uint64_t Material::NextId() {
    static std::uint64_t next = 0;
    return ++next;
}

Material* Material::Create(std::string name, std::string shaderName) {
    Material* material = Assets::Create<Material>(std::move(name));
    // The public fields are assigned directly and leave version() alone; it counts property
    // changes only.
    material->shader = std::move(shaderName);
    return material;
}

Material* Material::Clone() const {
    Material* copy = Assets::Create<Material>(name() + " (Instance)");
    copy->shader = shader;
    copy->blend = blend;
    copy->lit = lit;
    copy->shownFromX = shownFromX;
    copy->shownToX = shownToX;
    // Texture properties are pointers, so both materials refer to the same textures. The copy has
    // its own id, and its version starts afresh.
    copy->properties_ = properties_;
    return copy;
}

void Material::SetFloat(std::string_view name, float value) {
    // Setting the value already held returns early and leaves the version alone, so repeating it
    // every frame causes no new upload. A property of another kind is overwritten and becomes a
    // float.
    auto it = properties_.find(name);
    if (it != properties_.end() && std::holds_alternative<float>(it->second) &&
        std::get<float>(it->second) == value)
        return;
    // Changed in place where it exists: animated values change every frame.
    if (it != properties_.end())
        it->second = value;
    else
        properties_.emplace(std::string(name), value);
    ++version_;
}

void Material::SetVector(std::string_view name, const Vector4& value) {
    auto it = properties_.find(name);
    if (it != properties_.end() && std::holds_alternative<Vector4>(it->second) &&
        std::get<Vector4>(it->second) == value)
        return;
    // Changed in place where it exists: animated values change every frame.
    if (it != properties_.end())
        it->second = value;
    else
        properties_.emplace(std::string(name), value);
    ++version_;
}

void Material::SetTexture(std::string_view name, Texture* texture) {
    // Unlike the number setters, this raises the version even when the texture is the same.
    properties_.insert_or_assign(std::string(name), texture);
    ++version_;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = properties_.find(name);
    if (it == properties_.end() || !std::holds_alternative<float>(it->second)) return fallback;
    return std::get<float>(it->second);
}

Vector4 Material::GetVector(std::string_view name, const Vector4& fallback) const {
    auto it = properties_.find(name);
    if (it == properties_.end() || !std::holds_alternative<Vector4>(it->second)) return fallback;
    return std::get<Vector4>(it->second);
}

Texture* Material::GetTexture(std::string_view name) const {
    auto it = properties_.find(name);
    // A null result can mean a missing property, another kind, or a stored null pointer;
    // HasProperty tells the first apart.
    if (it == properties_.end() || !std::holds_alternative<Texture*>(it->second)) return nullptr;
    return std::get<Texture*>(it->second);
}

void Material::Reflect(Reflector& r) {
    r.Field("shader", shader);
    r.Field("blend", blend);
    r.Field("lit", lit);
}

void Material::ReadDocument(const nlohmann::ordered_json& document) {
    // The properties are read here, by kind; the rest goes through the fields.
    nlohmann::ordered_json fields = document;
    // Taken out of a copy, so the base class sees only the plain fields while `document` keeps the
    // properties for the loop below.
    fields.erase("properties");
    DataAsset::ReadDocument(fields);
    auto found = document.find("properties");
    // Without the key the existing properties stay. When it is there, they are not cleared either:
    // only the names listed are replaced.
    if (found == document.end()) return;
    if (!found->is_object()) {
        Log::Error("Material '{}': \"properties\" is not an object", path());
        return;
    }
    for (auto& [key, value] : found->items()) {
        if (auto number = FloatOf(value)) {
            SetFloat(key, *number);
        } else if (value.is_array() && (value.size() == 3 || value.size() == 4) &&
                   std::all_of(value.begin(), value.end(), [](auto& v) { return FloatOf(v).has_value(); })) {
            // A list of three leaves the fourth component at 1, so [1, 0.5, 0] becomes the opaque
            // colour (1, 0.5, 0, 1).
            Vector4 v(0.0f, 0.0f, 0.0f, 1.0f);
            for (std::size_t i = 0; i < value.size(); ++i) v[static_cast<int>(i)] = *FloatOf(value[i]);
            SetVector(key, v);
        } else if (value.is_string()) {
            SetTexture(key, Assets::Load<Texture>(value.get<std::string>()));
        } else {
            // A bad entry is logged and skipped; the others are still read.
            Log::Error("Material '{}': property \"{}\" is neither a number, a colour nor a texture path",
                       path(), EscapeForLog(key));
        }
    }
}

}  // namespace engine
