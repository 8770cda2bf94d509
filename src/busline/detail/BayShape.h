#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/ObjectPtr.h"

class BoxCollider;
class GameObject;

namespace BusLineDetail {

/// The shape of a stop bay for one bus model: where the two end pieces of
/// the marking sit along the bay, how long the middle piece is, and the
/// bay's trigger box.
///
/// The bay's frame has x along the road pointing against the traffic (the
/// way a bus entering backwards would face), y up and z across the road;
/// the trigger box is given as (length along the road, height, width).
struct BayShape {
    float topX = 0.0f;
    float bottomX = 0.0f;
    glm::vec3 middleScale{1.0f};
    glm::vec3 triggerSize{1.0f};
};

/// The bay of bus model `modelNumber` (`SingleTruck.num`), or null for a
/// model whose bays keep their authored shape.
const BayShape* BayShapeFor(int modelNumber);

/// Shapes the bay pieces and trigger for the current bus, if a bus is
/// selected and its model has a bay shape. Called by the bay markers when
/// they are enabled.
void ShapeBayForCurrentBus(const ObjectPtr<GameObject>& top, const ObjectPtr<GameObject>& bottom,
                           const ObjectPtr<GameObject>& middle,
                           const ObjectPtr<BoxCollider>& trigger);

}  // namespace BusLineDetail
