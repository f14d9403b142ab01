#pragma once
// Copies of templates and of live objects. Every field is set and every object of the copy
// exists before any Awake of the copy runs; handles that pointed inside the original point
// inside the copy.

#include "engine/core/GameObject.h"

namespace engine {

class Prefab;
class Transform;

/// A new instance of a template under `parent` (local pose as authored), or at the root of
/// the active scene. nullptr (logged) for an empty template.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
/// A deep copy of `original` under `parent` (the original's local pose), or at the root of
/// the original's scene.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);

}  // namespace engine
