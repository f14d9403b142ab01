/*
 * Gives each object a handle at construction and releases it in the destructor.
 */
#include "engine/core/EngineObject.h"

namespace engine {

EngineObject::EngineObject() : handle_(HandleTable::Allocate(this)) {}

EngineObject::~EngineObject() { HandleTable::Release(handle_); }

bool IsAlive(HandleId id) { return HandleTable::Resolve(id) != nullptr; }

}  // namespace engine
