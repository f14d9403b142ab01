#pragma once
// How curves and gradients are authored:
//   curve:    {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...],
//              "preWrapMode": "clamp", "postWrapMode": "loop"}
//   gradient: {"colorKeys": [{"color": [r, g, b], "time": 0}, ...],
//              "alphaKeys": [{"alpha": 1, "time": 0}, ...], "mode": "blend"}

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/reflect/EnumNames.h"

MOODSLOPE_ENUM_NAMES(engine::WrapMode, "clamp", "loop", "pingPong");
MOODSLOPE_ENUM_NAMES(engine::GradientMode, "blend", "fixed");

namespace engine {

class Reflector;

void Reflect(Reflector& r, Keyframe& key);
void Reflect(Reflector& r, AnimationCurve& curve);
void Reflect(Reflector& r, GradientColorKey& key);
void Reflect(Reflector& r, GradientAlphaKey& key);
void Reflect(Reflector& r, Gradient& gradient);

}  // namespace engine
