/*
 * Turns the live particles of the ParticleSystem on the same object into one textured draw with a
 * quad for each particle. worldBounds() and Emit() read the particles afresh on each call and
 * bring local positions into world space, while world positions are used as stored. The object's
 * scale and rotation move the particles but do not change the size or angle of their quads, which
 * lie in the world xy plane whatever the camera.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"

#include <cmath>
#include <limits>

MOODSLOPE_COMPONENT_NAMED(engine::ParticleSystemRenderer, "ParticleSystemRenderer")

namespace engine {

// Keeps the system once found; a lookup that found nothing is repeated on the next call, so a
// system added later is picked up.
ParticleSystem* ParticleSystemRenderer::System() const {
    if (!system_) system_ = GetComponent<ParticleSystem>();
    return system_.Get();
}

Bounds ParticleSystemRenderer::worldBounds() const {
    const ParticleSystem* system = System();
    // Without particles the bounds shrink to a point at the object, as the loop below would leave
    // lo and hi at their inverted start values.
    if (!system || system->particles().empty()) return Bounds{transform().position(), Vector3(0.0f)};
    const bool local = system->main.simulationSpace == ParticleSimulationSpace::local;
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Particle& p : system->particles()) {
        const Vector3 at = local ? transform().TransformPoint(p.position) : p.position;
        // A rotated quad reaches half its diagonal, about 0.707 of its size, so 0.75 covers every
        // angle: size 2 reaches 1.41 and gets 1.5.
        const float half = system->CurrentSize(p) * 0.75f;
        lo = glm::min(lo, at - Vector3(half, half, 0.0f));
        hi = glm::max(hi, at + Vector3(half, half, 0.0f));
    }
    return Bounds::FromMinMax(lo, hi);
}

void ParticleSystemRenderer::Emit(DrawList& list, const Camera&) const {
    const ParticleSystem* system = System();
    if (!system || system->particles().empty()) return;
    const Texture* texture = sprite && sprite->texture ? sprite->texture : nullptr;
    list.BeginDraw(drawMaterial(), texture);
    const Vector2 uv0 = sprite ? sprite->uvMin() : Vector2(0.0f);
    const Vector2 uv1 = sprite ? sprite->uvMax() : Vector2(1.0f);
    const bool local = system->main.simulationSpace == ParticleSimulationSpace::local;
    const Matrix4& m = transform().localToWorldMatrix();
    for (const Particle& p : system->particles()) {
        const Vector3 at = local ? Vector3(m * Vector4(p.position, 1.0f)) : p.position;
        const float half = system->CurrentSize(p) * 0.5f;
        const Color color = system->CurrentColor(p);
        const float radians = p.rotation * kDeg2Rad;
        // ax and ay are the quad's half edges, ay being ax turned by 90 degrees. For size 2 and a
        // rotation of 90 degrees they are (0, 1) and (-1, 0).
        const Vector3 ax(std::cos(radians) * half, std::sin(radians) * half, 0.0f);
        const Vector3 ay(-ax.y, ax.x, 0.0f);
        // Taken before the four vertices are added, since it is the index of the first of them.
        const std::uint32_t base = static_cast<std::uint32_t>(list.vertices.size());
        list.AddVertex(at - ax - ay, {uv0.x, uv0.y}, color);
        list.AddVertex(at - ax + ay, {uv0.x, uv1.y}, color);
        list.AddVertex(at + ax + ay, {uv1.x, uv1.y}, color);
        list.AddVertex(at + ax - ay, {uv1.x, uv0.y}, color);
        list.AddQuadIndices(base);
    }
}

void ParticleSystemRenderer::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Field("sprite", sprite);
}

}  // namespace engine
