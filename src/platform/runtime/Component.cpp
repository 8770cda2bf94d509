/*
 * Passes a component's work on to the current engine: routines go to its routine runner with the
 * component as owner, and enable changes go to `Lifecycle`. The component itself holds just its
 * flags and a list of named message handlers. The routine calls and the destructor both rely on
 * that owner link.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/detail/Lifecycle.h"

Component::Component() = default;

Component::~Component() {
    // A component can outlive the engine, and then there is nothing left to stop or unregister
    // from.
    if (Engine::Exists()) {
        Engine::Current().Routines().StopAll(*this);
        Engine::Current().Unregister(*this);
    }
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Runs after `enabled_` is written, so `Sync` sees the new value. A component not yet on an
    // object just keeps the flag.
    if (gameObject_) Lifecycle::Sync(*this);
}

bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().Routines().Start(*this, {}, std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
    return Engine::Current().Routines().Start(*this, std::move(name), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().Routines().Stop(handle);
}

void Component::StopRoutine(std::string_view name) {
    Engine::Current().Routines().Stop(*this, name);
}

void Component::StopAllRoutines() {
    Engine::Current().Routines().StopAll(*this);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return Engine::Current().Routines().IsRunning(*this, name);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return Engine::Current().Routines().IsRunning(handle);
}

void Component::RegisterMessage(std::string name, std::function<void()> handler) {
    messages_.emplace_back(std::move(name), std::move(handler));
}

bool Component::ReceiveMessage(std::string_view name) {
    // Handlers are tried in registration order and the first match ends the search, so a second
    // one under the same name is not reached.
    for (auto& [messageName, handler] : messages_) {
        if (messageName == name) {
            handler();
            return true;
        }
    }
    return false;
}
