/*
 * Keeps the enabled lights in a shared list and sums them into the one colour lit materials are
 * multiplied by.
 */
#include "engine/render/Light2D.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/EnabledList.h"

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(engine::Light2D, "Light2D")

namespace engine {

void Light2D::OnEnable() {
    EnabledList<Light2D>::Add(this);
}

void Light2D::OnDisable() {
    EnabledList<Light2D>::Remove(this);
}

Color Light2D::GlobalLight() {
    if (EnabledList<Light2D>::All().empty()) return Color(1.0f);
    // Alpha starts at 1 and each light adds 0 to it. The colour is not capped: two white lights of
    // intensity 0.75 give 1.5.
    Color sum(0.0f, 0.0f, 0.0f, 1.0f);
    for (Light2D* light : EnabledList<Light2D>::All())
        if (light->lightType == Light2DType::global)
            sum += Color(Vector3(light->color) * light->intensity, 0.0f);
    return sum;
}

void Light2D::Reflect(Reflector& r) {
    r.Field("lightType", lightType);
    r.Field("color", color);
    r.Field("intensity", intensity);
}

}  // namespace engine
