/*
 * Places cars along baked routes, stores them as JSON and rebuilds them for play. In the bake, the
 * step's write callback generates the placements and passes them to `Write`; at play,
 * `CreateCarsForPlay` runs `Read` and builds and activates each stored car. `PlacedCar` is the
 * record both paths share, and both build through `BuildCar`, under the same parent object. During
 * play, `SpawnCar` adds cars from the pool, and `ResetCarsCoroutine` sends the existing ones back.
 */
#include "roads/RouteMapTraffic.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/math/Rotations.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Waits.h"
#include "roads/BakedCityFile.h"
#include "roads/BakedJsonWriter.h"
#include "roads/CityNumbers.h"
#include "roads/OrvAIPoolManager.h"
#include "roads/OrvRoadManager.h"
#include "roads/TrafficCarFactory.h"
#include "roads/VehicleAIControl.h"
#include "roads/detail/RoadManagerTraffic.h"
#include "roads/detail/RoadMath.h"
#include "roads/detail/TrafficHooks.h"

namespace {

using NodeType = OrvRoadManager::NodeType;
using NavigationType = OrvRoadManager::NavigationType;

/// The bake's own generator: the placement repeats for every bake.
constexpr std::uint64_t kPlacementSeed = 0x68696768776179ull;
/// Clear space a spawn needs, and the reach of its truck check, metres.
constexpr float kSpawnClearRadius = 2.0f;
constexpr float kSpawnClearSweep = 2.0f;
constexpr float kTruckRadius = 20.0f;
constexpr float kTruckSweep = 20.0f;

// Measured from +Z towards +X: direction (0, 0, 1) gives 0 and (1, 0, 0) gives 90. The height
// difference is ignored.
float YawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

glm::quat Heading(float yawDegrees) {
    return Rotations::Euler(0.0f, yawDegrees, 0.0f);
}

/// The first AI-enabled OUT point whose first route leads to `in`, or -1.
int FeedingPoint(const OrvRoadManager& roads, const glm::vec3& in) {
    for (int p = 0; p < roads.PointCount(); ++p) {
        const OrvRoadManager::NavigationPoint& out = roads.Point(p);
        // Skipping points without routes also guards the `front()` call below, which needs a
        // non-empty list.
        if (!out.isAIEnabled || out.navigationType != NodeType::OUT || out.routeCount == 0)
            continue;
        if (RoadMath::SamePosition(roads.Next(p).front().to, in)) return p;
    }
    return -1;
}

// Leaves activation to the caller, so the pose is set before the car starts driving. Null when the
// factory builds nothing.
GameObject* BuildCar(OrvRoadManager& roads, const RouteMapTraffic::PlacedCar& placed) {
    Transform& parent = TrafficDetail::CarsParent(roads);
    GameObject* car = TrafficCarFactory::BuildFromContent(
        placed.carTemplate, *roads.gameObject()->scene(), &parent, placed.variant, placed.name,
        TrafficCarFactory::DriverKind::RouteMap);
    if (!car) return nullptr;
    car->transform().SetPositionAndRotation(placed.position, Heading(placed.yaw));
    return car;
}

}  // namespace

std::vector<RouteMapTraffic::PlacedCar> RouteMapTraffic::GenerateCarsOnRoad(OrvRoadManager& roads,
                                                                            bool drive) {
    std::vector<PlacedCar> placed;
    if (roads.carPerfabs.empty()) return placed;
    Transform& cars = TrafficDetail::CarsParent(roads);
    // Detaching is what lowers `ChildCount`, so the loop ends whether or not `Destroy` takes
    // effect at once.
    while (cars.ChildCount() > 0) {
        GameObject* old = cars.GetChild(0)->gameObject();
        old->SetActive(false);
        old->transform().SetParent(nullptr);
        GameObject::Destroy(old);
    }
    // The result depends on the order of draws as well as the seed: an added, removed or reordered
    // draw shifts every placement after it.
    Random::Stream random(kPlacementSeed);
    for (const OrvRoadManager::NavigationPoint& in : roads.Points()) {
        if (static_cast<int>(placed.size()) >= roads.numOfCars) break;
        if (!in.isAIEnabled || in.navigationType != NodeType::IN) continue;
        const int out = FeedingPoint(roads, in.position);
        if (out < 0) continue;
        const OrvRoadManager::NavigationRoute& route = roads.Next(out).front();
        if (route.navigationType != NavigationType::STREIGHT) continue;
        const OrvRoadManager::CurveSamples samples = roads.Samples(route);
        const int count = static_cast<int>(samples.size());
        // The heading needs a following sample, and `count - 2` must not be negative as the
        // clamp's upper bound.
        if (count < 2) continue;
        const int third = count / 3;
        // With 30 samples the middle is 15 and a third is 10, so an offset of -10 gives sample 5.
        // With 2 samples the middle, 1, is clamped to 0 so that `at + 1` still exists.
        const int at = std::clamp(count / 2 + random.Range(-third, third), 0, count - 2);
        PlacedCar car;
        car.name = "AI_" + std::to_string(placed.size() + 1);
        car.variant = static_cast<int>(placed.size());
        car.carTemplate = roads.carPerfabs[static_cast<std::size_t>(
            random.Range(0, static_cast<int>(roads.carPerfabs.size())))];
        car.position = samples[static_cast<std::size_t>(at)];
        car.yaw = YawOf(samples[static_cast<std::size_t>(at + 1)] - car.position);
        placed.push_back(std::move(car));
    }
    // A second pass, so these draws come after all position and template draws. A `lineSpacing` of
    // 4 moves a chosen car 2 metres sideways; its yaw stays the same.
    for (PlacedCar& car : placed) {
        if (random.Value() >= 0.5f) continue;
        car.position += Heading(car.yaw) * glm::vec3(roads.lineSpacing * 0.5f, 0.0f, 0.0f);
    }
    // A car that fails to build stays in the returned list, so the bake still records it.
    for (const PlacedCar& car : placed) {
        GameObject* built = BuildCar(roads, car);
        if (built && drive) built->SetActive(true);
    }
    return placed;
}

GameObject* RouteMapTraffic::SpawnCar(OrvRoadManager& roads, const glm::vec3& position,
                                      const glm::vec3& forward) {
    OrvAIPoolManager* pool = OrvAIPoolManager::GetInstance();
    if (!pool || pool->Count() == 0) return nullptr;
    // Checked before `GetItem`, so a blocked place takes nothing from the pool.
    if (TrafficDetail::SweptSphereTouches(position, kSpawnClearRadius, forward, kSpawnClearSweep,
                                          TrafficDetail::HasVehicleTag))
        return nullptr;
    GameObject* car = pool->GetItem();
    if (!car) return nullptr;
    VehicleAIControl* driver = car->GetComponent<VehicleAIControl>();
    if (!driver) {
        // A pooled object without the route-map driver goes back, so the pool does not lose it.
        pool->SetItem(car);
        return nullptr;
    }
    car->transform().SetParent(&TrafficDetail::CarsParent(roads), true);
    const glm::vec3 flat(forward.x, 0.0f, forward.z);
    // The car stands level whatever the slope of `forward`; a purely vertical one gives no heading
    // and falls back to the identity rotation.
    car->transform().SetPositionAndRotation(
        position, glm::length(flat) > 0.0f ? Rotations::LookRotation(flat) : glm::quat(1, 0, 0, 0));
    car->SetActive(true);
    driver->SetActive(true);
    // Set after activation, replacing whatever the car held from an earlier drive.
    driver->point = driver->lastPoint = -1;
    driver->slowOnSpawn = TrafficDetail::SweptSphereTouches(
        position, kTruckRadius, forward, kTruckSweep, TrafficDetail::HasTruckTag);
    return car;
}

Routine RouteMapTraffic::ResetCarsCoroutine(OrvRoadManager& roads) {
    co_await NextFrame();
    // The list is kept across frames, in which cars may be destroyed; the `ObjectPtr` test below
    // skips those.
    std::vector<ObjectPtr<VehicleAIControl>> drivers;
    for (VehicleAIControl* driver :
         roads.gameObject()->GetComponentsInChildren<VehicleAIControl>(true))
        drivers.emplace_back(driver);
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        if (drivers[i]) drivers[i]->ResetPosition();
        // The first wait follows the very first car: with 12 drivers, waits come after the 1st,
        // 6th and 11th.
        if (i % 5 == 0) co_await NextFrame();
    }
}

// The keys must match those in `Read`, or a freshly baked file will not load.
void RouteMapTraffic::Write(const std::vector<PlacedCar>& cars, BakedJsonWriter& w) {
    w.BeginObject(true);
    w.Key("cars");
    w.BeginArray(true);
    for (const PlacedCar& car : cars) {
        w.BeginObject();
        w.Key("name");
        w.String(car.name);
        w.Key("template");
        w.String(car.carTemplate);
        w.Key("variant");
        w.Int(car.variant);
        w.Key("position");
        w.Vec3(car.position);
        w.Key("yaw");
        w.Float(car.yaw);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

bool RouteMapTraffic::Read(const BakedJson& section, const std::string& where,
                           std::vector<PlacedCar>& cars, std::string& error) {
    FloatJsonFields top(section, where, error);
    CityNumbers::Limit(top);
    const BakedJson* list = top.Array("cars", JsonNeed::Required);
    top.Finish();
    if (!top.Ok()) return false;
    // Filled separately and moved out only at the end, so `cars` keeps its old content if any
    // element fails.
    std::vector<PlacedCar> read;
    for (std::size_t i = 0; list && i < list->size(); ++i) {
        PlacedCar car;
        FloatJsonFields f = top.Nested((*list)[i], where + ": cars[" + std::to_string(i) + "]");
        f.String("name", car.name, JsonNeed::NonEmpty);
        f.String("template", car.carTemplate, JsonNeed::NonEmpty);
        f.Int("variant", car.variant, 0, 1 << 20);
        f.Vec3("position", car.position, JsonNeed::Required);
        f.Float("yaw", car.yaw);
        f.Finish();
        if (!f.Ok()) return false;
        read.push_back(std::move(car));
    }
    cars = std::move(read);
    return true;
}

CityBakePipeline::Step RouteMapTraffic::BakeStep() {
    CityBakePipeline::Step step;
    step.section = kSection;
    step.applies = [](const CityFile::City& city) { return city.roadManager.isRouteMap; };
    // Nothing to do at this stage; the cars are generated in `write`, from the context's road
    // manager, which must already hold its points and routes.
    step.run = [](CityBakePipeline::Context&, std::string&) { return true; };
    step.write = [](const CityBakePipeline::Context& context, BakedJsonWriter& writer) {
        Write(GenerateCarsOnRoad(context.roads, false), writer);
    };
    return step;
}

bool RouteMapTraffic::CreateCarsForPlay(OrvRoadManager& roads, const BakedCityFile& baked,
                                        std::string& error, int* built) {
    // Reset first, so every early return reports zero cars.
    if (built) *built = 0;
    if (!roads.isRouteMap) return true;
    const BakedJson* section = baked.Section(kSection);
    if (!section) {
        error = baked.FileName() + ": has no \"" + kSection + "\" section; bake the city again";
        return false;
    }
    std::vector<PlacedCar> cars;
    // The whole section is read before any car is built, so a malformed element leaves no partial
    // traffic behind.
    if (!Read(*section, baked.FileName() + ": " + kSection, cars, error)) return false;
    for (const PlacedCar& car : cars) {
        GameObject* made = BuildCar(roads, car);
        // A car that cannot be built is skipped without failing the call, so `built` can be lower
        // than the number stored.
        if (!made) continue;
        made->SetActive(true);
        if (built) ++*built;
    }
    return true;
}
