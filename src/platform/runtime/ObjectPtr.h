#pragma once
#include <type_traits>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Object.h"

/// A weak handle to a scene object or component (id + generation, and the
/// pointer it was made from). Reads as null once the target has been
/// destroyed, so it is safe to keep across frames. Use raw pointers only
/// within one call.
template <class T>
class ObjectPtr {
public:
    ObjectPtr() = default;
    ObjectPtr(std::nullptr_t) {}
    ObjectPtr(T* target) : target_(target) {
        if (target) id_ = static_cast<const Object*>(target)->GetInstanceID();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    ObjectPtr(const ObjectPtr<U>& other) : ObjectPtr(static_cast<T*>(other.Get())) {}

    /// The target, or null when there is none or it has been destroyed.
    T* Get() const { return Object::FromId(id_) ? target_ : nullptr; }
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

    /// A handle to `target` when its class is only declared here (a folder
    /// below the target's): found by its address (`Object::FromAddress`), so
    /// for rare calls. Null when it is not a live object.
    static ObjectPtr FromAddress(const T* target) {
        ObjectPtr handle;
        if (const Object* object = Object::FromAddress(target)) {
            handle.id_ = object->GetInstanceID();
            handle.target_ = const_cast<T*>(target);
        }
        return handle;
    }

    /// The target seen as `U`, a class it derives from, or null: how a folder
    /// below the target's class reaches it through a base of its own.
    template <class U>
    U* As() const {
        return dynamic_cast<U*>(Object::FromId(id_));
    }

    ObjectId Id() const { return id_; }
    void Reset() {
        id_ = {};
        target_ = nullptr;
    }

private:
    ObjectId id_;
    /// The target as given: valid while `id_` names a live object, so a
    /// handle reads back without knowing T's layout (T may be only declared).
    T* target_ = nullptr;
};
