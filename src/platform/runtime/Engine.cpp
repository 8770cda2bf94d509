/*
 * Drives the game loop of the one running engine: a frame advances the clocks, then calls
 * components, systems, routines and scene work in a fixed order. Register files a component into
 * up to four lists, and ForEachUpdating walks one of them by index. Starting and destroying are
 * deferred: the Queue methods store handles that RunStarts and ReapDestroyed resolve later.
 * Unregister only nulls a slot, so positions hold while hooks run, and CompactComponents closes
 * the gaps near the end of the frame.
 */
#include "platform/runtime/Engine.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/runtime/Assert.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/detail/Lifecycle.h"
#include "platform/runtime/detail/SceneState.h"

namespace {
Engine* gCurrent = nullptr;
}  // namespace

Engine::Engine(EngineOptions options) {
    CITYBUS_ASSERT(gCurrent == nullptr, "only one Engine may exist at a time");
    // Set before the rest so that code reached from here can already use Current(); scenes_ is
    // still null until the next statement.
    gCurrent = this;
    scenes_ = std::make_unique<SceneManager::State>();
    Random::InitState(options.seed);
    Input::Reset();
}

// The order matters: unloading and reaping still go through Current(), the scheduler and the
// systems, so gCurrent is cleared last. Systems are popped one at a time, which destroys the last
// added first.
Engine::~Engine() {
    SceneManager::UnloadEverything();
    ReapDestroyed();
    routines_.Clear();
    // Systems go last, after every object that used them.
    while (!systems_.empty())
        systems_.pop_back();
    scenes_.reset();
    gCurrent = nullptr;
}

Engine& Engine::Current() {
    CITYBUS_ASSERT(gCurrent, "no Engine is running; create one first");
    return *gCurrent;
}

bool Engine::Exists() {
    return gCurrent != nullptr;
}

namespace {
/// The hook that puts a component in each list (every component is in the first).
constexpr std::array<std::uint8_t, 4> kListHooks{
    0, Component::kFixedUpdateHook, Component::kUpdateHook, Component::kLateUpdateHook};
}  // namespace

void Engine::Register(Component& component) {
    ++GameObject::hierarchyVersion_;
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        // A component with only the Update hook joins lists 0 and 2 and is skipped for 1 and 3.
        if (kListHooks[i] != 0 && !(component.hooks_ & kListHooks[i])) continue;
        ComponentList& list = lists_[i];
        component.slots_[i] = list.slots.size();
        list.slots.push_back(&component);
        ++list.live;
    }
}

void Engine::Unregister(Component& component) {
    ++GameObject::hierarchyVersion_;
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        ComponentList& list = lists_[i];
        const std::size_t slot = component.slots_[i];
        // The pointer comparison makes this harmless for lists the component never joined and for
        // a second call, so live drops once per removal.
        if (slot < list.slots.size() && list.slots[slot] == &component) {
            list.slots[slot] = nullptr;
            --list.live;
        }
    }
}

std::size_t Engine::ComponentCount() const {
    return lists_[kEveryList].live;
}

void Engine::QueueStart(Component& component) {
    component.startQueued_ = true;
    // The queue holds a handle, so a component destroyed before its turn reads as null in
    // RunStarts.
    pendingStarts_.emplace_back(&component);
}

void Engine::QueueDestroy(GameObject& object) {
    destroyObjects_.emplace_back(&object);
}
void Engine::QueueDestroy(Component& component) {
    destroyComponents_.emplace_back(&component);
}

void Engine::RunStarts() {
    // Start may add components that queue their own Start: the index loop
    // reaches them in the same pass. Components not yet active stay queued.
    std::vector<ObjectPtr<Component>> waiting;
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        // Copied by value, because Start may grow pendingStarts_ and move its elements.
        const ObjectPtr<Component> handle = pendingStarts_[i];
        Component* component = handle.Get();
        if (!component || component->started_) continue;
        if (!component->IsActiveAndEnabled()) {
            waiting.push_back(handle);
            continue;
        }
        // Marked before the call, so a duplicate entry or a nested request cannot run Start twice.
        component->started_ = true;
        component->startQueued_ = false;
        Lifecycle::Call(*component, &Component::Start, "Start");
    }
    pendingStarts_ = std::move(waiting);
}

template <class Call>
void Engine::ForEachSystem(Call call) {
    // Index loop: a system may be added from inside another's hook (the
    // first tween or sound made by a click); it joins from the next phase.
    const std::size_t count = systems_.size();
    // Each system is held by unique_ptr, so growth of systems_ during a call moves the slot but
    // not the system being called.
    for (std::size_t i = 0; i < count; ++i)
        call(*systems_[i].system);
}

template <class Hook>
void Engine::ForEachUpdating(std::size_t list, Hook hook) {
    // Components added meanwhile are not started yet and wait for the next
    // frame; removed ones leave a null in their slot.
    const std::vector<Component*>& slots = lists_[list].slots;
    // The count is fixed up front, while slots is indexed afresh on each pass because a hook that
    // adds components may reallocate it.
    const std::size_t count = slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = slots[i];
        if (!component || !component->started_ || !component->IsActiveAndEnabled()) continue;
        hook(*component);
    }
}

void Engine::RunFixedSteps() {
    Time::State& t = time_;
    t.accumulator += t.deltaTime;
    // The small tolerance keeps rounding from delaying a step that is due. With a step of 0.02 and
    // a deltaTime of 0.05, two steps run and 0.01 carries over to the next frame.
    while (t.accumulator + 1e-9 >= t.fixedDeltaTime) {
        t.inFixedStep = true;
        ForEachUpdating(kFixedUpdateList, [](Component& c) {
            Lifecycle::Call(c, &Component::FixedUpdate, "FixedUpdate");
        });
        ForEachSystem([&t](EngineSystem& system) { system.FixedStep(t.fixedDeltaTime); });
        routines_.RunFixedStepPhase();
        t.fixedTime += t.fixedDeltaTime;
        t.accumulator -= t.fixedDeltaTime;
        t.inFixedStep = false;
    }
}

void Engine::Frame(float realDeltaSeconds) {
    Time::State& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = realDeltaSeconds;
    t.realTime += realDeltaSeconds;
    // The cap applies before the scale: 0.5 s real with a maximum of 0.1 and a scale of 2 gives
    // 0.2. realTime still advances by the full 0.5.
    t.deltaTime = std::min(realDeltaSeconds, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    SceneManager::ProcessFrameStart();
    ForEachSystem([](EngineSystem& system) { system.BeginFrame(); });
    RunStarts();
    RunFixedSteps();
    RunStarts();
    ForEachUpdating(kUpdateList,
                    [](Component& c) { Lifecycle::Call(c, &Component::Update, "Update"); });
    routines_.RunFramePhase(t.frameCount, t.time, t.realTime);
    ForEachUpdating(kLateUpdateList,
                    [](Component& c) { Lifecycle::Call(c, &Component::LateUpdate, "LateUpdate"); });
    ForEachSystem([](EngineSystem& system) { system.Render(); });
    routines_.RunEndOfFramePhase();
    ReapDestroyed();
    SceneManager::ProcessFrameEnd();
    // Reaps again for whatever the scene work just queued, so that compaction sees those removals
    // too.
    ReapDestroyed();
    CompactComponents();
    ForEachSystem([](EngineSystem& system) { system.EndFrame(); });
    Input::NewFrame();
}

void Engine::RunFrames(int count, float realDeltaSeconds) {
    for (int i = 0; i < count && !quitRequested_; ++i)
        Frame(realDeltaSeconds);
}

void Engine::RunFor(float realSeconds, float realDeltaSeconds) {
    // The tolerance avoids an extra frame when the sum of deltas lands just short: 1 s at 0.25 s
    // runs four frames. The delta must be positive for realTime to reach the end.
    const double end = time_.realTime + realSeconds - 1e-9;
    while (time_.realTime < end && !quitRequested_)
        Frame(realDeltaSeconds);
}

void Engine::ReapDestroyed() {
    // OnDestroy handlers may destroy more: repeat until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<ObjectPtr<Component>> components;
        // Swapping empties the queue before handlers run, so what they queue goes to a fresh list
        // for the next pass instead of changing the one being walked.
        components.swap(destroyComponents_);
        for (auto& handle : components) {
            if (Component* component = handle.Get()) Lifecycle::DestroyComponent(*component);
        }
        std::vector<ObjectPtr<GameObject>> objects;
        objects.swap(destroyObjects_);
        for (auto& handle : objects) {
            // A handle is null here if an earlier entry already destroyed the object, for example
            // along with its parent.
            if (GameObject* object = handle.Get()) Lifecycle::DestroyTree(*object);
        }
    }
}

void Engine::CompactComponents() {
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        ComponentList& list = lists_[i];
        // Equal counts mean there are no null slots to close.
        if (list.live == list.slots.size()) continue;
        std::size_t write = 0;
        for (Component* component : list.slots) {
            if (!component) continue;
            // Unregister finds a component through this index, so it must follow the move. {A,
            // null, C} becomes {A, C}, with C's slot going from 2 to 1; write never passes the
            // read position.
            component->slots_[i] = write;
            list.slots[write++] = component;
        }
        list.slots.resize(write);
    }
}

void Engine::SendApplicationPause(bool paused) {
    // Goes through ForEachUpdating, so components that have not started yet are skipped as well as
    // inactive ones.
    ForEachUpdating(kEveryList, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    ForEachUpdating(kEveryList, [focused](Component& c) { c.OnApplicationFocus(focused); });
}
