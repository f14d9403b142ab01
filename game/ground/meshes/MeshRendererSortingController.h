#pragma once
// Sets the draw order of the mesh renderer on its object (meshes have no authored sorting of
// their own) and keeps it in step when either value is changed while running.

#include "engine/core/Component.h"

#include <string>

namespace engine {
class MeshRenderer;
}

class MeshRendererSortingController : public engine::Component {
public:
    engine::MeshRenderer* meshRenderer = nullptr;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    /// The values last applied.
    int sO = 0;
    std::string lName;

    void Awake() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Apply();
};
