/*
 * Keeps the object table in step with object lifetimes: construction claims a slot, the last freed
 * first, and destruction empties it for reuse.
 */
#include "platform/runtime/Object.h"

Object::Object() {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table_.size());
        table_.emplace_back();
    }
    Slot& slot = table_[index];
    slot.object = this;
    id_ = ObjectId{index, slot.generation};
}

Object::~Object() {
    Slot& slot = table_[id_.index];
    slot.object = nullptr;
    // Wrapping skips 0, which marks a null id.
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(id_.index);
}

Object* Object::FromAddress(const void* address) {
    if (!address) return nullptr;
    for (const Slot& slot : table_) {
        // Casting to void gives the complete object's address, whichever base `slot.object` points
        // to.
        if (slot.object && dynamic_cast<const void*>(slot.object) == address) return slot.object;
    }
    return nullptr;
}
