#pragma once
#include <type_traits>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Object.h"

/// A weak handle to a scene object or component (id + generation). Reads as
/// null once the target has been destroyed, so it is safe to keep across
/// frames. Use raw pointers only within one call.
template <class T>
class ObjectPtr {
public:
    ObjectPtr() = default;
    ObjectPtr(std::nullptr_t) {}
    ObjectPtr(T* target) {
        if (target) id_ = static_cast<const Object*>(target)->GetInstanceID();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ObjectPtr(const ObjectPtr<U>& other) : ObjectPtr(static_cast<T*>(other.Get())) {}

    /// The target, or null when there is none or it has been destroyed.
    T* Get() const {
        Object* object = Object::FromId(id_);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const {
        T* target = Get();
        CITYBUS_ASSERT(target, "dereferenced a null or destroyed ObjectPtr; test it first");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const ObjectPtr& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

private:
    ObjectId id_;
};
