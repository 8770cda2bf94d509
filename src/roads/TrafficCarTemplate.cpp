/*
 * Turns the JSON of a car template into a checked TrafficCarTemplate. Load fetches the document
 * and passes it to FromJson, which reads the top-level fields and lets ReadDriver fill the nested
 * driver object. Both report into one error string, so a fault at either level rejects the whole
 * template. Layer names are resolved to a mask during the read, which is why the project's layers
 * are set up first.
 */
#include "roads/TrafficCarTemplate.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Resources.h"
#include "roads/detail/TrafficHooks.h"
#include "roads/detail/TrafficJson.h"

namespace {

// Upper bound for the authored `raycastCount`; the lower bound is 1.
constexpr int kMaxRays = 32;
constexpr float kMaxTopSpeed = 100.0f;

// A ray has no usable default, so both vectors must be authored.
void ReadRay(JsonFields& f, VehicleAIControlHigh::RaycastPoint& ray) {
    f.Vec3("position", ray.position, JsonNeed::Required);
    f.Vec3("direction", ray.direction, JsonNeed::Required);
    f.Finish();
}

void ReadDriver(const nlohmann::json& object, const std::string& where,
                TrafficCarTemplate::Driver& d, std::string& error) {
    JsonFields f(object, where, error);
    f.Vec3("raycastArcCenter", d.raycastArcCenter);
    f.FloatAtLeast("raycastArcRadius", d.raycastArcRadius, 0.0f, false);
    f.FloatAtLeast("minRaycastAngle", d.minRaycastAngle, 0.0f, false);
    f.FloatAtLeast("maxRaycastAngle", d.maxRaycastAngle, 0.0f, false);
    f.Float("maxRaycastOffset", d.maxRaycastOffset);
    f.Int("raycastCount", d.raycastCount, 1, kMaxRays);
    // Each entry becomes a fresh ray appended in file order.
    TrafficDetail::ObjectList(f, "laneChangeRaycastPoints", [&](JsonFields& entry) {
        VehicleAIControlHigh::RaycastPoint ray;
        ReadRay(entry, ray);
        d.laneChangeRaycastPoints.push_back(ray);
    });
    f.FloatAtLeast("breakDistance", d.breakDistance, 0.0f, false);
    f.FloatAtLeast("slowDownDistance", d.slowDownDistance, 0.0f, false);
    f.FloatAtLeast("physicsActivationDistance", d.physicsActivationDistance, 0.0f, false);
    f.Float("yPosition", d.yPosition);
    f.FloatAtLeast("checkpointMaxDistance", d.checkpointMaxDistance, 0.0f, true);
    f.FloatAtLeast("mMinTurnRadius", d.mMinTurnRadius, 0.0f, true);
    f.FloatAtLeast("mMaxTurnRadius", d.mMaxTurnRadius, 0.0f, true);
    LayerMask mask = LayerMask::Nothing();
    // Records whether the key was present, which the mask alone cannot tell: an authored empty
    // list and an absent key both leave it at Nothing. With `hasMask` set, the authored list is
    // kept and FromJson does not put its default in place.
    const bool hadMask = object.is_object() && object.contains("collisionDetectionMask");
    TrafficDetail::Layers(f, "collisionDetectionMask", mask);
    if (hadMask) {
        d.collisionDetectionMask = mask;
        d.hasMask = true;
    }
    f.Finish();
}

}  // namespace

std::optional<TrafficCarTemplate> TrafficCarTemplate::FromJson(const nlohmann::json& json,
                                                               const std::string& where,
                                                               std::string& error) {
    TrafficCarTemplate t;
    // Collects the first fault locally, so the caller's `error` is written only on failure.
    std::string problem;
    TrafficDetail::EnsureProjectLayers();
    JsonFields f(json, where, problem);
    f.String("name", t.name, JsonNeed::NonEmpty);
    f.String("tuning", t.tuning, JsonNeed::NonEmpty);
    f.FloatAtLeast("topSpeed", t.topSpeed, 0.0f, true);
    // FloatAtLeast checks just the lower bound, so the upper one is tested here: 100 passes, 100.5
    // fails. The Ok test keeps an earlier fault from being replaced by this one.
    if (f.Ok() && t.topSpeed > kMaxTopSpeed) f.Fail("topSpeed", "is above 100 m/s");
    TrafficDetail::Vec3List(f, "colours", t.colours);
    TrafficDetail::Vec3List(f, "headLamps", t.headLamps);
    TrafficDetail::Vec3List(f, "tailLamps", t.tailLamps);
    if (const nlohmann::json* driver = f.Object("driver"))
        ReadDriver(*driver, where + ": driver", t.driver, problem);
    f.Finish();
    if (!problem.empty()) {
        error = problem;
        return std::nullopt;
    }
    // The default needs a layer lookup, so it is filled in here and not in the struct's
    // initialiser.
    if (!t.driver.hasMask)
        t.driver.collisionDetectionMask = LayerMask{Layers::GetMask({"NPC", "Player"})};
    return t;
}

std::optional<TrafficCarTemplate> TrafficCarTemplate::Load(std::string_view contentPath,
                                                           std::string& error) {
    // A null result is reported with the content path, since no field can be named yet.
    const nlohmann::json* json = Resources::LoadJson(contentPath);
    if (!json) {
        error = std::string(contentPath) + ": the car template cannot be read";
        return std::nullopt;
    }
    return FromJson(*json, std::string(contentPath), error);
}
