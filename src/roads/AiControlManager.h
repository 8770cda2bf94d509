#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class VehicleAIControlHigh;

/// The scheduler of the AI cars' decisions.
///
/// How it works: active drivers register here (`LogVehicleAi`) and leave
/// (`LogOutVehicleAi`). Every physics step the time of the step is added to
/// `deltaTime`, then up to `mMaxCallsPerUpdate` drivers, from `index` on,
/// decide: `AiControl()`, `AdjustSteeringValues(deltaTime)` and, in physics
/// mode, `SteerPhysics()`. When `index` reaches the end of the list the
/// cycle ends: `index` and `deltaTime` return to 0. So with N cars each car
/// decides once every ⌈N/5⌉ steps, with the time since the cycle began.
class AiControlManager : public Component {
public:
    /// Active drivers in registration order.
    std::vector<ObjectPtr<VehicleAIControlHigh>> mVehicleAis;
    /// Decisions per physics step.
    int mMaxCallsPerUpdate = 5;
    /// Next driver to decide.
    int index = 0;
    /// Time accumulated in the current cycle, seconds.
    float deltaTime = 0.0f;

    /// The first scheduler of the loaded scenes, or null.
    static AiControlManager* GetInstance();

    /// Registers a driver (once).
    void LogVehicleAi(VehicleAIControlHigh& driver);
    /// Removes a driver; the cycle goes on with the driver after it.
    void LogOutVehicleAi(VehicleAIControlHigh& driver);

    void FixedUpdate() override;
};
