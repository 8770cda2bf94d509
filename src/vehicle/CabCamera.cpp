/*
 * Poses the camera from the first source that exists: the drawn cab's eye, the bus's anchor, or
 * the fixed fallback values. The eye already has a world pose; the other two are local and are
 * carried through the drawn transform. Both paths end in Place, which also writes the lens
 * settings.
 */
#include "vehicle/CabCamera.h"

#include "platform/math/Rotations.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/Vehicle.h"
#include "vehicle/view/BusView.h"

void CabCamera::OnEnable() {
    if (Vehicle* bus = target.Get()) bus->handsVisible = true;
}

void CabCamera::OnDisable() {
    if (Vehicle* bus = target.Get()) bus->handsVisible = false;
}

void CabCamera::LateUpdate() {
    Vehicle* bus = target.Get();
    if (!bus) return;
    // Repeated each frame because OnEnable does nothing while `target` is still empty.
    bus->handsVisible = true;
    const Transform* drawn = &bus->transform();
    if (BusView* view = bus->GetComponent<BusView>()) {
        // Refreshed before the root and eye are read, so both belong to the current pose.
        view->UpdatePose();
        drawn = view->ViewRoot();
        // The drawn cab knows where its driver's eyes are.
        if (const Transform* drawnEye = view->CabEye()) {
            Place(drawnEye->Position(), drawnEye->Rotation());
            return;
        }
    }
    glm::vec3 at = eye;
    glm::quat look = Rotations::Euler(pitchDegrees, 0.0f, 0.0f);
    if (const Transform* anchor = bus->transform().Find("Cameras/Inside")) {
        // This pose is relative to "Cameras" but is used below as a bus-frame pose, so that node
        // must sit unrotated at the bus origin.
        at = anchor->LocalPosition();
        look = anchor->LocalRotation();
    }
    Place(drawn->TransformPoint(at), drawn->Rotation() * look);
}

void CabCamera::Place(const glm::vec3& position, const glm::quat& rotation) {
    transform().SetPositionAndRotation(position, rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = fieldOfView;
        camera->nearClipPlane = nearClipPlane;
    }
}
