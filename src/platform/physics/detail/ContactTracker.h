#pragma once
// Turns Bullet's contact manifolds into the engine's trigger and collision
// callbacks: enter once when a pair starts touching, exit once when it stops.
#include <cstdint>
#include <map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/Collision.h"
#include "platform/runtime/ObjectPtr.h"

class Collider;
class Component;
class Rigidbody;
struct ColliderProxy;

class ContactTracker {
public:
    /// Compares the pairs touching after a step with those of the step
    /// before and queues an event for each pair that began or ended.
    void Update(btDispatcher& dispatcher);
    /// A collider leaves the world: every pair it was in ends, with an exit
    /// event (delivered in the current dispatch, or else the next one).
    void Forget(const ColliderProxy& proxy);
    /// Delivers the queued events. Callbacks may enable, disable, create
    /// and destroy objects; exits they cause are delivered in the same run.
    void Dispatch();

    std::size_t ActivePairCount() const { return active_.size(); }

private:
    enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

    struct Side {
        ObjectPtr<Collider> collider;
        ObjectPtr<Rigidbody> body;
        glm::vec3 velocity{0.0f};
    };
    struct Pair {
        Side a, b;
        std::uint32_t serialA = 0, serialB = 0;
        bool trigger = false;
    };
    struct Touch {
        const ColliderProxy* a = nullptr;
        const ColliderProxy* b = nullptr;
        float minDistance = 0.0f;
        std::vector<ContactPoint> points;  // seen from a
    };
    struct Event {
        EventKind kind;
        Pair pair;
        std::vector<ContactPoint> points;
    };

    static Pair MakePair(const ColliderProxy& a, const ColliderProxy& b);
    void CollectTouches(btDispatcher& dispatcher, std::map<std::uint64_t, Touch>& touches) const;
    void Deliver(const Event& event);
    void Notify(const Event& event, const Side& self, const Side& other, bool selfIsA);
    /// The components told about a side: its collider's object, and its
    /// body's object when that is another one.
    static std::vector<ObjectPtr<Component>> Targets(const Side& self);
    static Collision MakeCollision(const Event& event, const Side& self, const Side& other,
                                   bool selfIsA);

    std::map<std::uint64_t, Pair> active_;
    std::vector<Event> queue_;
    bool dispatching_ = false;
};
