/*
 * Records its pose on waking and registers with the level's obstacle list, then leaves that list
 * when destroyed.
 */
#include "core/Obstacle.h"

#include "core/Levels.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"

void Obstacle::Awake() {
    startPosition = transform().Position();
    startRotation = transform().Rotation();
    Levels::addObstalce(this);
}

void Obstacle::OnDestroy() {
    Levels::removeObstacle(this);
}

void Obstacle::Restart() {
    gameObject()->tag = kTag;
    transform().SetPositionAndRotation(startPosition, startRotation);
    Rigidbody* body = GetComponent<Rigidbody>();
    // Only a body driven by physics carries speed that would push the obstacle away from its
    // restored pose.
    if (!body || body->IsKinematic()) return;
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
}
