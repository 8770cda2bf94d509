#pragma once
#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "roads/detail/TrafficLanesFwd.h"

class OrvRoadManager;
class VehicleAIControlHigh;
namespace TrafficDetail {
class LaneGeometry;
}  // namespace TrafficDetail

/// The scheduler of the AI cars' decisions.
///
/// How it works: active drivers register here (`LogVehicleAi`) and leave
/// (`LogOutVehicleAi`). Every physics step the time of the step is added to
/// `deltaTime`, then a share of the drivers, from `index` on, decide:
/// `AiControl()` and `AdjustSteeringValues(deltaTime)`. When `index` reaches the end of the list
/// the cycle ends: `index` and `deltaTime` return to 0.
///
/// The share is `mMaxCallsPerUpdate` (5) drivers a step, or as many more as
/// it takes for every car to decide at least every `maxDecisionSeconds`
/// (0.1 s: five steps): up to 25 cars each decides once every ⌈N/5⌉ steps;
/// with more, ⌈N/5⌉ decide each step. A fixed five a step would leave a car
/// of a thousand deciding every 4 s, driving blind to its last aim point
/// and waiting there, so a big city would stand still.
///
/// After the decisions, every registered driver's `SteerTransforms` runs:
/// speed easing and, away from the bus, the car's own motion along its
/// lane; near it, `SteerPhysics` on the car's wheels.
class AiControlManager : public Component {
public:
    /// Active drivers in registration order.
    std::vector<ObjectPtr<VehicleAIControlHigh>> mVehicleAis;
    /// Decisions per physics step, at least.
    int mMaxCallsPerUpdate = 5;
    /// Every car decides at least this often, seconds of game time.
    float maxDecisionSeconds = 0.1f;
    /// Next driver to decide.
    int index = 0;
    /// Time accumulated in the current cycle, seconds.
    float deltaTime = 0.0f;

    AiControlManager();
    ~AiControlManager() override;

    /// The first scheduler of the loaded scenes, or null.
    static AiControlManager* GetInstance();

    /// Which car is on which route of `roads` (made ready for it on use).
    TrafficDetail::TrafficLanes& Lanes(const OrvRoadManager& roads);
    /// Whether lanes were made, and their geometry (only when they were).
    bool HasLanes() const;
    const TrafficDetail::LaneGeometry& LanesGeometry() const;

    /// Registers a driver (once).
    void LogVehicleAi(VehicleAIControlHigh& driver);
    /// Removes a driver; the cycle goes on with the driver after it.
    void LogOutVehicleAi(VehicleAIControlHigh& driver);

    /// How many drivers decide in a physics step of `stepSeconds` with
    /// `drivers` registered.
    int CallsPerStep(int drivers, float stepSeconds) const;

    void FixedUpdate() override;

private:
    std::unique_ptr<TrafficDetail::TrafficLanes> lanes_;
    /// The drivers moved this step (a car whose road ends leaves the list).
    std::vector<ObjectPtr<VehicleAIControlHigh>> moving_;
};
