/*
 * Places the camera from the drawn bus each LateUpdate, carrying over just a smoothed yaw and the
 * obstruction's distance. The wanted place is built from that yaw, shortened by the obstruction
 * check, and the camera is then aimed. Snap runs the same path with both memories cleared.
 */
#include "vehicle/ChaseCamera.h"

#include <cmath>

#include "platform/math/Rotations.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "vehicle/Vehicle.h"
#include "vehicle/view/BusView.h"

namespace {

/// The bus as drawn this frame.
const Transform& Drawn(Vehicle& bus) {
    if (BusView* view = bus.GetComponent<BusView>()) {
        view->UpdatePose();
        return *view->ViewRoot();
    }
    return bus.transform();
}

float Wrapped(float degrees) {
    // The result lies within -180 and 180, so going from 350 to 10 degrees turns by +20 and not by
    // -340.
    return std::remainder(degrees, 360.0f);
}

}  // namespace

void ChaseCamera::OnEnable() {
    snapped_ = false;
}

void ChaseCamera::Snap() {
    snapped_ = false;
    // The kept distance must go too, or the camera would ease out from its old place after the
    // jump.
    obstruction.Reset();
    Follow(1.0f, 0.0f);
}

void ChaseCamera::LateUpdate() {
    // The exponential makes the lag independent of frame rate: at rate 3, a step of 0.1 s closes
    // about 26% of the gap.
    Follow(1.0f - std::exp(-headingRate * Time::DeltaTime()), Time::DeltaTime());
}

bool ChaseCamera::Follow(float blend, float dtSeconds) {
    Vehicle* bus = target.Get();
    if (!bus) return false;
    const Transform& drawn = Drawn(*bus);
    // The anchor is read every frame and overwrites `offset`, so setting that field by hand has no
    // lasting effect on a bus with the anchor.
    if (const Transform* anchor = bus->transform().Find("Cameras/Follow"))
        offset = anchor->LocalPosition();
    const float heading = drawn.EulerAngles().y;
    if (!snapped_) {
        yawDegrees_ = heading;
        snapped_ = true;
    } else {
        yawDegrees_ += Wrapped(heading - yawDegrees_) * blend;
    }
    // Level with the ground whatever the body does (kneeling, bumps).
    const glm::quat level = Rotations::Euler(0.0f, yawDegrees_, 0.0f);
    const glm::vec3 sight = drawn.Position() + glm::vec3(0.0f, sightHeightMetres, 0.0f);
    transform().SetPosition(
        obstruction.Resolve(sight, drawn.Position() + level * offset, dtSeconds));
    // Aiming comes after the move because the rotation depends on where the obstruction check left
    // the camera.
    transform().LookAt(drawn.Position() + level * lookAt);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = fieldOfView;
        camera->nearClipPlane = nearClipPlane;
    }
    return true;
}
