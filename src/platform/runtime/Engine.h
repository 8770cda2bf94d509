#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/runtime/EngineSystem.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"

class Component;
class GameObject;

struct EngineOptions {
    /// Seed of the one generator behind Random.
    std::uint64_t seed = 1;
};

/// The runtime: owns the scenes, the clocks, the routine scheduler and the
/// platform systems, and runs the frame. Exactly one exists at a time; the
/// static accessors (Time, SceneManager, GameObject::Find, Random…) reach it
/// through `Engine::Current()`.
///
/// One frame, in order:
///   1. clocks advance; pending scene loads progress; systems' BeginFrame (input)
///   2. Start for new components
///   3. fixed steps by accumulator: FixedUpdate, systems' FixedStep (physics
///      and its callbacks), fixed-step routines
///   4. Start for components created in the fixed steps; Update
///   5. routines (next frame, seconds, conditions)
///   6. LateUpdate
///   7. systems' Render
///   8. end-of-frame routines
///   9. deferred destruction; Single scene loads requested this frame
///  10. systems' EndFrame
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    /// Runs one frame that took `realDeltaSeconds` of real time.
    void Frame(float realDeltaSeconds);
    /// Runs `count` frames of `realDeltaSeconds` each (headless driving).
    void RunFrames(int count, float realDeltaSeconds = 1.0f / 50.0f);
    /// Runs frames until `realSeconds` of real time have passed.
    void RunFor(float realSeconds, float realDeltaSeconds = 1.0f / 50.0f);

    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(SystemSlot{std::type_index(typeid(T)), std::move(system)});
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (const SystemSlot& slot : systems_) {
            if (slot.type == std::type_index(typeid(T))) return static_cast<T*>(slot.system.get());
        }
        return nullptr;
    }

    /// Calls OnApplicationPause / OnApplicationFocus on every active component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    Time::State& TimeState() { return time_; }
    SceneManager::State& Scenes() { return *scenes_; }
    RoutineScheduler& Routines() { return routines_; }
    Layers::State& LayerState() { return layers_; }

    /// Number of live components the frame visits.
    std::size_t ComponentCount() const;

private:
    friend class Component;
    friend class GameObject;
    friend class Lifecycle;
    friend class SceneManager;

    struct SystemSlot {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };

    void Register(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);

    /// The components of one list, in the order they were created; a
    /// removed one leaves a null until the end of the frame.
    struct ComponentList {
        std::vector<Component*> slots;
        std::size_t live = 0;
    };
    /// The lists: every component, then those with FixedUpdate, Update and
    /// LateUpdate (a component's `slots_` index them the same way).
    static constexpr std::size_t kEveryList = 0;
    static constexpr std::size_t kFixedUpdateList = 1;
    static constexpr std::size_t kUpdateList = 2;
    static constexpr std::size_t kLateUpdateList = 3;

    void RunStarts();
    void RunFixedSteps();
    template <class Hook>
    void ForEachUpdating(std::size_t list, Hook hook);
    template <class Call>
    void ForEachSystem(Call call);
    void ReapDestroyed();
    void CompactComponents();

    Time::State time_;
    Layers::State layers_;
    std::unique_ptr<SceneManager::State> scenes_;
    RoutineScheduler routines_;
    std::vector<SystemSlot> systems_;
    std::array<ComponentList, 4> lists_;
    std::vector<ObjectPtr<Component>> pendingStarts_;
    std::vector<ObjectPtr<GameObject>> destroyObjects_;
    std::vector<ObjectPtr<Component>> destroyComponents_;
    bool quitRequested_ = false;
};
