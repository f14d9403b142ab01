/*
 * Keeps the shared sky material in step with the camera, so that the painted hillside meets the
 * range's lower edge on screen. Start looks up the camera, the range's sprite renderer and the
 * sky's renderer. LateUpdate then carries the edge to the sky's depth and writes height and
 * colour, and OnDestroy writes values that show no hillside.
 */
#include "game/scenery/RangeHillside.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

MOODSLOPE_COMPONENT(RangeHillside)

namespace {
// Lower than anything the sky could show: no hillside.
constexpr float kNoHillside = -1.0e9f;
}  // namespace

void RangeHillside::Reflect(engine::Reflector& r) {
    r.Field("skyMaterial", skyMaterial);
    r.Field("brightness", brightness);
    r.Field("overlap", overlap);
}

// Similar triangles from the eye: the height offset grows with the distance. With the eye at
// height 2 and z -10, a point at y 0 and z 40 seen at toZ 90 gives 2 + (0 - 2) * 100 / 50 = -2.
float RangeHillside::SameRayHeight(const engine::Vector3& eye, float y, float z, float toZ) {
    const float along = z - eye.z;
    if (along <= 0.0f) return kNoHillside;  // behind the camera: nothing to line up with
    return eye.y + (y - eye.y) * (toZ - eye.z) / along;
}

void RangeHillside::Start() {
    camera_ = engine::FindObjectOfType<engine::Camera>();
    range_ = GetComponent<engine::SpriteRenderer>();
    std::vector<engine::Renderer*> renderers;
    engine::FindObjectsOfType(renderers);
    // If several renderers use the sky's material, the last one found is kept.
    for (engine::Renderer* renderer : renderers)
        if (skyMaterial && renderer->sharedMaterial == skyMaterial) sky_ = renderer;
}

void RangeHillside::LateUpdate() {
    const engine::Camera* camera = camera_.Get();
    const engine::Renderer* sky = sky_.Get();
    if (!skyMaterial || !camera || !sky) return;
    const engine::Vector3 edge = transform().position();
    skyMaterial->SetFloat("_HillsideY", SameRayHeight(camera->transform().position(), edge.y + overlap,
                                                      edge.z, sky->transform().position().z));
    engine::Color color = range_ ? range_->color : engine::Color(1.0f);
    color.r *= brightness;
    color.g *= brightness;
    color.b *= brightness;
    // SkyRenderer takes an alpha of 0 as no hillside, so the range's own alpha is not passed on.
    color.a = 1.0f;
    skyMaterial->SetColor("_HillsideColor", color);
}

void RangeHillside::OnDestroy() {
    // The material is shared for the whole run: a scene without the range has a plain sky.
    if (!skyMaterial) return;
    skyMaterial->SetFloat("_HillsideY", kNoHillside);
    skyMaterial->SetColor("_HillsideColor", engine::Color(0.0f));
}
