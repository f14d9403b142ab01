#include "engine/core/Handle.h"

#include <vector>

namespace engine {

struct HandleTable::Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is the null handle
    std::vector<std::uint32_t> freeSlots;
};

HandleTable::Table& HandleTable::GetTable() {
    // Never freed: objects held by other statics are released during the process's exit, in
    // no particular order with this one.
    static Table& table = *new Table;
    return table;
}

HandleId HandleTable::Allocate(EngineObject* object) {
    Table& table = GetTable();
    std::uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
        slots_ = table.slots.data();
        slotCount_ = static_cast<std::uint32_t>(table.slots.size());
    }
    table.slots[index].object = object;
    return {index, table.slots[index].generation};
}

void HandleTable::Release(HandleId id) {
    Table& table = GetTable();
    if (id.index == 0 || id.index >= table.slots.size()) return;
    Slot& slot = table.slots[id.index];
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    table.freeSlots.push_back(id.index);
}

}  // namespace engine
