#include "engine/render/Texture.h"

#include "engine/assets/Assets.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

MOODSLOPE_ASSET_NAMED(engine::Texture, "Texture")

namespace engine {

std::uint64_t Texture::NextId() {
    static std::uint64_t next = 0;
    return ++next;
}

Texture* Texture::Create(std::string name, Image image, FilterMode filter, TextureWrapMode wrap) {
    Texture* texture = Assets::Create<Texture>(std::move(name));
    texture->filterMode = filter;
    texture->wrapMode = wrap;
    texture->SetImage(std::move(image));
    return texture;
}

void Texture::SetImage(Image image) {
    image_ = std::move(image);
    ++version_;
}

void Texture::Reflect(Reflector& r) {
    r.Field("file", file_);
    r.Field("filter", filterMode);
    r.Field("wrap", wrapMode);
}

void Texture::OnLoaded() {
    // The picture sits beside the document; without a name it is <asset name>.png.
    const std::string file = file_.empty() ? name() + ".png" : file_;
    const std::filesystem::path beside = Assets::FileBeside(path(), file);
    Image loaded = beside.empty() ? Image() : Image::Load(beside.string());
    if (loaded.empty()) {
        // A missing picture shows as magenta so it is seen, not silently blank.
        loaded = Image(2, 2, 0xff00ffffu);
    }
    SetImage(std::move(loaded));
}

}  // namespace engine
