/*
 * Maintains the tree of scene objects: who owns each one, which scene it belongs to and whether it
 * is active. An object is held by a unique_ptr in its parent's children_ or, for a root, in its
 * scene's roots_, and moves transfer that pointer while parent_, scene_ and the transform's parent
 * are updated to match. Activity changes first refresh the cached state of the subtree, then go to
 * Lifecycle, or to AwakeDeferral while a deferral is active. Destroy only flags and queues; the
 * Engine ends the object later.
 */
#include "platform/runtime/GameObject.h"

#include <algorithm>

#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/detail/Lifecycle.h"
#include "platform/runtime/detail/SceneState.h"

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(this) {}

// Left to the language, members would go in reverse order of declaration, children_ before
// components_; the explicit clears turn that round.
GameObject::~GameObject() {
    // Components first: they may still look at their object while going.
    components_.clear();
    children_.clear();
}

GameObject* GameObject::Create(std::string objectName) {
    Scene* target = SceneManager::State::CreationTarget();
    CITYBUS_ASSERT(target, "GameObject::Create needs a loaded scene; create one first");
    return target->CreateGameObject(std::move(objectName));
}

// The child copies its parent's scene and hierarchy state, so under an inactive parent it starts
// with activeSelf_ true but activeInHierarchy_ false. It has no components yet, so there is
// nothing to sync.
GameObject* GameObject::Create(std::string objectName, Transform& parent) {
    GameObject* parentObject = parent.gameObject();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(objectName)));
    GameObject* object = owned.get();
    object->scene_ = parentObject->scene_;
    object->parent_ = parentObject;
    object->transform_.parent_ = &parent;
    object->activeInHierarchy_ = parentObject->activeInHierarchy_;
    parentObject->children_.push_back(std::move(owned));
    return object;
}

void GameObject::Destroy(GameObject* object) {
    // Null and repeated calls do nothing; the flag keeps the object from being queued twice.
    // Children are not flagged here.
    if (!object || object->destroyQueued_) return;
    object->destroyQueued_ = true;
    Engine::Current().QueueDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    Engine::Current().QueueDestroy(*component);
}

Scene* GameObject::scene() const {
    return scene_;
}

void GameObject::RefreshActiveInHierarchy() {
    // Relies on the parent's cached value being current, which holds because the recursion below
    // updates an object before its children.
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Below an object whose state stays, nothing changes either.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    for (auto& child : children_)
        child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The whole subtree is refreshed before Lifecycle runs, so hooks see final states. Activating
    // an object under an inactive parent changes activeSelf_ alone.
    RefreshActiveInHierarchy();
    if (AwakeDeferral::Active()) {
        AwakeDeferral::Touch(*this);
        return;
    }
    Lifecycle::SyncTree(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set and the component stored before registering and syncing, since
    // IsActiveAndEnabled reads gameObject_ and lookups search components_. Register also reads
    // hooks_, which AddComponent fills in beforehand.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::Current().Register(*raw);
    if (AwakeDeferral::Active()) {
        AwakeDeferral::Touch(*this);
    } else {
        Lifecycle::Sync(*raw);
    }
    return raw;
}

// Picks the list from the current parent_ and scene_, so call it before either is changed.
std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingOwners() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

// The caller receives ownership and must store the pointer in another list; letting it drop
// destroys the object.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = SiblingOwners();
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            siblings.erase(it);
            return owned;
        }
    }
    CITYBUS_ASSERT(false, "scene object missing from its owner's list");
    return nullptr;
}

void GameObject::MoveInSiblings(int index) {
    auto& siblings = SiblingOwners();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& owned) { return owned.get() == this; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    // The index counts positions after removal: moving A to 2 in A, B, C, D leaves B, C, D and
    // then gives B, C, A, D. Negative values go to the front and large ones to the end.
    const std::size_t at =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
}

void GameObject::SetSceneRecursive(Scene* newScene) {
    scene_ = newScene;
    for (auto& child : children_)
        child->SetSceneRecursive(newScene);
}

void GameObject::SetParentObject(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Walks up from the new parent, so this also refuses an object as its own parent. A cycle
    // would leave the subtree owning itself and make the upward and downward walks endless.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Debug::LogError("Cannot parent '" + name + "' under its own child '" + newParent->name +
                            "'");
            return;
        }
    }
    // Read while the old parent is still linked; afterwards the same calls would give a pose
    // relative to the new one.
    const glm::vec3 worldPosition = transform_.Position();
    const glm::quat worldRotation = transform_.Rotation();
    const glm::vec3 worldScale = transform_.LossyScale();

    ++hierarchyVersion_;
    // Must come before parent_ changes, because the owner's list is found through it.
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (newParent) {
        parent_ = newParent;
        transform_.parent_ = &newParent->transform_;
        SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        transform_.parent_ = nullptr;
        // A detached object stays in its scene and becomes the last root.
        scene_->roots_.push_back(std::move(self));
    }

    if (worldPositionStays) {
        transform_.SetPositionAndRotation(worldPosition, worldRotation);
        const glm::vec3 parentScale = newParent ? newParent->transform_.LossyScale() : glm::vec3(1);
        // Divides per axis: a world scale of 2 under a parent scale of 4 becomes a local scale of
        // 0.5.
        transform_.SetLocalScale(worldScale / parentScale);
    } else {
        transform_.Invalidate();
    }
    RefreshActiveInHierarchy();
    if (AwakeDeferral::Active()) {
        AwakeDeferral::Touch(*this);
        return;
    }
    Lifecycle::SyncTree(*this);
}

bool GameObject::SendMessage(std::string_view message, SendMessageOptions options) {
    bool answered = false;
    // Indexing and rereading the size let a handler add components during the loop; those are
    // visited too.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i]->destroyed_) continue;
        // ReceiveMessage stands on the left so that it runs for each component; the other way
        // round, the first answer would silence the rest.
        answered = components_[i]->ReceiveMessage(message) || answered;
    }
    if (!answered && options == SendMessageOptions::RequireReceiver) {
        Debug::LogError("SendMessage " + std::string(message) + " on '" + name +
                        "' has no receiver");
    }
    return answered;
}

namespace {

template <class Visit>
bool VisitActive(GameObject& object, Visit& visit) {
    // Checking the object's own flag is enough when starting from a root, since an inactive
    // ancestor has already cut off the branch.
    if (!object.activeSelf()) return false;
    if (visit(object)) return true;
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (VisitActive(*object.Child(i), visit)) return true;
    }
    return false;
}

/// Walks the active objects of every loaded scene, depth first, until
/// `visit` returns true.
template <class Visit>
void VisitLoadedScenes(Visit visit) {
    for (Scene* scene : SceneManager::AllScenes()) {
        for (int r = 0; r < scene->RootCount(); ++r) {
            if (VisitActive(*scene->Root(r), visit)) return;
        }
    }
}

}  // namespace

// Takes the first exact match in scene order, parents before children, and returns null when no
// active object has the name.
GameObject* GameObject::Find(std::string_view objectName) {
    GameObject* found = nullptr;
    VisitLoadedScenes([&](GameObject& object) {
        if (object.name != objectName) return false;
        found = &object;
        return true;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view wanted) {
    GameObject* found = nullptr;
    VisitLoadedScenes([&](GameObject& object) {
        if (object.tag != wanted) return false;
        found = &object;
        return true;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view wanted) {
    std::vector<GameObject*> found;
    VisitLoadedScenes([&](GameObject& object) {
        if (object.tag == wanted) found.push_back(&object);
        // Returning false keeps the walk going, so matches from all loaded scenes are collected.
        return false;
    });
    return found;
}
