#pragma once
// Header only: users link engine/particles themselves.

#include "engine/particles/ParticleSystem.h"

namespace WispModules::UtilityCollection::ParticleSystemExtensionMethods {

/// Takes over the start colour setting of `other`'s main module.
inline void Copy(engine::ParticleSystem& particles, const engine::ParticleSystem& other) {
    particles.main.startColor = other.main.startColor;
}

}  // namespace WispModules::UtilityCollection::ParticleSystemExtensionMethods
