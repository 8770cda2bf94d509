#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/SceneManager.h"

namespace Orv {

/// Generic singleton component: `Instance()` returns the cached instance or,
/// when there is none, the first T in the loaded scenes (searched again
/// while none exists). At creation the component keeps its scene object
/// across scene loads. Derive as `class X : public Orv::Singleton<X>`.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        if (T* cached = instance_.Get()) return cached;
        instance_ = FindObjectOfType<T>();
        return instance_.Get();
    }

    void Awake() override { SceneManager::DontDestroyOnLoad(gameObject()); }

private:
    static inline ObjectPtr<T> instance_;
};

}  // namespace Orv
