// A bus that takes a wrong turn on purpose on Maplewood's line 1 (at the
// first junction the route line turns through on the way to a stop): the map plans the route line
// again, once, from where the bus has got to, and the autopilot, driving by nothing but the map's
// route line, still brings the bus into the stop's bay.
#include <algorithm>
#include <limits>

#include <gtest/gtest.h>

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "busline/MapCameraControl.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "roads/OrvRoadManager.h"
#include "scenarios/DriveSceneTest.h"
#include "services/autopilot/Autopilot.h"
#include "services/autopilot/BusDriver.h"
#include "services/autopilot/DriveScene.h"
#include "services/autopilot/PlayerControls.h"

namespace {

constexpr float kFrameSeconds = 0.02f;
/// Game seconds the run may take to be under way, to go wrong, and then to
/// reach the stop.
constexpr float kUnderWaySeconds = 60.0f;
constexpr float kDetourSeconds = 90.0f;
constexpr float kToTheStopSeconds = 400.0f;
/// A junction this near the route line is one the line runs into, metres.
constexpr float kOnTheLineMetres = 3.0f;
/// Driven this far from the garage the bus is under way, metres.
constexpr float kUnderWayMetres = 30.0f;

float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

/// Mean distance of a route's samples from the line, metres.
float FromLine(const OrvRoadManager& roads, int route, const std::vector<glm::vec3>& line) {
    float sum = 0.0f;
    int count = 0;
    for (const glm::vec3& sample : roads.Samples(roads.Route(route))) {
        float nearest = std::numeric_limits<float>::max();
        for (const glm::vec3& p : line)
            nearest = std::min(nearest, Flat(sample, p));
        sum += nearest;
        ++count;
    }
    return count ? sum / static_cast<float>(count) : 0.0f;
}

/// Distance of `p` from the polyline and the segment it is nearest.
std::pair<float, std::size_t> FromPolyline(const glm::vec3& p, const std::vector<glm::vec3>& line) {
    std::pair<float, std::size_t> best{std::numeric_limits<float>::max(), 0};
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const glm::vec2 a(line[i].x, line[i].z), ab = glm::vec2(line[i + 1].x, line[i + 1].z) - a;
        const float lengthSq = glm::dot(ab, ab);
        const glm::vec2 q(p.x, p.z);
        const float t =
            lengthSq > 0.0f ? std::clamp(glm::dot(q - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
        const float d = glm::length(q - (a + ab * t));
        if (d < best.first) best = {d, i};
    }
    return best;
}

/// A place the wrong way from the first junction the line runs into before
/// it passes `bay`: along the street beyond the turn the line does not take
/// there. None (a zero centre) when the line has no such junction.
RoutePlanner::Bay WrongWay(const OrvRoadManager& roads, const std::vector<glm::vec3>& line,
                           const glm::vec3& bay) {
    const std::size_t byTheBay = FromPolyline(bay, line).second;
    int junction = -1;
    std::size_t first = byTheBay;
    for (int p = 0; p < roads.PointCount(); ++p) {
        const OrvRoadManager::NavigationPoint& point = roads.Point(p);
        if (point.navigationType != OrvRoadManager::NodeType::IN || point.routeCount < 2) continue;
        const auto [d, segment] = FromPolyline(point.position, line);
        if (d < kOnTheLineMetres && segment < first) first = segment, junction = p;
    }
    if (junction < 0) return {};
    const OrvRoadManager::NavigationPoint& point = roads.Point(junction);
    int wrong = -1;
    float farthest = 0.0f;
    for (int k = 0; k < point.routeCount; ++k) {
        const float d = FromLine(roads, point.firstRoute + k, line);
        if (d > farthest) farthest = d, wrong = point.firstRoute + k;
    }
    const int beyond = roads.Route(wrong).toPoint;
    if (beyond < 0 || roads.Point(beyond).routeCount == 0) return {};
    const auto street = roads.Samples(roads.Route(roads.Point(beyond).firstRoute));
    if (street.size() < 3) return {};
    const glm::vec3 at = street[street.size() * 2 / 3];
    const glm::vec3 on = street[street.size() * 2 / 3 + 1];
    return {{at.x, at.z}, glm::normalize(glm::vec2(on.x - at.x, on.z - at.z))};
}

glm::vec3 BayCentre(const BusStop& stop) {
    const GameObject* bay = stop.collider.Get();
    const Transform* trigger = bay ? bay->transform().Find("Trigger") : nullptr;
    return trigger ? trigger->Position() : stop.transform().Position();
}

class WrongTurnScenario : public DriveSceneTest {
protected:
    void Step(const InputFrame& inputs) {
        inputs.Apply(previous_);
        previous_ = inputs;
        engine_.Frame(kFrameSeconds);
    }

    Engine engine_{EngineOptions{1}};
    InputFrame previous_;
};

TEST_F(WrongTurnScenario, TheRouteLineIsPlannedAgainAndTheAutopilotStillReachesTheStop) {
    DriveScene::Options options;
    options.city = "maplewood";
    options.line = "1";
    options.scratchFolder = root_.string();
    options.map = true;
    std::string error;
    std::unique_ptr<DriveScene> scene = DriveScene::Build(options, error);
    ASSERT_TRUE(scene) << error;
    MapCameraControl& map = *scene->map;
    const BusLine& line = *scene->line;
    const BusStop* target = nullptr;
    bool reached = false;
    EventConnections listen;
    listen.Listen(GameEvents::OnVehicleEnterBusStop, [&](Vehicle*) {
        const GameController* game = GameController::GetInstance();
        reached = reached || (target && game && game->currentBusStop.Get() == target);
    });
    Autopilot pilot(*scene);
    pilot.FollowRouteLine();

    // Under way by the route line to a stop with a junction to go wrong at
    // on the way.
    RoutePlanner::Bay wrong;
    glm::vec3 legStart = scene->bus->transform().Position();
    int leg = -1;
    // Not the last leg: back at the terminal the line would end.
    const int lastLeg = static_cast<int>(line.busStops.size()) - 1;
    while (Time::GameTime() < kUnderWaySeconds * static_cast<float>(line.busStops.size())) {
        if (line.currentBusStop != leg) {
            leg = line.currentBusStop;
            legStart = scene->bus->transform().Position();
        }
        const BusStop* next = line.busStops[static_cast<std::size_t>(leg)].Get();
        if (leg < lastLeg && pilot.phase() == Autopilot::Phase::Drive && map.LineReady() &&
            Flat(scene->bus->transform().Position(), legStart) > kUnderWayMetres) {
            wrong = WrongWay(*scene->roads, map.mPoints, BayCentre(*next));
            if (wrong.center != glm::vec2(0.0f)) break;
        }
        Step(pilot.NextFrame());
        ASSERT_FALSE(pilot.Done()) << pilot.Report().failure;
    }
    ASSERT_NE(wrong.center, glm::vec2(0.0f)) << "a junction with a wrong way to take";
    target = line.busStops[static_cast<std::size_t>(leg)].Get();
    const glm::vec3 legEnd = map.route[static_cast<std::size_t>(leg)].back();
    const int plannedBefore = map.replanCount;

    // The wrong turn, driven as a player would drive it, until the map has
    // noticed and laid the line again from the bus.
    BusDriver detour(*scene->bus, *scene->roads);
    PlayerControls controls;
    const float detourStart = Time::GameTime();
    while (Time::GameTime() - detourStart < kDetourSeconds &&
           !(map.replanCount > plannedBefore && map.LineReady())) {
        ASSERT_TRUE(detour.Drive(wrong, controls, error)) << error;
        Step(controls.NextFrame());
    }
    ASSERT_EQ(map.replanCount, plannedBefore + 1) << "planned again once, not every frame";
    EXPECT_LT(Flat(map.mPoints.front(), scene->bus->transform().Position()), 1.0f);
    EXPECT_EQ(map.mPoints.back(), legEnd) << "still to the same stop";

    // The autopilot takes over again and follows the new line to the stop.
    const float resumed = Time::GameTime();
    while (!reached && !pilot.Done() && Time::GameTime() - resumed < kToTheStopSeconds)
        Step(pilot.NextFrame());
    EXPECT_TRUE(reached) << pilot.Report().failure << " " << pilot.DrivingState();
    EXPECT_LE(map.replanCount, plannedBefore + 2) << "the line was kept to";
}

}  // namespace
