/*
 * Slows the bus through its rigid body, wheel by wheel, for as long as wheels stand in a kerb
 * band. `Start` gathers the body, wheels and layer mask once, so wheels added later are not
 * checked.
 */
#include "vehicle/KerbDrag.h"

#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/vehicle/Wheel.h"

void KerbDrag::Start() {
    body_ = GetComponentInChildren<Rigidbody>(true);
    layerMask_ = Layers::GetMask({"Kerb"});
    for (Wheel* wheel : GetComponentsInChildren<Wheel>(true))
        wheels_.emplace_back(wheel);
}

void KerbDrag::FixedUpdate() {
    // Reset ahead of the early returns, so the count never keeps an older step's value.
    wheelsOnKerb_ = 0;
    Rigidbody* body = body_.Get();
    if (!body || body->IsKinematic() || layerMask_ == 0) return;
    const float groundY = transform().Position().y;
    for (const ObjectPtr<Wheel>& wheel : wheels_) {
        if (!wheel) continue;
        const glm::vec3 centre = wheel->transform().Position();
        const glm::vec3 foot(centre.x, groundY + kFootHeightMetres, centre.z);
        if (!Physics::CheckSphere(foot, kFootRadiusMetres, LayerMask{layerMask_},
                                  QueryTriggerInteraction::Collide))
            continue;
        ++wheelsOnKerb_;
        glm::vec3 velocity = body->GetPointVelocity(foot);
        velocity.y = 0.0f;
        const float speed = glm::length(velocity);
        // Also keeps the division by `speed` below away from zero.
        if (speed <= kCrawlMps) continue;
        // At 2.6 m/s the excess is 1 m/s, giving 40000 N against the motion.
        body->AddForceAtPosition(-velocity / speed * (speed - kCrawlMps) * kDragPerWheel, foot);
    }
}
