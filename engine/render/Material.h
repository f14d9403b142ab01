#pragma once
// A material: a shader and its named properties (floats, colours, vectors, textures), set
// while the game runs. Renderers share one material ("sharedMaterial"), so a change shows on
// everything drawn with it; Clone makes a private copy.
//
// Authored as a document ("data/materials/ground"):
//     {"type": "Material", "shader": "ground", "blend": "alpha", "lit": true,
//      "properties": {"_MainTex": "textures/ground", "_Color": [1, 1, 1, 1], "_Fill": 0}}
// A number is a float, a list of four a colour or vector, a string a texture path.

#include "engine/math/Types.h"
#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Texture;

enum class BlendMode { alpha, additive, opaque };

class Material : public DataAsset {
public:
    using Property = std::variant<float, Vector4, Texture*>;

    Material() = default;
    /// A run-time material with the named shader (owned by the asset store).
    static Material* Create(std::string name, std::string shader);
    /// A copy with its own properties, for a renderer that must not change the shared one.
    Material* Clone() const;

    /// The shader program's name: assets/shaders/<name>.vert and .frag.
    std::string shader = "sprite";
    BlendMode blend = BlendMode::alpha;
    /// Multiplied by the scene's global light.
    bool lit = true;
    /// Where along world x anything drawn with it can show (for a shader that fades to
    /// nothing outside a span): a renderer whose world bounds lie wholly outside [from, to]
    /// is not drawn. Unlimited unless set; run-time only, not authored.
    float shownFromX = -std::numeric_limits<float>::infinity();
    float shownToX = std::numeric_limits<float>::infinity();

    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, const Color& value) { SetVector(name, value); }
    void SetVector(std::string_view name, const Vector4& value);
    void SetTexture(std::string_view name, Texture* texture);
    /// The value, or the fallback when the property is missing or of another kind.
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    Color GetColor(std::string_view name, const Color& fallback = Color(1.0f)) const {
        return GetVector(name, fallback);
    }
    Vector4 GetVector(std::string_view name, const Vector4& fallback = Vector4(0.0f)) const;
    Texture* GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return properties_.find(name) != properties_.end(); }

    /// "_MainTex", the texture most shaders draw.
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }

    const std::map<std::string, Property, std::less<>>& properties() const { return properties_; }
    /// Changes with every property change (the renderer re-sends uniforms only then).
    std::uint64_t version() const { return version_; }
    /// Unique for the life of the process (never reused, unlike an address).
    std::uint64_t id() const { return id_; }

    void Reflect(Reflector& r) override;
    void ReadDocument(const nlohmann::ordered_json& document) override;

private:
    std::map<std::string, Property, std::less<>> properties_;
    std::uint64_t version_ = 1;
    std::uint64_t id_ = NextId();
    static std::uint64_t NextId();
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::BlendMode, "alpha", "additive", "opaque");
