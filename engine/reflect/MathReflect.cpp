/*
 * Declares the authored fields of curves, gradients and their keys, once for both loading and
 * saving. Reflector::Visit picks these overloads by argument type and reaches the key lists
 * through them. The strings are the JSON member names, so renaming one makes existing files lose
 * that field.
 */
#include "engine/reflect/MathReflect.h"

#include "engine/reflect/Reflector.h"

namespace engine {

void Reflect(Reflector& r, Keyframe& key) {
    r.Field("time", key.time);
    r.Field("value", key.value);
    r.Field("inTangent", key.inTangent);
    r.Field("outTangent", key.outTangent);
}

void Reflect(Reflector& r, AnimationCurve& curve) {
    r.Field("keys", curve.keys);
    r.Field("preWrapMode", curve.preWrapMode);
    r.Field("postWrapMode", curve.postWrapMode);
}

void Reflect(Reflector& r, GradientColorKey& key) {
    r.Field("color", key.color);
    r.Field("time", key.time);
}

void Reflect(Reflector& r, GradientAlphaKey& key) {
    r.Field("alpha", key.alpha);
    r.Field("time", key.time);
}

void Reflect(Reflector& r, Gradient& gradient) {
    r.Field("colorKeys", gradient.colorKeys);
    r.Field("alphaKeys", gradient.alphaKeys);
    r.Field("mode", gradient.mode);
}

}  // namespace engine
