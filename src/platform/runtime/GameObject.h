#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Transform.h"

class Scene;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

/// A scene object: a name, a tag, a layer, an active flag, a Transform and a
/// list of components. Roots are owned by their Scene, children by their
/// parent; create them with `GameObject::Create` and end them with
/// `Destroy`, which takes effect at the end of the frame.
class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    ~GameObject() override;

    /// Creates an active root object in the active scene.
    static GameObject* Create(std::string name = "GameObject");
    /// Creates an active object under `parent` (local pose at the origin).
    static GameObject* Create(std::string name, Transform& parent);

    /// Flags `object` (and its children) for destruction at the end of the
    /// frame: OnDisable and OnDestroy run then, and handles read null after.
    static void Destroy(GameObject* object);
    /// Removes one component at the end of the frame.
    static void Destroy(Component* component);
    /// Copies nothing: prefabs are built by Resources::Instantiate.

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    /// Active itself and every parent up to the root (kept up to date as
    /// objects are activated and re-parented, so asking costs nothing).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates; OnEnable/OnDisable run at once on exactly the
    /// components whose state changes, and deactivation ends their routines.
    void SetActive(bool active);
    bool IsDestroyQueued() const { return destroyQueued_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// First T on this object or below it, depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// First T on this object or above it.
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool CompareTag(std::string_view otherTag) const { return tag == otherTag; }
    /// Calls the handler registered under `message` on every component of
    /// this object (enabled or not). Logs an error when none answers and a
    /// receiver is required.
    bool SendMessage(std::string_view message,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

    int ChildCount() const { return static_cast<int>(children_.size()); }
    GameObject* Child(int index) const { return children_[static_cast<std::size_t>(index)].get(); }

    /// A count that grows whenever a component is added or removed or an
    /// object changes parent, anywhere: a lookup cached over a hierarchy
    /// (the components below an object) holds while it stays the same.
    static std::uint64_t HierarchyVersion() { return hierarchyVersion_; }

    /// The first active object with this name in the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Transform;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;

    explicit GameObject(std::string objectName);
    Component* Attach(std::unique_ptr<Component> component);
    void SetParentObject(GameObject* parent, bool worldPositionStays);
    std::vector<std::unique_ptr<GameObject>>& SiblingOwners();
    void MoveInSiblings(int index);
    std::unique_ptr<GameObject> DetachFromOwner();
    void SetSceneRecursive(Scene* newScene);
    /// Brings the cached active-in-hierarchy state of this object and those
    /// below it in line with their own flags and their parents'.
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    static inline std::uint64_t hierarchyVersion_ = 0;

    Transform transform_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->hooks_ = Component::HooksOf<T>();
    return static_cast<T*>(Attach(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (component->destroyed_) continue;
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (component->destroyed_) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive,
                                   bool firstOnly) const {
    if (!includeInactive && !activeSelf_) return;
    for (const auto& component : components_) {
        if (component->destroyed_) continue;
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !ActiveInHierarchy()) return found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

// Component's lookups, defined here where GameObject is complete.
inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->ActiveInHierarchy();
}
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
