/*
 * Spreads the AI drivers' decisions over physics steps by walking a cursor through the
 * registration list, then moves the drivers in a second pass. The cursor `index` is shared by the
 * decision loop and by log-out, which can happen in the middle of a decision, so a removal has to
 * keep it on the same next driver. The lane records are held here too and prepared when asked for.
 */
#include "roads/AiControlManager.h"

#include <algorithm>

#include "platform/runtime/Time.h"
#include "roads/OrvRoadManager.h"
#include "roads/VehicleAIControlHigh.h"
#include "roads/detail/SceneInstance.h"
#include "roads/detail/TrafficLanes.h"

namespace {
TrafficDetail::SceneInstance<AiControlManager> instance;
}

AiControlManager::AiControlManager() : lanes_(std::make_unique<TrafficDetail::TrafficLanes>()) {}

AiControlManager::~AiControlManager() = default;

AiControlManager* AiControlManager::GetInstance() {
    return instance.Get();
}

TrafficDetail::TrafficLanes& AiControlManager::Lanes(const OrvRoadManager& roads) {
    lanes_->Prepare(roads);
    return *lanes_;
}

bool AiControlManager::HasLanes() const {
    return !lanes_->Geometry().Empty();
}

const TrafficDetail::LaneGeometry& AiControlManager::LanesGeometry() const {
    return lanes_->Geometry();
}

void AiControlManager::LogVehicleAi(VehicleAIControlHigh& driver) {
    if (std::find(mVehicleAis.begin(), mVehicleAis.end(), &driver) == mVehicleAis.end())
        mVehicleAis.emplace_back(&driver);
}

void AiControlManager::LogOutVehicleAi(VehicleAIControlHigh& driver) {
    const auto found = std::find(mVehicleAis.begin(), mVehicleAis.end(), &driver);
    if (found == mVehicleAis.end()) return;
    // A removal before the cursor shifts the rest down: with `index` 4 and driver 1 leaving, the
    // next driver now sits at 3. Removing the driver at the cursor needs no change, as its
    // successor slides into place.
    if (found - mVehicleAis.begin() < index) --index;
    mVehicleAis.erase(found);
}

int AiControlManager::CallsPerStep(int drivers, float stepSeconds) const {
    if (maxDecisionSeconds <= 0.0f || stepSeconds <= 0.0f) return drivers;
    // Steps a cycle may last so that each car decides in time.
    const int steps = std::max(1, static_cast<int>(maxDecisionSeconds / stepSeconds + 1e-3f));
    // Rounds the division up. With 0.1 s and steps of 0.02 s a cycle has 5 steps, so 1000 drivers
    // give 1004 / 5 = 200 a step, while 12 give 3 and the minimum of 5 applies. The 1e-3 above
    // keeps a quotient just under 5 from being cut to 4.
    return std::max(mMaxCallsPerUpdate, (drivers + steps - 1) / steps);
}

void AiControlManager::FixedUpdate() {
    deltaTime += Time::FixedDeltaTime();
    // Drivers that are gone are dropped without counting as a decision.
    for (int i = static_cast<int>(mVehicleAis.size()) - 1; i >= 0; --i) {
        if (mVehicleAis[static_cast<std::size_t>(i)]) continue;
        mVehicleAis.erase(mVehicleAis.begin() + i);
        if (i < index) --index;
    }
    index = std::clamp(index, 0, static_cast<int>(mVehicleAis.size()));
    const int callsPerStep =
        CallsPerStep(static_cast<int>(mVehicleAis.size()), Time::FixedDeltaTime());
    for (int calls = 0; calls < callsPerStep && index < static_cast<int>(mVehicleAis.size());
         ++calls) {
        VehicleAIControlHigh* driver = mVehicleAis[static_cast<std::size_t>(index)].Get();
        driver->AiControl();
        // A driver whose road ended has logged out; the next one took its place.
        const bool stillHere = index < static_cast<int>(mVehicleAis.size()) &&
                               mVehicleAis[static_cast<std::size_t>(index)] == driver;
        if (!stillHere) continue;
        driver->AdjustSteeringValues(deltaTime);
        ++index;
    }
    if (index >= static_cast<int>(mVehicleAis.size())) {
        index = 0;
        deltaTime = 0.0f;
    }
    // Every car eases its speed and, away from the bus, moves along its lane.
    OrvRoadManager* roads = OrvRoadManager::GetInstance();
    if (!roads) return;
    // A copy is walked because a car leaving the list during this pass would shift `mVehicleAis`
    // under the loop.
    moving_.assign(mVehicleAis.begin(), mVehicleAis.end());
    for (const ObjectPtr<VehicleAIControlHigh>& entry : moving_) {
        if (VehicleAIControlHigh* driver = entry.Get()) driver->SteerTransforms(*roads);
    }
}
