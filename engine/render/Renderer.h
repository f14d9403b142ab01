#pragma once
// The base of everything that draws: sorting layer and order, the material, world bounds,
// and the geometry it adds to a camera's draw list. Enabled renderers are listed for the
// renderer to find without walking the scene.

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

#include <string>
#include <vector>

namespace engine {

class Camera;
class Material;
class Texture;

class Renderer : public Component {
public:
    /// The material shared with every renderer that uses the same one; nullptr draws with the
    /// renderer's default.
    Material* sharedMaterial = nullptr;
    /// This renderer's own copy of its material, made on first use (changes show only here).
    Material* material();

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingLayerValue() const { return sortingLayerValue_; }
    int sortingOrder = 0;

    /// Where it draws, in world space; drawing is skipped when this is outside the view.
    virtual Bounds worldBounds() const = 0;
    /// Adds its geometry (world space) to the list.
    virtual void Emit(DrawList& list, const Camera& camera) const = 0;

    /// The material it draws with: the shared one, else the type's default.
    const Material* drawMaterial() const;

    /// Every enabled renderer, in the order they were enabled.
    static const std::vector<Renderer*>& All();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

protected:
    virtual const Material* defaultMaterial() const;

private:
    std::string sortingLayerName_ = "Default";
    int sortingLayerValue_ = -1;
    int registrySlot_ = -1;
    Material* instance_ = nullptr;
};

/// The built-in materials renderers fall back to.
class DefaultMaterials {
public:
    /// Textured, vertex-coloured, alpha-blended, lit.
    static Material* sprite();
    /// Unlit, samples the alpha of a glyph atlas.
    static Material* text();
    /// A 1x1 white texture (what untextured draws sample).
    static Texture* white();
};

}  // namespace engine
