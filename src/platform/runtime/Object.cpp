#include "platform/runtime/Object.h"

#include <vector>

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// The object table: slots reused through a free list, generations bumped on
// every release so stale handles never match a new tenant.
struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeList;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& table = Table();
    std::uint32_t index;
    if (!table.freeList.empty()) {
        index = table.freeList.back();
        table.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    Slot& slot = table.slots[index];
    slot.object = this;
    id_ = ObjectId{index, slot.generation};
}

Object::~Object() {
    ObjectTable& table = Table();
    Slot& slot = table.slots[id_.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    table.freeList.push_back(id_.index);
}

Object* Object::FromId(ObjectId id) {
    if (id.IsNull()) return nullptr;
    const ObjectTable& table = Table();
    if (id.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

Object* Object::FromAddress(const void* address) {
    if (!address) return nullptr;
    for (const Slot& slot : Table().slots) {
        if (slot.object && dynamic_cast<const void*>(slot.object) == address) return slot.object;
    }
    return nullptr;
}
