#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "roads/OrvRoadManager.h"

class VehicleAIControlHigh;

/// Watches the city's AI traffic every physics step and counts what should
/// never happen: two AI cars overlapping (a collision), a car standing still
/// for more than `stuckSeconds`, and a car crossing the stop line of a
/// signalled approach while it shows red. Headless traffic runs print its
/// report; each counted event is kept with its time, place and cars.
///
/// Cars are the active drivers of the scheduler (AiControlManager), the
/// player's bus (tag "Player") left out. A collision is a pair of cars
/// whose footprints (the boxes of their body colliders, seen from above)
/// overlap by more than `overlapToleranceMetres`; a pair counts once until
/// it has been apart for `apartSeconds`. A car is standing while it stays within 1 m of
/// where it stopped; it counts once per stop.
///
/// Each step costs in proportion to the cars: pairs are looked for among
/// cars in neighbouring cells of a grid, stop lines among those near a car.
class TrafficMonitor : public Component {
public:
    enum class EventKind { Collision, Stuck, RedLight };

    struct Event {
        EventKind kind = EventKind::Collision;
        /// Game time, seconds.
        float time = 0.0f;
        glm::vec3 position{0.0f};
        std::string car;
        std::string otherCar;
        /// What the car's driver was doing ("waiting at a crossing", …).
        std::string state;
    };

    struct Report {
        int collisions = 0;
        int stuckCars = 0;
        int redLightRuns = 0;
        /// Cars seen driving at least once.
        int carsSeen = 0;
        int mostActive = 0;
        double activeCarSteps = 0.0;
        /// Car-steps in physics mode (near the bus).
        double physicsCarSteps = 0.0;
        /// Metres all cars moved, and car-steps standing (below 0.1 m/s).
        double carMetres = 0.0;
        double standingCarSteps = 0.0;
        /// Car-steps held up, by what held them ("following a car", …).
        std::vector<std::pair<std::string, double>> holds;
        int steps = 0;
        std::vector<Event> events;
        double AverageActive() const { return steps > 0 ? activeCarSteps / steps : 0.0; }
        double AveragePhysics() const { return steps > 0 ? physicsCarSteps / steps : 0.0; }
        /// The cars' mean speed, m/s, given the step, and the share of car-steps standing.
        double MeanSpeed(double stepSeconds) const {
            return activeCarSteps > 0.0 ? carMetres / (activeCarSteps * stepSeconds) : 0.0;
        }
        double StandingShare() const {
            return activeCarSteps > 0.0 ? standingCarSteps / activeCarSteps : 0.0;
        }
    };

    float stuckSeconds = 60.0f;
    float overlapToleranceMetres = 0.02f;
    float apartSeconds = 1.0f;

    void FixedUpdate() override;
    const Report& GetReport() const { return report_; }
    /// The report as text, one figure per line and then the events.
    std::string Summary() const;

private:
    struct CarState {
        glm::vec2 halfSize{0.0f};
        glm::vec2 centre{0.0f};
        glm::vec3 lastPosition{0.0f};
        glm::vec3 standingAt{0.0f};
        float standingSeconds = 0.0f;
        bool stuckCounted = false;
        bool known = false;
        /// The step the car was last seen driving in.
        int lastStep = -1;
    };
    struct Footprint {
        glm::vec2 centre{0.0f};
        glm::vec2 axisX{1.0f, 0.0f};
        glm::vec2 axisZ{0.0f, 1.0f};
        glm::vec2 half{0.0f};
    };

    CarState& StateOf(VehicleAIControlHigh& driver);
    void CheckStanding(VehicleAIControlHigh& driver, CarState& state, float step);
    void IndexStopLines(const OrvRoadManager& roads);
    void CheckStopLines(VehicleAIControlHigh& driver, const CarState& state);
    void CheckStopLine(VehicleAIControlHigh& driver, const CarState& state,
                       const OrvRoadManager::NavigationPoint& line);
    void CheckOverlaps(const std::vector<VehicleAIControlHigh*>& cars);
    void CountHold(const char* reason);
    Footprint FootprintOf(VehicleAIControlHigh& driver);
    void Record(EventKind kind, VehicleAIControlHigh& driver, const VehicleAIControlHigh* other);

    Report report_;
    std::unordered_map<std::uint64_t, CarState> cars_;
    /// Pairs that overlapped lately, by their ids, with the step they last did.
    std::vector<std::pair<std::pair<std::uint64_t, std::uint64_t>, int>> touching_;
    /// Cars of this step by grid cell (indices into the step's car list).
    std::map<std::pair<int, int>, std::vector<std::size_t>> cells_;
    /// Signalled stop lines (IN points with lights) by grid cell.
    std::map<std::pair<int, int>, std::vector<int>> stopLines_;
    const OrvRoadManager* linesFor_ = nullptr;
    int linesOfPoints_ = -1;
};
