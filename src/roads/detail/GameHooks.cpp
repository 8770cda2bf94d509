/*
 * Searches for the bus and the main camera anew on each call; nothing is cached, and either search
 * can come back null.
 */
#include "roads/detail/GameHooks.h"

#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/Vehicle.h"

namespace RoadDetail {

Vehicle* CurrentVehicle() {
    return FindObjectOfType<Vehicle>();
}

Transform& VehicleTransform(Vehicle& vehicle) {
    return vehicle.transform();
}

Transform* MainCameraTransform() {
    GameObject* camera = GameObject::FindWithTag("MainCamera");
    return camera ? &camera->transform() : nullptr;
}

}  // namespace RoadDetail
