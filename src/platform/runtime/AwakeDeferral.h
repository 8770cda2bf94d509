#pragma once
#include <vector>

#include "platform/runtime/ObjectPtr.h"

class GameObject;

/// While one of these is alive, components added to new objects get no
/// Awake/OnEnable; when the last one ends, every object touched meanwhile is
/// brought up in creation order. Scene builds and prefab instantiation use it
/// so that every Awake sees the whole set of objects built with it.
class AwakeDeferral {
public:
    AwakeDeferral();
    ~AwakeDeferral();
    AwakeDeferral(const AwakeDeferral&) = delete;
    AwakeDeferral& operator=(const AwakeDeferral&) = delete;

    static bool Active();
    /// Remembers an object whose components are waiting for their callbacks.
    static void Touch(GameObject& object);
};
