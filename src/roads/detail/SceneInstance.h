#pragma once
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/ObjectPtr.h"

namespace TrafficDetail {

/// The accessor of a manager that is "the first component of its type in
/// the scene": found on first use and cached while it exists; searched
/// again (and again null) while there is none.
template <class T>
class SceneInstance {
public:
    T* Get() {
        if (T* cached = cached_.Get()) return cached;
        cached_ = FindObjectOfType<T>();
        return cached_.Get();
    }
    void Reset() { cached_.Reset(); }

private:
    ObjectPtr<T> cached_;
};

}  // namespace TrafficDetail
