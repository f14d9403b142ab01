/*
 * Keeps the list of enabled renderers and settles which layer and material each one uses. Every
 * renderer remembers its own slot in the list, so it can leave without a search, and the list
 * order is the enable order. The built-in materials and the white texture are made on first use
 * and shared from then on.
 */
#include "engine/render/Renderer.h"

#include "engine/reflect/Reflector.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
}  // namespace

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

void Renderer::OnEnable() {
    if (registrySlot_ >= 0) return;
    // A negative value means the layer name has not been looked up yet; SetSortingLayerName may
    // already have done it.
    if (sortingLayerValue_ < 0) sortingLayerValue_ = SortingLayer::ValueOf(sortingLayerName_);
    registrySlot_ = static_cast<int>(Registry().size());
    Registry().push_back(this);
}

void Renderer::OnDisable() {
    if (registrySlot_ < 0) return;
    // Keeps the enable order for everyone else: sorting ties fall back on it.
    auto& all = Registry();
    all.erase(all.begin() + registrySlot_);
    // Erasing shifts the later entries down by one, so their slots are renumbered: with slot 1 of
    // four removed, the old 2 and 3 become 1 and 2.
    for (std::size_t i = static_cast<std::size_t>(registrySlot_); i < all.size(); ++i)
        all[i]->registrySlot_ = static_cast<int>(i);
    registrySlot_ = -1;
}

void Renderer::OnDestroy() {
    // Does nothing if the renderer already left the list, as its slot is then -1.
    OnDisable();
}

void Renderer::SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    sortingLayerValue_ = SortingLayer::ValueOf(sortingLayerName_);
}

Material* Renderer::material() {
    // The copy is reused only while it is still the material in use. Once another one is assigned
    // to sharedMaterial, the next call clones that one instead.
    if (instance_ && sharedMaterial == instance_) return instance_;
    instance_ = drawMaterial()->Clone();
    sharedMaterial = instance_;
    return instance_;
}

const Material* Renderer::drawMaterial() const {
    return sharedMaterial ? sharedMaterial : defaultMaterial();
}

const Material* Renderer::defaultMaterial() const {
    return DefaultMaterials::sprite();
}

void Renderer::Reflect(Reflector& r) {
    // Goes through a local copy so that a name read in is set by SetSortingLayerName, which keeps
    // the cached layer value in step with it.
    std::string layer = sortingLayerName_;
    r.Field("sortingLayerName", layer);
    if (r.isReading() && layer != sortingLayerName_) SetSortingLayerName(layer);
    r.Field("sortingOrder", sortingOrder);
    r.Field("material", sharedMaterial);
}

// The defaults belong to the renderer, not to the asset store, so they outlive a store reset.
Material* DefaultMaterials::sprite() {
    static std::unique_ptr<Material> material = [] {
        auto m = std::make_unique<Material>();
        m->SetName("Sprites-Default");
        m->shader = "sprite";
        m->SetColor("_Color", Color(1.0f));
        return m;
    }();
    return material.get();
}

Material* DefaultMaterials::text() {
    static std::unique_ptr<Material> material = [] {
        auto m = std::make_unique<Material>();
        m->SetName("Text-Default");
        m->shader = "text";
        m->lit = false;
        return m;
    }();
    return material.get();
}

Texture* DefaultMaterials::white() {
    static std::unique_ptr<Texture> texture = [] {
        auto t = std::make_unique<Texture>();
        t->SetName("White");
        t->SetImage(Image(1, 1, 0xffffffffu));
        return t;
    }();
    return texture.get();
}

}  // namespace engine
