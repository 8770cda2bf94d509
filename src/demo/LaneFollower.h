#pragma once
#include <vector>

#include "platform/render/Polyline.h"
#include "platform/runtime/Component.h"

class Transform;

/// Moves its object along a lane at a steady speed, facing the way it goes,
/// and turns the wheels it is given: the sample traffic of the demo and the
/// benchmarks (the game's vehicles drive by physics). At the lane's end it
/// starts again near its beginning.
class LaneFollower : public Component {
public:
    Polyline lane;
    float speedMps = 8.0f;
    /// Metres along the lane.
    float distance = 0.0f;
    float wheelRadiusMetres = 0.5f;
    /// Turned about their x axis as the object rolls.
    std::vector<Transform*> wheels;

    void Update() override;
    /// Puts the object at `distance` now.
    void Place();

private:
    float wheelDegrees_ = 0.0f;
};
