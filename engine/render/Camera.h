#pragma once
// A camera: looks along its object's +z (forward) with y up, orthographic or perspective.
// A base camera draws into the screen (or its target texture) and then every overlay camera
// of its stack over it, in stack order.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/EnumNames.h"

#include <vector>

namespace engine {

class RenderTexture;

enum class CameraRenderType { base, overlay };
/// How draws of the same layer and order are put back to front: the default is by distance
/// from the camera for perspective cameras and by depth along the view for orthographic ones.
enum class TransparencySortMode { defaultMode, perspective, orthographic, customAxis };
enum class CameraClearFlags { solidColor, nothing };

class Camera : public Component {
public:
    bool orthographic = false;
    /// Half the view's height in world units (orthographic).
    float orthographicSize = 5.0f;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::solidColor;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    /// Base cameras draw in ascending depth.
    float depth = 0.0f;
    /// Object layers it draws (bit n for layer n).
    int cullingMask = ~0;
    CameraRenderType renderType = CameraRenderType::base;
    /// Overlay cameras drawn over this base camera, in order.
    std::vector<Ref<Camera>> cameraStack;
    TransparencySortMode transparencySortMode = TransparencySortMode::defaultMode;
    Vector3 transparencySortAxis{0.0f, 0.0f, 1.0f};
    /// Draws into this texture instead of the screen.
    RenderTexture* targetTexture = nullptr;
    /// Part of the target it fills, 0..1 from the lower left.
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};

    /// Size of what it draws into, in pixels.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4 projectionMatrix() const;
    /// World to camera space (GL convention: the camera looks down -z there).
    Matrix4 worldToCameraMatrix() const;
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    /// Pixels from the lower left; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// `screen.z` is the distance in front of the camera at which the point lies.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

    /// Whether draws of this layer are sorted by distance from the camera (else by depth).
    bool sortsByDistance() const;

    /// Adds an overlay camera to the end of the stack unless it is already there.
    void AddToStack(Camera& overlay);
    void RemoveFromStack(Camera& overlay);
    bool StackContains(const Camera& overlay) const;

    /// The camera tagged "MainCamera", else the first enabled base camera; nullptr if none.
    static Camera* main();
    /// Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::CameraRenderType, "base", "overlay");
MOODSLOPE_ENUM_NAMES(engine::TransparencySortMode, "default", "perspective", "orthographic", "customAxis");
MOODSLOPE_ENUM_NAMES(engine::CameraClearFlags, "solidColor", "nothing");
