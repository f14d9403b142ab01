/*
 * Reads the camera's position and view size each frame and moves whichever markers are assigned to
 * the middles of the view's four sides.
 */
#include "game/camera/CameraEdges.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

MOODSLOPE_COMPONENT(CameraEdges)

void CameraEdges::Awake() {
    cam = GetComponent<engine::Camera>();
}

void CameraEdges::LateUpdate() {
    if (!cam) return;
    const engine::Vector3 p = cam->transform().position();
    const float s = cam->orthographicSize;
    const float aspect = engine::Screen::aspect();
    auto place = [](const engine::Ref<engine::GameObject>& marker, engine::Vector3 at) {
        if (marker) marker->transform().SetPosition(at);
    };
    // orthographicSize is half the view's height. With size 5, aspect 2 and the camera at (0, 0),
    // the markers go to x -10 and 10, then y 5 and -5.
    place(left, {p.x - aspect * s, p.y, 0.0f});
    place(right, {p.x + aspect * s, p.y, 0.0f});
    place(top, {p.x, p.y + s, 0.0f});
    place(down, {p.x, p.y - s, 0.0f});
}

void CameraEdges::Reflect(engine::Reflector& r) {
    r.Field("left", left);
    r.Field("right", right);
    r.Field("top", top);
    r.Field("down", down);
}
