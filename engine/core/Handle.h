#pragma once
// Generation-checked handles. Every EngineObject owns one slot of a process-wide table; a
// Ref stores the slot and the generation it saw, so a destroyed object reads as empty.

#include <cstdint>

namespace engine {

class EngineObject;

struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(HandleId, HandleId) = default;
};

class HandleTable {
public:
    static HandleId Allocate(EngineObject* object);
    static void Release(HandleId id);
    /// The live object behind id, or nullptr when it has been destroyed.
    static EngineObject* Resolve(HandleId id);
};

}  // namespace engine
