/*
 * Keeps an active icon flat and aligned with the map camera: heading 120 gives yaw 30.
 */
#include "roads/MapIcon.h"

#include "platform/math/Rotations.h"
#include "platform/runtime/GameObject.h"

namespace {

constexpr float kFlatDegrees = 90.0f;
constexpr float kQuarterTurn = 90.0f;

}  // namespace

void MapIcon::Update() {
    if (!isActive) return;
    // Retried each active frame while unset, so a camera appearing later is still found.
    if (!mapCamera) mapCamera = GameObject::Find(kMapCameraName);
    const GameObject* camera = mapCamera.Get();
    if (!camera) return;
    const float heading = camera->transform().EulerAngles().y;
    const float roll = transform().EulerAngles().z;
    transform().SetRotation(Rotations::Euler(kFlatDegrees, heading - kQuarterTurn, roll));
}
