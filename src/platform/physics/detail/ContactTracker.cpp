/*
 * Update groups Bullet's contact points by collider pair, compares the result with the pairs in
 * active_ and queues enter and exit events; Forget ends the pairs of a collider at once. Dispatch
 * later hands each queued event to both sides, through Deliver and Notify. Nothing calls back into
 * game code before Dispatch, so active_ and the manifolds are not changed while they are being
 * read. Events hold object handles instead of proxies, because the objects may be gone by the time
 * of delivery.
 */
#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsProxies.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"

namespace {

// A trigger overlaps once the shapes interpenetrate and stays overlapped
// until they are 1 cm apart, so a sensor resting on a bay's edge does not
// flicker in and out.
constexpr float kTriggerEnterDistance = 0.0f;
constexpr float kTriggerExitDistance = 0.01f;
// A contact begins when the surfaces are within 5 mm and lasts while Bullet
// keeps any point of it (2 cm, its contact-breaking threshold).
constexpr float kContactEnterDistance = 0.005f;
constexpr std::size_t kMaxPointsPerPair = 8;

// Puts the first serial in the high half, so the order of the arguments matters: 3 and 7 give 3 *
// 2^32 + 7, while 7 and 3 give another key. CollectTouches passes the lower serial first.
std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// Reads the stored velocity instead of Bullet's current one, which the solver may already have
// changed when Update runs after a step.
glm::vec3 VelocityOf(const ColliderProxy& proxy) {
    return proxy.body ? proxy.body->preStepVelocity : glm::vec3(0.0f);
}

// At 0.005 m a trigger pair does not enter but stays entered. A solid pair enters at 0.004 m and
// then holds at 0.015 m; it ends when no manifold point is left and the pair is missing from the
// touches.
bool Touching(bool trigger, bool wasTouching, float distance) {
    if (trigger) return distance < (wasTouching ? kTriggerExitDistance : kTriggerEnterDistance);
    return wasTouching || distance < kContactEnterDistance;
}

void AddPoint(std::vector<ContactPoint>& points, const btManifoldPoint& point, bool flip) {
    // The cap limits only the points handed to callbacks; CollectTouches still counts the dropped
    // ones in the pair's smallest distance.
    if (points.size() >= kMaxPointsPerPair) return;
    ContactPoint contact;
    contact.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
    // Bullet's normal points from B to A.
    contact.normal = ToGlm(point.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);
    contact.separation = point.getDistance();
    points.push_back(contact);
}

// Catches what a callback throws, so the other components still get the event and Dispatch reaches
// the line that clears dispatching_. If that flag stayed set, later calls would return without
// delivering.
void CallSafely(Component& component, const char* hook, auto&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Debug::LogException(std::string(hook) + " of a component on '" +
                            component.gameObject()->name + "' failed: " + error.what());
    } catch (...) {
        Debug::LogException(std::string(hook) + " of a component on '" +
                            component.gameObject()->name + "' failed");
    }
}

}  // namespace

ContactTracker::Pair ContactTracker::MakePair(const ColliderProxy& a, const ColliderProxy& b) {
    Pair pair;
    pair.a = Side{a.collider, a.body ? a.body->rigidbody : nullptr, VelocityOf(a)};
    pair.b = Side{b.collider, b.body ? b.body->rigidbody : nullptr, VelocityOf(b)};
    pair.serialA = a.serial;
    pair.serialB = b.serial;
    pair.trigger = a.IsTrigger() || b.IsTrigger();
    return pair;
}

void ContactTracker::CollectTouches(btDispatcher& dispatcher,
                                    std::map<std::uint64_t, Touch>& touches) const {
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const ObjectRef refA = ObjectRef::Of(manifold->getBody0());
        const ObjectRef refB = ObjectRef::Of(manifold->getBody1());
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // The indices name compound children, so one manifold between two bodies can yield
            // points for several collider pairs.
            const ColliderProxy* a = refA.ColliderAt(point.m_index0);
            const ColliderProxy* b = refB.ColliderAt(point.m_index1);
            if (!a || !b || a == b) continue;
            // Bullet may report the two objects in either order. Putting the lower serial first
            // gives the pair one key from step to step, and AddPoint turns the normal to match.
            const bool flip = a->serial > b->serial;
            if (flip) std::swap(a, b);
            Touch& touch = touches[Key(a->serial, b->serial)];
            // A null side marks an entry the map has just created. Its distance must start from a
            // real point, since the default of 0 would hide any positive gap from the minimum
            // below.
            if (!touch.a) {
                touch.a = a;
                touch.b = b;
                touch.minDistance = point.getDistance();
            }
            touch.minDistance = std::min(touch.minDistance, point.getDistance());
            AddPoint(touch.points, point, flip);
        }
    }
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    std::map<std::uint64_t, Touch> touches;
    CollectTouches(dispatcher, touches);
    std::map<std::uint64_t, Pair> next;
    // The map is ordered by key, so enter events are queued by serial and do not depend on
    // Bullet's manifold order; exits follow after them.
    for (auto& [key, touch] : touches) {
        const bool trigger = touch.a->IsTrigger() || touch.b->IsTrigger();
        const auto found = active_.find(key);
        const bool was = found != active_.end();
        if (!Touching(trigger, was, touch.minDistance)) continue;
        if (was) {
            // Carries over the pair as it was on entry. Its exit event therefore reports the
            // trigger state and velocities of the step in which the touch began.
            next.emplace(key, found->second);
            continue;
        }
        Pair pair = MakePair(*touch.a, *touch.b);
        queue_.push_back(Event{trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, pair,
                               std::move(touch.points)});
        next.emplace(key, std::move(pair));
    }
    for (const auto& [key, pair] : active_) {
        if (next.count(key)) continue;
        queue_.push_back(
            Event{pair.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, pair, {}});
    }
    active_ = std::move(next);
}

void ContactTracker::Forget(const ColliderProxy& proxy) {
    for (auto it = active_.begin(); it != active_.end();) {
        const Pair& pair = it->second;
        if (pair.serialA != proxy.serial && pair.serialB != proxy.serial) {
            ++it;
            continue;
        }
        // Erasing the pair along with queuing its exit keeps the next Update from finding it in
        // active_ and queuing a second exit.
        queue_.push_back(
            Event{pair.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, pair, {}});
        it = active_.erase(it);
    }
}

void ContactTracker::Dispatch() {
    // A callback that steps or queries the world lands here again: the
    // outer loop delivers whatever it adds.
    if (dispatching_) return;
    dispatching_ = true;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // Works on a copy, and by index, because a callback can lead to Forget or Update, whose
        // push_back may reallocate queue_.
        const Event event = queue_[i];
        Deliver(event);
    }
    queue_.clear();
    dispatching_ = false;
}

void ContactTracker::Deliver(const Event& event) {
    if (!event.pair.a.collider || !event.pair.b.collider) return;
    Notify(event, event.pair.a, event.pair.b, true);
    // Callbacks of the first side may have destroyed either collider, so both handles are tested
    // again before the second side is told.
    if (!event.pair.a.collider || !event.pair.b.collider) return;
    Notify(event, event.pair.b, event.pair.a, false);
}

std::vector<ObjectPtr<Component>> ContactTracker::Targets(const Side& self) {
    std::vector<ObjectPtr<Component>> targets;
    GameObject* object = self.collider->gameObject();
    for (const auto& component : object->Components())
        targets.emplace_back(component.get());
    Rigidbody* body = self.body.Get();
    // A collider on the body's own object would otherwise have its components listed twice and
    // called twice.
    if (body && body->gameObject() != object) {
        for (const auto& component : body->gameObject()->Components()) {
            targets.emplace_back(component.get());
        }
    }
    return targets;
}

Collision ContactTracker::MakeCollision(const Event& event, const Side& self, const Side& other,
                                        bool selfIsA) {
    Collision collision;
    Collider* otherCollider = other.collider.Get();
    collision.collider = otherCollider;
    collision.gameObject = otherCollider->gameObject();
    collision.rigidbody = other.body.Get();
    collision.transform = &otherCollider->transform();
    collision.relativeVelocity = self.velocity - other.velocity;
    for (ContactPoint point : event.points) {
        // Stored normals point from b to a. Reversing them for side b makes the normal point from
        // the other collider towards the one being told, on both sides.
        if (!selfIsA) point.normal = -point.normal;
        point.thisCollider = self.collider.Get();
        point.otherCollider = otherCollider;
        collision.contacts.push_back(point);
    }
    return collision;
}

void ContactTracker::Notify(const Event& event, const Side& self, const Side& other, bool selfIsA) {
    // The targets are gathered as handles before the first call, since a callback may add or
    // remove components while the loop runs.
    const std::vector<ObjectPtr<Component>> targets = Targets(self);
    const bool trigger =
        event.kind == EventKind::TriggerEnter || event.kind == EventKind::TriggerExit;
    const Collision collision = trigger ? Collision{} : MakeCollision(event, self, other, selfIsA);
    for (const ObjectPtr<Component>& handle : targets) {
        Component* component = handle.Get();
        Collider* otherCollider = other.collider.Get();
        // Checked again for each target: an earlier callback may have destroyed or disabled this
        // component, or destroyed the other collider.
        if (!component || !otherCollider || !component->IsActiveAndEnabled()) continue;
        switch (event.kind) {
            case EventKind::TriggerEnter:
                CallSafely(*component, "OnTriggerEnter",
                           [&] { component->OnTriggerEnter(*otherCollider); });
                break;
            case EventKind::TriggerExit:
                CallSafely(*component, "OnTriggerExit",
                           [&] { component->OnTriggerExit(*otherCollider); });
                break;
            case EventKind::CollisionEnter:
                CallSafely(*component, "OnCollisionEnter",
                           [&] { component->OnCollisionEnter(collision); });
                break;
            case EventKind::CollisionExit:
                CallSafely(*component, "OnCollisionExit",
                           [&] { component->OnCollisionExit(collision); });
                break;
        }
    }
}
