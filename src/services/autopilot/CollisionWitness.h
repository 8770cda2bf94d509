#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

struct Collision;

/// Rides on the autopilot's bus and says, for every knock the bus counts,
/// what it hit and who moved into whom: an AI car that drove into the bus,
/// the bus that drove into an AI car (standing or moving), the two brushing
/// in passing, or the bus touching the scenery or something else. The runs print these causes
/// beside the number of collisions, so a collision of the AI's making
/// cannot hide among the autopilot's own.
///
/// Who moved into whom is read from the speeds with which the two closed
/// on each other along the contact's normal as they entered the step of the
/// knock (the bus's own velocity then, the car's from the relative one);
/// the one closing faster (by more than `kClosingMarginMps`) moved into the
/// other; when neither closed on the other as fast, the two brushed sides
/// in passing.
class CollisionWitness : public Component {
public:
    /// One knock: what was hit ("AICar_12") and the cause.
    struct Knock {
        float time = 0.0f;
        std::string other;
        std::string cause;
    };

    /// Causes as the runs print them.
    static constexpr const char* kCarIntoBus = "an AI car moved into the bus";
    static constexpr const char* kBusIntoStandingCar = "the bus moved into a standing AI car";
    static constexpr const char* kBusIntoCar = "the bus moved into a moving AI car";
    static constexpr const char* kBrush = "the bus and an AI car brushed in passing";
    static constexpr const char* kScenery = "the bus touched the scenery";
    static constexpr const char* kOther = "the bus touched something else";

    /// Closing speeds closer than this tell no one moved into the other, m/s.
    static constexpr float kClosingMarginMps = 0.3f;
    /// Slower than this a car stands, m/s.
    static constexpr float kStandingMps = 0.2f;

    const std::vector<Knock>& Knocks() const { return knocks_; }
    /// "2 (1 an AI car moved into the bus, 1 the bus touched the scenery)".
    std::string Summary() const;

    /// Keeps the bus's velocity as it enters the physics step.
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    glm::vec3 busVelocityBefore_{0.0f};
    std::vector<Knock> knocks_;
    /// Colliders already knocked (the bus counts each one once).
    std::vector<ObjectId> seen_;
};
