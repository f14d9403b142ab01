#pragma once
// Colours the sky with the regions the rider is in: each biome present at the rider lends the
// colours of the region it was laid out in, by its weight there, so a region change crosses
// over through the blend zone between its biomes.

#include "engine/core/Component.h"

namespace engine {
class Material;
}

class AtmosphereController final : public engine::Component {
public:
    /// The sky's material (its "_TopColor" and "_BottomColor" are written every frame).
    engine::Material* skyMaterial = nullptr;

    void Reflect(engine::Reflector& r) override;
    void LateUpdate() override;
};
