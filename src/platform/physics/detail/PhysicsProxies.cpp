/*
 * Answers questions about motion kind, layer, pose and trigger state for proxies and for the
 * Bullet objects that point back to them. ObjectRef::Of turns a Bullet object into a reference,
 * whose methods then forward to the body or collider behind it. The answers are read from the
 * engine's components on each call and not cached here.
 */
#include "platform/physics/detail/PhysicsProxies.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"

bool ColliderProxy::IsTrigger() const {
    return collider->IsTrigger();
}

MotionKind ColliderProxy::Kind() const {
    // A trigger riding on a body takes that body's kind, which lets it overlap static colliders.
    return body ? body->Kind() : MotionKind::Static;
}

int ColliderProxy::Layer() const {
    return collider->gameObject()->layer;
}

MotionKind BodyProxy::Kind() const {
    return rigidbody->IsKinematic() ? MotionKind::Kinematic : MotionKind::Dynamic;
}

int BodyProxy::Layer() const {
    return rigidbody->gameObject()->layer;
}

RigidPose BodyProxy::ObjectPose() const {
    const Transform& t = rigidbody->transform();
    return RigidPose{t.Position(), t.Rotation()};
}

ObjectRef ObjectRef::Of(const btCollisionObject* object) {
    ObjectRef ref;
    if (!object) return ref;
    if (object->getUserIndex() == kColliderTag) {
        ref.collider = static_cast<ColliderProxy*>(object->getUserPointer());
    } else if (object->getUserIndex() == kBodyTag) {
        ref.body = static_cast<BodyProxy*>(object->getUserPointer());
    }
    return ref;
}

MotionKind ObjectRef::Kind() const {
    if (body) return body->Kind();
    return collider ? collider->Kind() : MotionKind::Static;
}

int ObjectRef::Layer() const {
    // A compound is one Bullet object, so the body's layer stands for all its solid children here.
    if (body) return body->Layer();
    return collider ? collider->Layer() : 0;
}

ColliderProxy* ObjectRef::ColliderAt(int childIndex) const {
    if (collider) return collider;
    if (!body || body->children.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size())) {
        // Bullet uses -1 where a point names no child.
        return body->children.front();
    }
    return body->children[static_cast<std::size_t>(childIndex)];
}
