/*
 * Turns a camera's settings and its object's pose into view and projection matrices, and converts
 * points between world, viewport and screen space with them. The screen conversions only scale the
 * viewport ones by the pixel size, which also supplies the aspect ratio. Enabling and disabling
 * maintain the shared list that main() searches, so a disabled camera is never found there.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/EnabledList.h"
#include "engine/render/ReflectRect.h"
#include "engine/render/RenderTexture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(engine::Camera, "Camera")

namespace engine {

const std::vector<Camera*>& Camera::allCameras() {
    return EnabledList<Camera>::All();
}

void Camera::OnEnable() {
    EnabledList<Camera>::Add(this);
}

void Camera::OnDisable() {
    EnabledList<Camera>::Remove(this);
}

// A tagged camera wins wherever it stands in the list, whatever its render type, so the loop runs
// on after finding a base camera and only remembers the first one.
Camera* Camera::main() {
    Camera* firstBase = nullptr;
    for (Camera* camera : EnabledList<Camera>::All()) {
        if (camera->gameObject().tag() == "MainCamera") return camera;
        if (!firstBase && camera->renderType == CameraRenderType::base) firstBase = camera;
    }
    return firstBase;
}

// The fraction is cut off, so a target 801 wide with rect.width 0.5 gives 400. The minimum of 1
// keeps aspect() and ScreenToWorldPoint from dividing by zero when the target or rect is empty.
int Camera::pixelWidth() const {
    const int full = targetTexture ? targetTexture->width() : Screen::width();
    return std::max(1, static_cast<int>(static_cast<float>(full) * rect.width));
}

int Camera::pixelHeight() const {
    const int full = targetTexture ? targetTexture->height() : Screen::height();
    return std::max(1, static_cast<int>(static_cast<float>(full) * rect.height));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize;
        // The height is fixed and the width follows the aspect: size 5 at aspect 2 shows 20 by 10
        // world units.
        const float w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Matrix4 Camera::worldToCameraMatrix() const {
    // The object looks along its +z; GL cameras look down -z, hence the flip.
    const Transform& t = transform();
    // Built from position and rotation only, so the object's scale does not affect the view.
    const Matrix4 pose = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The inverse takes world to object space and the flip is applied after it: a point 3 units
    // ahead has z = 3 in object space and z = -3 in camera space.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 eye = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * eye;
    // In perspective w equals the distance along the view axis, so it is zero for a point in the
    // camera's own plane; the division is skipped there.
    const Vector3 ndc = clip.w != 0.0f ? Vector3(clip) / clip.w : Vector3(clip);
    // Maps -1..1 to 0..1. The z comes from camera space, not from clip depth, so it is a world
    // distance along the view axis, negative behind the camera, and ViewportToWorldPoint can take
    // it back unchanged.
    return Vector3(ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, -eye.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Vector2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    const float distance = viewport.z;
    Vector3 eye;
    if (orthographic) {
        eye = Vector3(ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize, -distance);
    } else {
        // Half the view's height at that distance: 60 degrees at distance 10 gives about 5.77. At
        // distance 0 every viewport point lands on the camera's position.
        const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * distance;
        eye = Vector3(ndc.x * halfHeight * aspect(), ndc.y * halfHeight, -distance);
    }
    return Vector3(glm::inverse(worldToCameraMatrix()) * Vector4(eye, 1.0f));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return Vector3(v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(Vector3(screen.x / static_cast<float>(pixelWidth()),
                                        screen.y / static_cast<float>(pixelHeight()), screen.z));
}

bool Camera::sortsByDistance() const {
    switch (transparencySortMode) {
        case TransparencySortMode::perspective:
            return true;
        case TransparencySortMode::orthographic:
            return false;
        case TransparencySortMode::customAxis:
            return false;
        case TransparencySortMode::defaultMode:
            // The default follows the projection, so switching orthographic also switches the
            // sorting.
            return !orthographic;
    }
    return !orthographic;
}

// Compares by identity, so two cameras with equal settings count as different.
bool Camera::StackContains(const Camera& overlay) const {
    return std::any_of(cameraStack.begin(), cameraStack.end(),
                       [&](const Ref<Camera>& c) { return c.Get() == &overlay; });
}

void Camera::AddToStack(Camera& overlay) {
    // A camera cannot be put in its own stack, and a second add leaves the overlay at its existing
    // place.
    if (&overlay == this || StackContains(overlay)) return;
    cameraStack.emplace_back(&overlay);
}

void Camera::RemoveFromStack(Camera& overlay) {
    cameraStack.erase(std::remove_if(cameraStack.begin(), cameraStack.end(),
                                     [&](const Ref<Camera>& c) { return c.Get() == &overlay; }),
                      cameraStack.end());
}

// The strings are the field names given to the reflector; targetTexture is not among them.
void Camera::Reflect(Reflector& r) {
    r.Field("orthographic", orthographic);
    r.Field("orthographicSize", orthographicSize);
    r.Field("fieldOfView", fieldOfView);
    r.Field("nearClipPlane", nearClipPlane);
    r.Field("farClipPlane", farClipPlane);
    r.Field("clearFlags", clearFlags);
    r.Field("backgroundColor", backgroundColor);
    r.Field("depth", depth);
    r.Field("cullingMask", cullingMask);
    r.Field("renderType", renderType);
    r.Field("cameraStack", cameraStack);
    r.Field("transparencySortMode", transparencySortMode);
    r.Field("transparencySortAxis", transparencySortAxis);
    ReflectRect(r, "rect", rect);
}

}  // namespace engine
