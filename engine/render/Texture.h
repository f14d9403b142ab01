#pragma once
// A texture: a picture the renderer samples. Authored textures are small JSON documents
// beside their picture ("textures/ground" is assets/textures/ground.json naming ground.png)
// holding how the picture is sampled; run-time textures are made from an Image.

#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <string>

namespace engine {

enum class FilterMode { point, bilinear };
enum class TextureWrapMode { clamp, repeat };

class Texture : public DataAsset {
public:
    Texture() = default;
    /// A run-time texture over `image` (owned by the asset store).
    static Texture* Create(std::string name, Image image, FilterMode filter = FilterMode::bilinear,
                           TextureWrapMode wrap = TextureWrapMode::clamp);

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    const Image& image() const { return image_; }
    /// Replaces the picture (the renderer re-uploads it).
    void SetImage(Image image);
    /// The picture to change in place; counts as changed.
    Image& EditImage() {
        ++version_;
        return image_;
    }

    FilterMode filterMode = FilterMode::bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::clamp;

    /// Changes with every new picture.
    std::uint64_t version() const { return version_; }
    std::uint64_t id() const { return id_; }

    void Reflect(Reflector& r) override;
    void OnLoaded() override;

private:
    std::string file_;
    Image image_;
    std::uint64_t version_ = 1;
    std::uint64_t id_ = NextId();
    static std::uint64_t NextId();
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::FilterMode, "point", "bilinear");
MOODSLOPE_ENUM_NAMES(engine::TextureWrapMode, "clamp", "repeat");
