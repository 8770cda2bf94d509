/*
 * Turns trigger entries and exits into a count of the bus's points in the bay and judges the
 * parking after a pause. The entry that brings the count to the needed number starts the named
 * check, which reads both counts when the pause ends.
 */
#include "busline/LevelFinish.h"

#include <algorithm>

#include "busline/LevelCheckpoint.h"
#include "core/GameController.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Waits.h"

namespace {

constexpr const char* kCheckRoutine = "CheckParking";

}  // namespace

int LevelFinish::GatesInScene() {
    return static_cast<int>(FindObjectsOfType<LevelCheckpoint>(true).size());
}

void LevelFinish::OnEnable() {
    connections_.Connect(GameController::OnResetLevel, this, &LevelFinish::HandleOnResetLevel);
    connections_.Connect(LevelCheckpoint::OnLevelCheckpointTriggerEnter, this,
                         &LevelFinish::HandleOnLevelCheckpointTriggerEnter);
}

void LevelFinish::OnDisable() {
    connections_.DisconnectAll();
}

void LevelFinish::HandleOnResetLevel() {
    inside_.clear();
    vehiclePointsCounter = 0;
    levelCheckpointsCounter = 0;
    // A wait begun before the restart must not complete the new attempt.
    StopRoutine(kCheckRoutine);
}

void LevelFinish::HandleOnLevelCheckpointTriggerEnter(GameObject*) {
    levelCheckpointsCounter += 1;
}

void LevelFinish::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(kCheckTag)) return;
    // A point destroyed inside the bay may never report leaving; dropping it here keeps it out of
    // the count.
    std::erase_if(inside_, [](const ObjectPtr<Collider>& point) { return !point; });
    if (std::any_of(inside_.begin(), inside_.end(),
                    [&other](const auto& point) { return point.Get() == &other; }))
        return;
    inside_.emplace_back(&other);
    vehiclePointsCounter = static_cast<int>(inside_.size());
    if (vehiclePointsCounter == parkingDifficulty) {
        // Coming back to the number restarts the full wait: 6, 5, then 6 again counts from zero.
        StopRoutine(kCheckRoutine);
        StartRoutine(kCheckRoutine, CheckParking());
    }
}

void LevelFinish::OnTriggerExit(Collider& other) {
    if (!other.CompareTag(kCheckTag)) return;
    const auto found = std::find_if(inside_.begin(), inside_.end(),
                                    [&other](const auto& point) { return point.Get() == &other; });
    if (found == inside_.end()) return;
    inside_.erase(found);
    vehiclePointsCounter = static_cast<int>(inside_.size());
}

Routine LevelFinish::CheckParking() {
    co_await WaitForSeconds(kSettleSeconds);
    // Leaving the bay does not stop the routine, so the count is read again here. A failed check
    // is not repeated until an entry next brings the count to the needed number.
    if (vehiclePointsCounter != parkingDifficulty) co_return;
    if (levelCheckpointsCounter != GatesInScene()) co_return;
    OnParkingCompleted.Invoke();
}
