/*
 * Spreads driving decisions over physics steps by moving a cursor, `index`, through the driver
 * list. Logging out and pruning both shift the cursor so that it stays on the same next driver,
 * even when a driver leaves during its own turn.
 */
#include "roads/AiControlManager.h"

#include <algorithm>

#include "platform/runtime/Time.h"
#include "roads/VehicleAIControlHigh.h"
#include "roads/detail/SceneInstance.h"

namespace {
TrafficDetail::SceneInstance<AiControlManager> instance;
}

AiControlManager* AiControlManager::GetInstance() {
    return instance.Get();
}

void AiControlManager::LogVehicleAi(VehicleAIControlHigh& driver) {
    if (std::find(mVehicleAis.begin(), mVehicleAis.end(), &driver) == mVehicleAis.end())
        mVehicleAis.emplace_back(&driver);
}

void AiControlManager::LogOutVehicleAi(VehicleAIControlHigh& driver) {
    const auto found = std::find(mVehicleAis.begin(), mVehicleAis.end(), &driver);
    if (found == mVehicleAis.end()) return;
    // With `index` 3, removing slot 1 moves the next driver to slot 2, so the cursor follows;
    // removing slot 3 itself leaves its successor there.
    if (found - mVehicleAis.begin() < index) --index;
    mVehicleAis.erase(found);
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
    for (int calls = 0; calls < mMaxCallsPerUpdate && index < static_cast<int>(mVehicleAis.size());
         ++calls) {
        VehicleAIControlHigh* driver = mVehicleAis[static_cast<std::size_t>(index)].Get();
        driver->AiControl();
        // A driver whose road ended has logged out; the next one took its place.
        const bool stillHere = index < static_cast<int>(mVehicleAis.size()) &&
                               mVehicleAis[static_cast<std::size_t>(index)] == driver;
        // The turn still counts towards the step's limit, but the cursor stays put so the
        // successor is not skipped.
        if (!stillHere) continue;
        driver->AdjustSteeringValues(deltaTime);
        if (driver->inPlayerRange) driver->SteerPhysics();
        ++index;
    }
    // With 12 drivers and 5 calls, steps handle 5, 5 and 2; the last two see three steps' time.
    if (index >= static_cast<int>(mVehicleAis.size())) {
        index = 0;
        deltaTime = 0.0f;
    }
}
