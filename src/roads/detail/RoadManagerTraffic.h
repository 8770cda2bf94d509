#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Routine.h"

class GameObject;
class OrvRoadManager;
class Transform;

/// The road manager's traffic operations (GenerateCarsOnRoad, SpawnCar,
/// ResetCars), kept apart from the road network code.
namespace TrafficDetail {

void GenerateCarsOnRoad(OrvRoadManager& roads);
GameObject* SpawnCar(OrvRoadManager& roads, const glm::vec3& position, const glm::vec3& forward);
/// Waits a frame, then resets every driver under the manager in order,
/// waiting a frame after each whose index is a multiple of 5.
Routine ResetCarsCoroutine(OrvRoadManager& roads);

/// The manager's child "Cars", made when missing.
Transform& CarsParent(OrvRoadManager& roads);

}  // namespace TrafficDetail
