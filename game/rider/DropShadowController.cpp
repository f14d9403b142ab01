/*
 * Lays a sprite on the ground beneath a moving body. After each frame's updates Place finds the
 * ground line under the body's x, then derives the sprite's position, tilt and alpha from the
 * slope there and the body's height above it. Without a body or ground, position and colour stay
 * as the last successful placement left them.
 */
#include "game/rider/DropShadowController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ground/GroundSegmentController.h"
#include "modules/utilitycollection/AngleExtensionMethods.h"

#include <algorithm>

MOODSLOPE_COMPONENT(DropShadowController)

void DropShadowController::Reflect(engine::Reflector& r) {
    r.Field("target", target);
    r.Field("offsetPerNormal", offsetPerNormal);
    r.Field("offsetUpToHeight", offsetUpToHeight);
    r.Field("alphaUpToHeight", alphaUpToHeight);
    r.Field("shadowSprite", shadowSprite);
}

void DropShadowController::Awake() {
    // Authored under the rider, the shadow follows the body it hangs from.
    if (!target) target = GetComponentInParent<engine::Rigidbody2D>();
    if (!shadowSprite) shadowSprite = GetComponent<engine::SpriteRenderer>();
    // Read before Place first writes a faded colour, so each fade starts from the full alpha and
    // never compounds.
    if (const engine::SpriteRenderer* sprite = shadowSprite.Get()) baseColor = sprite->color;
}

void DropShadowController::LateUpdate() {
    Place();
}

bool DropShadowController::Place() {
    namespace Angles = WispModules::UtilityCollection::AngleExtensionMethods;
    const engine::Rigidbody2D* body = target.Get();
    if (!body) return false;
    const engine::Vector3 at = body->transform().position();
    const GroundGeneratorController* ground = GroundController::MainGroundLayer();
    const GroundSegmentController* segment = ground ? ground->GetGroundSegment(at.x) : nullptr;
    const int line = segment ? segment->GetGroundIndex(at.x) : -1;
    if (line < 0) return false;
    const float g = segment->GetGroundHeight(at.x, line);
    // The slope in degrees counter-clockwise from +x: level ground going right is 0.
    const float slope = Angles::ComparisonAngle(segment->GetGroundNormal(line) - 270.0f, 0.0f);
    const float h = at.y - g;
    const float near = offsetUpToHeight > 0.0f ? std::max(1.0f - h / offsetUpToHeight, 0.0f) : 0.0f;
    // The signed slope points the nudge uphill whichever way the ground tilts. With the defaults,
    // a body 1.5 above a 20 degree slope has near 0.5, so the shadow moves 0.5 * 20 * 0.005 = 0.05
    // units.
    const engine::Vector2 offset =
        Angles::RotateVector(engine::Vector2(near * slope * offsetPerNormal, 0.0f), slope);
    transform().SetPositionAndRotation({at.x + offset.x, g + offset.y, 0.0f},
                                       engine::QuaternionAngleZ(slope));
    if (engine::SpriteRenderer* sprite = shadowSprite.Get()) {
        // At height 2 with a limit of 8 the shadow keeps 0.75 of its alpha; a limit of 0 or less
        // hides it.
        const float fade = alphaUpToHeight > 0.0f ? std::max(1.0f - h / alphaUpToHeight, 0.0f) : 0.0f;
        sprite->color = engine::Color(baseColor.r, baseColor.g, baseColor.b, baseColor.a * fade);
    }
    return true;
}
