#pragma once
#include <string_view>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/ObjectPtr.h"

/// The find-once-and-cache accessor of the game's shared managers: the first
/// call looks up the scene object with a fixed name and caches the T on it;
/// while nothing is cached (not found yet, or the object is gone) every call
/// searches again. Nothing is cached when the object or its T is missing.
template <class T>
class NamedInstance {
public:
    explicit constexpr NamedInstance(std::string_view objectName) : objectName_(objectName) {}

    /// The manager, or null when its scene object is absent. `foundNow` is set
    /// when this call found it afresh (a manager may load data then).
    T* Get(bool* foundNow = nullptr) {
        if (foundNow) *foundNow = false;
        if (T* cached = cached_.Get()) return cached;
        GameObject* object = GameObject::Find(objectName_);
        if (!object) return nullptr;
        T* found = object->GetComponent<T>();
        if (!found) return nullptr;
        cached_ = found;
        if (foundNow) *foundNow = true;
        return found;
    }

    void Set(T* instance) { cached_ = instance; }
    void Reset() { cached_.Reset(); }
    std::string_view ObjectName() const { return objectName_; }

private:
    std::string_view objectName_;
    ObjectPtr<T> cached_;
};
