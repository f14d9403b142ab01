#pragma once
// Draws the mesh of the MeshFilter on its object with its material; vertex colours tint it.

#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    Bounds worldBounds() const override;
    void Emit(DrawList& list, const Camera& camera) const override;
    void Awake() override;

    MeshFilter* filter() const;

private:
    mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
