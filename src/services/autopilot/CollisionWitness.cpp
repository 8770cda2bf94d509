/*
 * Turns the bus's collisions into a list of knocks, each with a time, the name of what was hit and
 * a cause judged from the speeds before the impact. FixedUpdate stores the bus's velocity and
 * OnCollisionEnter reads it later, so the stored value must date from before the knock changes it.
 * Summary groups the list by cause for printing.
 */
#include "services/autopilot/CollisionWitness.h"

#include <algorithm>
#include <map>

#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "roads/VehicleAIControlHigh.h"

namespace {

const char* const kGroundTag = "Ground";

glm::vec3 Flat(const glm::vec3& v) {
    return glm::vec3(v.x, 0.0f, v.z);
}

}  // namespace

void CollisionWitness::FixedUpdate() {
    if (const Rigidbody* body = GetComponent<Rigidbody>()) busVelocityBefore_ = body->Velocity();
}

void CollisionWitness::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other || other->CompareTag(kGroundTag)) return;
    const Rigidbody* otherBody = collision.rigidbody;
    // The AI control component is looked for on the object that owns the rigidbody, so touching a
    // child collider of a car still finds the car.
    GameObject* subject = otherBody ? otherBody->gameObject() : other;
    // The bus counts a knock once for each collider it touches.
    const ObjectId id = other->GetInstanceID();
    // Ids are never removed, so a second touch of the same collider adds no knock, however much
    // later it comes.
    if (std::find(seen_.begin(), seen_.end(), id) != seen_.end()) return;
    seen_.push_back(id);

    Knock knock;
    knock.time = static_cast<float>(Time::FixedTime());
    knock.other = subject->name;
    const VehicleAIControlHigh* car = subject->GetComponent<VehicleAIControlHigh>();
    if (!car) {
        knock.cause = otherBody ? kOther : kScenery;
        knocks_.push_back(std::move(knock));
        return;
    }
    // The normal points from the car towards the bus.
    glm::vec3 normal = collision.contacts.empty() ? glm::vec3(0.0f) : collision.contacts[0].normal;
    normal = Flat(normal);
    // A missing or purely vertical normal gives a length of zero; both closing speeds are then
    // zero instead of a division by it.
    const float length = glm::length(normal);
    // The speeds before the knock: the bus's as it entered the step, the
    // car's from the two's relative velocity then (after it both have changed).
    const glm::vec3 busVelocity = Flat(busVelocityBefore_);
    const glm::vec3 carVelocity = Flat(busVelocityBefore_ - collision.relativeVelocity);
    // A bus at 5 m/s meeting a car ahead that drives off at 2 m/s gives closing speeds of 5 and
    // -2, so the bus moved into the car.
    const float carClosing = length > 0.0f ? glm::dot(carVelocity, normal / length) : 0.0f;
    const float busClosing = length > 0.0f ? -glm::dot(busVelocity, normal / length) : 0.0f;
    const bool carStands = glm::length(carVelocity) < kStandingMps;
    if (!carStands && std::max(carClosing, busClosing) < kClosingMarginMps) {
        // Neither closed on the other: they touched sides passing by.
        knock.cause = kBrush;
    } else if (carClosing > busClosing + kClosingMarginMps) {
        knock.cause = kCarIntoBus;
    } else if (busClosing > carClosing + kClosingMarginMps || carStands) {
        knock.cause = carStands ? kBusIntoStandingCar : kBusIntoCar;
    } else {
        // A near tie such as 3.0 against 2.9 goes to the higher ground speed, and an exact tie to
        // the bus.
        knock.cause =
            glm::length(carVelocity) > glm::length(busVelocity) ? kCarIntoBus : kBusIntoCar;
    }
    knocks_.push_back(std::move(knock));
}

std::string CollisionWitness::Summary() const {
    std::map<std::string, int> counts;
    for (const Knock& knock : knocks_)
        ++counts[knock.cause];
    std::string out = std::to_string(knocks_.size());
    if (counts.empty()) return out;
    out += " (";
    bool first = true;
    for (const auto& [cause, count] : counts) {
        out += (first ? "" : ", ") + std::to_string(count) + " " + cause;
        first = false;
    }
    return out + ")";
}
