/*
 * Forwards the physics calls of the current Engine to a privately owned WorldImpl, and finds that
 * Engine's world or adds one on first use.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/WorldImpl.h"
#include "platform/runtime/Engine.h"

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>()) {}

// Defaulted here, where WorldImpl is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Instance() {
    Engine& engine = Engine::Current();
    if (PhysicsWorld* world = engine.GetSystem<PhysicsWorld>()) return *world;
    return *engine.AddSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float stepSeconds) {
    impl_->Step(stepSeconds);
}

std::uint64_t PhysicsWorld::StepCount() const {
    return impl_->StepCount();
}

int PhysicsWorld::BodyCount() const {
    return impl_->BodyCount();
}

int PhysicsWorld::ColliderCount() const {
    return impl_->ColliderCount();
}
