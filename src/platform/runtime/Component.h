#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Object.h"
#include "platform/runtime/Routine.h"

class Collider;
class GameObject;
class Transform;
struct Collision;

/// Base of every piece of game behaviour: a component on a scene object.
///
/// The runtime calls the hooks below in the usual engine order:
/// - `Awake` once, when the object is first active in the hierarchy (at
///   AddComponent for an active object), whether or not the component is
///   enabled;
/// - `OnEnable` / `OnDisable` whenever the component becomes active and
///   enabled or stops being so (enabling, activating, re-parenting,
///   destruction);
/// - `Start` once, before the first `FixedUpdate`/`Update` after it is first
///   active and enabled;
/// - `FixedUpdate` every physics step, `Update` and `LateUpdate` every frame,
///   while active and enabled;
/// - `OnDestroy` once, when an object that was awake is destroyed;
/// - trigger, collision and application callbacks from the platform.
/// The hooks are public so platform systems can call them; game code calls
/// them only on itself.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool IsEnabled() const { return enabled_; }
    /// Enables or disables the component; OnEnable/OnDisable follow at once.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    inline bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    bool CompareTag(std::string_view tag) const;

    /// Starts a timed routine owned by this component; it runs at once up to
    /// its first wait. A routine cannot start on an inactive object (a warning
    /// is logged and a null handle returned).
    RoutineHandle StartRoutine(Routine routine);
    /// Starts a routine under a name, so `StopRoutine(name)` can end it.
    RoutineHandle StartRoutine(std::string name, Routine routine);
    void StopRoutine(RoutineHandle handle);
    /// Ends every routine of this component started under `name`.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;
    bool IsRoutineRunning(RoutineHandle handle) const;

    /// Answers `GameObject::SendMessage(name)` with `handler`.
    void RegisterMessage(std::string name, std::function<void()> handler);
    /// Runs the handler registered under `name`; false when there is none.
    bool ReceiveMessage(std::string_view name);

    // --- hooks, called by the runtime ---------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }

    /// The per-frame hooks a component can have, as bits.
    enum Hook : std::uint8_t {
        kFixedUpdateHook = 1 << 0,
        kUpdateHook = 1 << 1,
        kLateUpdateHook = 1 << 2,
        kEveryHook = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
    };
    /// The per-frame hooks type `T` overrides. `AddComponent<T>` records
    /// them, and the frame calls a component only for the hooks it has, so a
    /// component without any costs nothing per frame. (A hook declared with
    /// another signature counts as one: the base's empty hook is then called.)
    template <class T>
    static constexpr std::uint8_t HooksOf() {
        return (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>
                    ? 0
                    : kFixedUpdateHook) |
               (std::is_same_v<decltype(&T::Update), void (Component::*)()> ? 0 : kUpdateHook) |
               (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()> ? 0
                                                                                : kLateUpdateHook);
    }

private:
    friend class GameObject;
    friend class Engine;
    friend class Lifecycle;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    std::uint8_t hooks_ = kEveryHook;
    /// Where the component sits in the engine's lists: every component, then
    /// those with FixedUpdate, Update and LateUpdate.
    std::array<std::size_t, 4> slots_{};
    std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

// GameObject.h defines the template members above once GameObject is complete.
#include "platform/runtime/GameObject.h"
