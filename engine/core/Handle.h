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
    static EngineObject* Resolve(HandleId id) {
        // Inline: every Ref is read through here, many times a frame.
        if (id.index == 0 || id.index >= slotCount_) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        EngineObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    // A view of the table's slots, kept by Allocate whenever they move or grow. Zero until the
    // first object exists (constant-initialised: valid before any other static starts).
    struct Table;
    static Table& GetTable();
    static inline const Slot* slots_ = nullptr;
    static inline std::uint32_t slotCount_ = 0;
};

}  // namespace engine
