#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

class VehicleAIControl;

/// Watches a route map's cars (VehicleAIControl) every physics step and
/// counts what should not happen: two cars overlapping (footprints seen
/// from above, each car's own) where the player could see it, within
/// 400 m of the bus, and a driving car standing still for `stuckSeconds`.
/// Overlaps of two cars far from the bus, which no player sees, are counted
/// apart (they keep their distances by their lanes all the same). It also counts the
/// car-steps in each distance tier. Headless route-map runs print its report.
class RouteMapMonitor : public Component {
public:
    struct Report {
        /// Pairs that began to overlap near the bus.
        int collisions = 0;
        /// Pairs that overlapped far from the bus.
        int farOverlaps = 0;
        int stuckCars = 0;
        int steps = 0;
        double physicsCarSteps = 0.0;
        double kinematicCarSteps = 0.0;
        double farCarSteps = 0.0;
        /// Driving cars at the end, and lane changes begun.
        int drivingAtEnd = 0;
        int laneChanges = 0;
    };

    float stuckSeconds = 60.0f;

    void FixedUpdate() override;
    const Report& GetReport() const { return report_; }
    /// One figure per line.
    std::string Summary() const;

private:
    struct CarState {
        glm::vec3 standingAt{0.0f};
        float standingSeconds = 0.0f;
        bool counted = false;
        bool signalling = false;
    };
    Report report_;
    std::map<const VehicleAIControl*, CarState> cars_;
    std::map<std::pair<const VehicleAIControl*, const VehicleAIControl*>, int> touching_;
};
