#pragma once
// Holds the mesh a MeshRenderer on the same object draws.

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
public:
    /// Shared: several filters may show one mesh. Setting nullptr shows nothing.
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
