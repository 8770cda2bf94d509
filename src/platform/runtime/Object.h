#pragma once
#include <cstdint>
#include <vector>

/// Identity of a live scene object or component: a slot in the object table
/// and the generation of that slot. A destroyed object's id never matches a
/// later object's.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 means "no object"

    bool IsNull() const { return generation == 0; }
    bool operator==(const ObjectId&) const = default;
};

/// Base of everything a weak handle (`ObjectPtr`) can point at: scene objects
/// and components. Registers itself in the object table on construction and
/// leaves it on destruction, which is what turns handles null.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId GetInstanceID() const { return id_; }

    /// Looks a live object up by id; null once it has been destroyed.
    /// (Inline: every weak handle read comes through here.)
    static Object* FromId(ObjectId id) {
        if (id.IsNull() || id.index >= table_.size()) return nullptr;
        const Slot& slot = table_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    /// The live object whose complete object lies at `address`, or null. For
    /// a folder that knows an object's class only by a forward declaration
    /// (the game controller, told of the bus by an event): it cannot convert
    /// the pointer, so it finds the object by its address. It looks through
    /// every live object, so it serves rare calls, not a frame's work.
    static Object* FromAddress(const void* address);

protected:
    Object();

private:
    /// One slot of the object table; generations are bumped on every
    /// release so stale handles never match a new tenant.
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    /// The object table, its slots reused through the free list.
    static inline std::vector<Slot> table_;
    static inline std::vector<std::uint32_t> freeSlots_;

    ObjectId id_;
};
