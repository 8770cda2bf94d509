// Ten simulated minutes of the Kingsway's intercity traffic (the route map's
// cars as the bake stored them) around a stand-in bus touring the road on
// the cars' own lanes at a bus's speed (waiting behind a car close ahead),
// from a few places and seeds: no two route-map cars may overlap, near the
// bus or far from it (far cars take 1-2 s steps, kinematic ones are moved,
// so only their lanes keep them apart), no car may stand for good and most
// must still drive at the end.
#include <cmath>
#include <cstdio>
#include <ostream>

#include <gtest/gtest.h>

#include "core/ProjectSettings.h"
#include "platform/math/Rotations.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "roads/OrvRoadManager.h"
#include "roads/RouteMapMonitor.h"
#include "roads/VehicleAIControl.h"
#include "roads/detail/RoadMath.h"
#include "scenes/CityScene.h"
#include "vehicle/Vehicle.h"

namespace {

constexpr float kStep = 0.02f;
/// The stand-in keeps to a bus's cruising speed, m/s.
constexpr float kBusSpeed = 12.5f;
/// Half the bus (6 m), a car's half (2.5 m) and a gap, metres.
constexpr float kBusKeepsBackMetres = 12.0f;
constexpr float kLaneHalfMetres = 2.0f;

/// Moves the bus along the route map's own succession of points.
class Tour {
public:
    explicit Tour(const OrvRoadManager& roads, const glm::vec3& start) : roads_(roads) {
        for (int p = 0; p < roads.PointCount(); ++p) {
            const auto& point = roads.Point(p);
            if (point.navigationType != OrvRoadManager::NodeType::OUT || point.routeCount == 0)
                continue;
            if (point_ < 0 || glm::length(point.position - start) <
                                  glm::length(roads.Point(point_).position - start))
                point_ = p;
        }
        Next();
    }
    /// The pose `metres` further on.
    void Advance(float metres, glm::vec3& position, glm::vec3& forward) {
        while (metres > 0.0f && !samples_.empty()) {
            const glm::vec3 to = samples_[index_];
            const float gap = glm::length(to - at_);
            if (gap > metres) {
                at_ += (to - at_) * (metres / gap);
                break;
            }
            metres -= gap;
            at_ = to;
            if (++index_ >= samples_.size()) Next();
        }
        position = at_;
        const glm::vec3 ahead = samples_.empty() ? at_ : samples_[index_] - at_;
        if (glm::length(ahead) > 0.01f) forward = glm::normalize(ahead);
    }

private:
    void Next() {
        if (point_ < 0 || roads_.Point(point_).routeCount == 0) return;
        const auto& route = roads_.Next(point_).front();
        const auto samples = roads_.Samples(route);
        if (samples_.empty()) at_ = roads_.Point(point_).position;
        samples_.assign(samples.begin(), samples.end());
        index_ = 0;
        const int next = route.toPoint;
        point_ = next >= 0 && roads_.Point(next).routeCount > 0 ? next : -1;
        if (point_ >= 0 && roads_.Point(point_).navigationType == OrvRoadManager::NodeType::IN) {
            const int out = roads_.GetNextHighwayPoint(point_);
            // Through the node on the first way on.
            const auto& through = roads_.Next(point_).front();
            (void)out;
            const auto more = roads_.Samples(through);
            samples_.insert(samples_.end(), more.begin(), more.end());
            point_ = through.toPoint;
        }
    }

    const OrvRoadManager& roads_;
    int point_ = -1;
    std::vector<glm::vec3> samples_;
    std::size_t index_ = 0;
    glm::vec3 at_{0.0f};
};

/// Whether a route-map car stands in the stand-in bus's way, close ahead in
/// its lane: the bus waits behind it, as a driver would, rather than push
/// it on into the car ahead of it.
bool CarAhead(const Transform& bus, const std::vector<VehicleAIControl*>& cars) {
    for (const VehicleAIControl* car : cars) {
        if (!car->isActive) continue;
        const glm::vec3 local = bus.InverseTransformPoint(car->transform().Position());
        if (local.z > 0.0f && local.z < kBusKeepsBackMetres && std::abs(local.x) < kLaneHalfMetres)
            return true;
    }
    return false;
}

}  // namespace

struct KingswayRun {
    std::uint64_t seed;
    /// Where the bus starts its tour (the nearest lane's start).
    glm::vec3 busStart;
    const char* name;
};

void PrintTo(const KingswayRun& run, std::ostream* out) {
    *out << run.name << ", seed " << run.seed;
}

class RouteMapTrafficScenario : public ::testing::TestWithParam<KingswayRun> {};

TEST_P(RouteMapTrafficScenario, TenMinutesOfTheKingswayWithoutCollisionsOrStuckCars) {
    const KingswayRun& run = GetParam();
    Engine engine(EngineOptions{run.seed});
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    ProjectSettings::Apply();
    Scene& scene = SceneManager::CreateScene("Kingsway");
    CityScene::Options options;
    options.city = "cities/highway";
    options.views = false;
    CityScene::Parts parts;
    std::string error;
    ASSERT_TRUE(CityScene::Build(scene, options, parts, error)) << error;
    ASSERT_GT(parts.trafficCars, 50);
    RouteMapMonitor* monitor =
        GameObject::Create("RouteMapMonitor")->AddComponent<RouteMapMonitor>();
    Transform& bus = parts.bus->transform();
    if (auto* body = parts.bus->GetComponent<Rigidbody>()) body->SetKinematic(true);
    Tour tour(*parts.roads, run.busStart);
    // The baked cars, the same all along (a car at a road's end waits in the pool).
    const std::vector<VehicleAIControl*> cars = FindObjectsOfType<VehicleAIControl>(true);
    glm::vec3 forward(1, 0, 0), position(0.0f);
    for (int i = 0; i < static_cast<int>(600.0f / kStep); ++i) {
        if (!CarAhead(bus, cars)) tour.Advance(kBusSpeed * kStep, position, forward);
        bus.SetPositionAndRotation(position, Rotations::LookRotation(forward));
        engine.RunFrames(1, kStep);
    }
    const RouteMapMonitor::Report& report = monitor->GetReport();
    std::printf("Kingsway, seed %llu, 10 minutes, %d route-map cars, bus at (%.0f, %.0f):\n%s",
                static_cast<unsigned long long>(run.seed), parts.trafficCars, position.x,
                position.z, monitor->Summary().c_str());
    EXPECT_EQ(report.collisions, 0);
    EXPECT_EQ(report.farOverlaps, 0);
    EXPECT_EQ(report.stuckCars, 0);
    EXPECT_GT(report.drivingAtEnd, parts.trafficCars / 2);
    EXPECT_GT(report.physicsCarSteps, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RouteMapTrafficScenario,
                         ::testing::Values(KingswayRun{1, {-200, 0, 0}, "westby"},
                                           KingswayRun{2, {5600, 0, 100}, "services"},
                                           KingswayRun{3, {10700, 0, 0}, "eastby"},
                                           KingswayRun{7, {7000, 0, 0}, "bramley"},
                                           KingswayRun{11, {6000, 0, 0}, "past_the_services"}),
                         [](const ::testing::TestParamInfo<KingswayRun>& info) {
                             return std::string(info.param.name);
                         });
