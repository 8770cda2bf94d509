/*
 * Gates share no counter: each keeps its own, and the static event keeps them in step. The gate
 * driven through raises it, and the connected gates, that one included, add one and decide afresh
 * whether to show.
 */
#include "busline/LevelCheckpoint.h"

#include "busline/TruckCheckpoint.h"
#include "core/GameController.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"

bool LevelCheckpoint::PassesTheRightWay(const Transform& sensor, const Transform& gate) {
    const glm::vec3 along = gate.Forward();
    const bool facingAlong = glm::dot(sensor.Forward(), along) > 0.0f;
    // A gate at z 10 facing +z and a sensor at z 8 give -2: still behind.
    const bool fromBehind = glm::dot(sensor.Position() - gate.Position(), along) < 0.0f;
    return facingAlong && fromBehind;
}

void LevelCheckpoint::Start() {
    HandleOnResetLevel();
}

void LevelCheckpoint::OnEnable() {
    connections_.Connect(GameController::OnResetLevel, this, &LevelCheckpoint::HandleOnResetLevel);
    connections_.Connect(OnLevelCheckpointTriggerEnter, this,
                         &LevelCheckpoint::HandleOnLevelCheckpointTriggerEnter);
}

void LevelCheckpoint::OnDisable() {
    connections_.DisconnectAll();
}

void LevelCheckpoint::HandleOnResetLevel() {
    checkPointCounter = 0;
    Show(checkpointPostion <= visibleCheckpoints);
}

void LevelCheckpoint::OnTriggerEnter(Collider& other) {
    if (!shown_) return;
    const GameObject* sensor = other.gameObject();
    if (!sensor || !sensor->GetComponent<TruckCheckpoint>()) return;
    // The event moves the count on, so a second sensor of the same bus raises nothing.
    if (checkPointCounter + 1 != checkpointPostion) return;
    if (!PassesTheRightWay(sensor->transform(), transform())) return;
    OnLevelCheckpointTriggerEnter.Invoke(gameObject());
}

void LevelCheckpoint::HandleOnLevelCheckpointTriggerEnter(GameObject*) {
    checkPointCounter += 1;
    const bool passed = checkPointCounter >= checkpointPostion;
    // With 3 visible and 1 passed, gate 4 shows and gate 5 stays hidden, as 3 + 1 < 5.
    const bool tooFarAhead = visibleCheckpoints + checkPointCounter < checkpointPostion;
    Show(!passed && !tooFarAhead);
}

// The gate's own object stays active, so a hidden gate still hears the event and counts.
void LevelCheckpoint::Show(bool shown) {
    shown_ = shown;
    if (Collider* trigger = GetComponent<Collider>()) trigger->SetEnabled(shown);
    if (Transform* posts = transform().Find(kPostsName)) posts->gameObject()->SetActive(shown);
}
