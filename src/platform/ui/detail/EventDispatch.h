#pragma once
#include <vector>

#include "platform/runtime/GameObject.h"

// How pointer events find their receivers: the active, enabled components of
// one object that implement a handler interface, or the nearest object up the
// tree that has any. Internal to platform/ui.
namespace citybus::ui {

inline GameObject* ParentObject(const GameObject& object) {
    Transform* parent = object.transform().Parent();
    return parent ? parent->gameObject() : nullptr;
}

/// The receivers of `Handler` on `object`, in component order, gathered
/// first so a handler may add components while the event runs.
template <class Handler>
std::vector<Handler*> HandlersOn(const GameObject& object) {
    std::vector<Handler*> found;
    for (Component* component : object.GetComponents<Component>()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component)) found.push_back(handler);
    }
    return found;
}

/// Calls `call(handler)` on every receiver of `Handler` on `object`; false
/// when there was none.
template <class Handler, class Call>
bool ExecuteOn(GameObject* object, Call call) {
    if (!object) return false;
    const std::vector<Handler*> handlers = HandlersOn<Handler>(*object);
    for (Handler* handler : handlers)
        call(*handler);
    return !handlers.empty();
}

/// The nearest object from `object` upwards with a receiver of `Handler`.
template <class Handler>
GameObject* FindHandlerObject(GameObject* object) {
    for (GameObject* at = object; at; at = ParentObject(*at)) {
        if (!HandlersOn<Handler>(*at).empty()) return at;
    }
    return nullptr;
}

/// Delivers to the nearest object with a receiver; returns that object.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* object, Call call) {
    GameObject* target = FindHandlerObject<Handler>(object);
    ExecuteOn<Handler>(target, call);
    return target;
}

}  // namespace citybus::ui
