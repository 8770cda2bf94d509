#pragma once
// Delivery of the lifecycle hooks: brings components in line with whether
// they are active and enabled. Used by GameObject, Component, the scene
// manager and the Engine only.

class Component;
class GameObject;

class Lifecycle {
public:
    /// Awake when first active; OnEnable/OnDisable when active-and-enabled
    /// changes; routines end when the object is no longer active.
    static void Sync(Component& component);
    /// `Sync` for every component of `object` and below it, parents first.
    static void SyncTree(GameObject& object);
    /// Calls a hook, logging anything it throws instead of passing it on
    /// (timed for the `HookTimer` sink when one is set).
    static void Call(Component& component, void (Component::*hook)(), const char* hookName);
    /// OnDisable and OnDestroy for a whole tree, then frees it.
    static void DestroyTree(GameObject& object);
    /// OnDisable and OnDestroy for one component, then frees it.
    static void DestroyComponent(Component& component);

private:
    static void CallGuarded(Component& component, void (Component::*hook)(), const char* hookName);
    static void MarkDestroyed(GameObject& object);
};
