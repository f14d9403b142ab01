#include "engine/render/Light2D.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(engine::Light2D, "Light2D")

namespace engine {

namespace {
std::vector<Light2D*>& Lights() {
    static std::vector<Light2D*> lights;
    return lights;
}
}  // namespace

void Light2D::OnEnable() {
    if (std::find(Lights().begin(), Lights().end(), this) == Lights().end()) Lights().push_back(this);
}

void Light2D::OnDisable() {
    Lights().erase(std::remove(Lights().begin(), Lights().end(), this), Lights().end());
}

Color Light2D::GlobalLight() {
    if (Lights().empty()) return Color(1.0f);
    Color sum(0.0f, 0.0f, 0.0f, 1.0f);
    for (Light2D* light : Lights())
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
