/*
 * Brings each component's hooks in line with the state of its object and with the component's own
 * flags. Sync works out what a component should be, compares that with what it was last told, and
 * calls a hook only for the difference. Each flag is set before its hook runs, so a hook that
 * leads back into Sync finds that step already done. Both destroy paths mark the component
 * destroyed first and let Sync send OnDisable, then send OnDestroy and free the memory last.
 */
#include "platform/runtime/detail/Lifecycle.h"

#include <chrono>
#include <exception>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/HookTimer.h"

void Lifecycle::Call(Component& component, void (Component::*hook)(), const char* hookName) {
    // The sink receives seconds as a double. A hook that throws is timed too, because CallGuarded
    // returns normally after logging.
    if (const HookTimer::Sink sink = HookTimer::GetSink()) {
        const auto start = std::chrono::steady_clock::now();
        CallGuarded(component, hook, hookName);
        sink(component,
             std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        return;
    }
    CallGuarded(component, hook, hookName);
}

void Lifecycle::CallGuarded(Component& component, void (Component::*hook)(), const char* hookName) {
    try {
        (component.*hook)();
    } catch (const std::exception& error) {
        Debug::LogException(std::string(hookName) + " of a component on '" +
                            component.gameObject()->name + "' failed: " + error.what());
    } catch (...) {
        // Reached for thrown values that do not derive from std::exception, which have no message
        // to add.
        Debug::LogException(std::string(hookName) + " of a component on '" +
                            component.gameObject()->name + "' failed");
    }
}

void Lifecycle::Sync(Component& component) {
    GameObject& object = *component.gameObject_;
    // Enabled is not asked for here: a disabled component on an active object still gets Awake,
    // but no OnEnable.
    if (object.ActiveInHierarchy() && !component.destroyed_ && !component.awoken_) {
        component.awoken_ = true;
        Call(component, &Component::Awake, "Awake");
    }
    // Awake may have changed the object's state: decide afresh.
    const bool active = object.ActiveInHierarchy() && !component.destroyed_;
    const bool wanted = active && component.enabled_ && component.awoken_;
    if (wanted && !component.enableDelivered_) {
        component.enableDelivered_ = true;
        Call(component, &Component::OnEnable, "OnEnable");
        // Either flag blocks the request, so disabling and enabling again does not queue a second
        // start.
        if (!component.started_ && !component.startQueued_) Engine::Current().QueueStart(component);
    } else if (!wanted && component.enableDelivered_) {
        component.enableDelivered_ = false;
        Call(component, &Component::OnDisable, "OnDisable");
    }
    // Depends on the object being active, not on enabled_: a component that is merely disabled
    // keeps its routines.
    if (!active) Engine::Current().Routines().StopAll(component);
}

void Lifecycle::SyncTree(GameObject& object) {
    // Hooks may add components or children: index loops see them too, and
    // the flags keep anything from being delivered twice.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Sync(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        SyncTree(*object.children_[i]);
    }
}

void Lifecycle::MarkDestroyed(GameObject& object) {
    object.destroyQueued_ = true;
    for (int i = 0; i < object.ChildCount(); ++i)
        MarkDestroyed(*object.Child(i));
}

void Lifecycle::DestroyTree(GameObject& object) {
    ObjectPtr<GameObject> handle(&object);
    MarkDestroyed(object);
    // OnDisable for everything first, then OnDestroy, parents before children.
    std::vector<ObjectPtr<Component>> awake;
    // Children are pushed in reverse, so with children A and B, A and its whole subtree are
    // visited before B.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        for (auto& component : current->components_) {
            // Makes Sync see the component as inactive, so it can send OnDisable but no longer
            // Awake or OnEnable.
            component->destroyed_ = true;
            // A component that never had Awake gets no OnDestroy either.
            if (component->awoken_) awake.emplace_back(component.get());
        }
        for (auto it = current->children_.rbegin(); it != current->children_.rend(); ++it) {
            stack.push_back(it->get());
        }
    }
    for (auto& component : awake) {
        if (component) Sync(*component);
    }
    for (auto& component : awake) {
        if (component) Call(*component, &Component::OnDestroy, "OnDestroy");
    }
    // A hook may already have freed the object, so the handle is asked again before it is
    // detached.
    if (GameObject* alive = handle.Get()) {
        std::unique_ptr<GameObject> owned = alive->DetachFromOwner();
        owned.reset();
    }
}

void Lifecycle::DestroyComponent(Component& component) {
    ObjectPtr<Component> handle(&component);
    component.destroyed_ = true;
    Sync(component);
    Engine::Current().Routines().StopAll(component);
    if (component.awoken_ && handle) Call(component, &Component::OnDestroy, "OnDestroy");
    if (!handle) return;
    GameObject& object = *component.gameObject_;
    auto& list = object.components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            // Ownership leaves the list before the component is freed, so its destructor runs when
            // the list no longer has a slot for it.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            owned.reset();
            return;
        }
    }
}
