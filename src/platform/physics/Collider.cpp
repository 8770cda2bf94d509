/*
 * Ties a collider's lifetime and settings to the physics world, with a non-null proxy_ marking it
 * as registered. Enabling adds it, while disabling or destruction removes it. The other setters
 * store their value first, then notify the world only if the collider is registered.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/WorldImpl.h"

Collider::~Collider() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && proxy_) {
        world->Impl().RemoveCollider(*this);
    }
}

void Collider::OnEnable() {
    PhysicsWorld::Instance().Impl().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && proxy_) {
        world->Impl().RemoveCollider(*this);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    // The world is looked up before removal and kept, so the collider is added back only if it was
    // registered at the start. The flag changes between the two calls, so removal still sees the
    // old kind and adding sees the new one.
    PhysicsWorld* world = proxy_ ? PhysicsWorld::Find() : nullptr;
    if (world) world->Impl().RemoveCollider(*this);
    isTrigger_ = trigger;
    if (world) world->Impl().AddCollider(*this);
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    friction_ = friction < 0.0f ? 0.0f : friction;
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && proxy_) {
        world->Impl().ColliderMaterialChanged(*this);
    }
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = bounciness < 0.0f ? 0.0f : bounciness;
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && proxy_) {
        world->Impl().ColliderMaterialChanged(*this);
    }
}

Rigidbody* Collider::AttachedRigidbody() const {
    return proxy_ && proxy_->body ? proxy_->body->rigidbody : nullptr;
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && proxy_) {
        world->Impl().ColliderShapeChanged(*this);
    }
}
