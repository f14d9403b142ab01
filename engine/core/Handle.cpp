#include "engine/core/Handle.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    EngineObject* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is the null handle
    std::vector<std::uint32_t> freeSlots;
};

Table& GetTable() {
    static Table table;
    return table;
}

}  // namespace

HandleId HandleTable::Allocate(EngineObject* object) {
    Table& table = GetTable();
    std::uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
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

EngineObject* HandleTable::Resolve(HandleId id) {
    Table& table = GetTable();
    if (id.index == 0 || id.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
