/*
 * Fills the road network with AI cars, takes single cars from a pool, and resets drivers over
 * several frames. GenerateCarsOnRoad empties the "Cars" child, then one of two generators picks
 * routes and samples while a single CarPlacer builds the cars and keeps the run within numOfCars.
 * SpawnCar works apart from that limit: it borrows from OrvAIPoolManager and hands the car back
 * when its driver does not become active. Both put their cars under the transform that CarsParent
 * returns.
 */
#include "roads/detail/RoadManagerTraffic.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/math/Rotations.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Waits.h"
#include "roads/OrvAIPoolManager.h"
#include "roads/OrvRoadManager.h"
#include "roads/TrafficCarFactory.h"
#include "roads/VehicleAIControlHigh.h"
#include "roads/detail/RoadMath.h"
#include "roads/detail/TrafficHooks.h"

namespace TrafficDetail {

namespace {

using NavigationType = OrvRoadManager::NavigationType;
using NodeType = OrvRoadManager::NodeType;

/// SpawnCar's clear-space check: sphere radius and sweep, metres.
constexpr float kSpawnClearRadius = 2.0f;
constexpr float kSpawnClearSweep = 2.0f;
/// Resets wait a frame after every this many cars.
constexpr int kResetsPerFrame = 5;

/// Places the generated cars; counts them and keeps to `numOfCars`.
class CarPlacer {
public:
    explicit CarPlacer(OrvRoadManager& roads) : roads_(roads), parent_(CarsParent(roads)) {}

    bool Full() const { return placed_ >= roads_.numOfCars; }

    /// A car on sample `sample` (clamped) of `route`, looking at the next sample.
    GameObject* Place(const OrvRoadManager::NavigationRoute& route, int sample) {
        const OrvRoadManager::CurveSamples samples = roads_.Samples(route);
        if (samples.empty() || Full()) return nullptr;
        const int last = static_cast<int>(samples.size()) - 1;
        const int at = std::clamp(sample, 0, last);
        const glm::vec3 position = samples[static_cast<std::size_t>(at)];
        // The last sample has no next one, so the direction into it serves instead; a curve with a
        // single sample gives a zero vector.
        const glm::vec3 ahead =
            at < last ? samples[static_cast<std::size_t>(at + 1)] - position
                      : position - samples[static_cast<std::size_t>(std::max(0, at - 1))];
        // Needs a non-empty carPerfabs, which GenerateCarsOnRoad checks before it makes a placer.
        const std::string& path = roads_.carPerfabs[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(roads_.carPerfabs.size())))];
        GameObject* car =
            TrafficCarFactory::BuildFromContent(path, *roads_.gameObject()->scene(), &parent_,
                                                placed_, "AI_" + std::to_string(placed_ + 1));
        if (!car) return nullptr;
        // Counted only once built, so a failed build uses up neither a place under numOfCars nor a
        // number in the car names.
        ++placed_;
        // The heading leaves out the slope; when nothing is left of it there is no direction to
        // look in and the car gets the identity rotation.
        const glm::vec3 flat(ahead.x, 0.0f, ahead.z);
        const glm::quat rotation =
            glm::length(flat) > 0.0f ? Rotations::LookRotation(flat) : glm::quat(1, 0, 0, 0);
        car->transform().SetPositionAndRotation(position, rotation);
        if (auto* driver = car->GetComponent<VehicleAIControlHigh>()) {
            driver->startingPosition = position;
            driver->startingRotation = rotation;
            driver->firstPoint = route.toPoint;
        }
        car->SetActive(true);
        return car;
    }

private:
    OrvRoadManager& roads_;
    Transform& parent_;
    int placed_ = 0;
};

void ClearCars(Transform& cars) {
    while (cars.ChildCount() > 0) {
        GameObject* car = cars.GetChild(0)->gameObject();
        car->SetActive(false);
        // Detaching lowers ChildCount, so the loop ends without depending on when Destroy takes
        // effect.
        car->transform().SetParent(nullptr);
        GameObject::Destroy(car);
    }
}

// Places at most one car per enabled IN point, on the route of an enabled OUT point that ends
// there. Only the first route of each OUT point is looked at.
void GenerateRouteMapCars(OrvRoadManager& roads, CarPlacer& placer) {
    std::vector<GameObject*> placed;
    for (const OrvRoadManager::NavigationPoint& in : roads.Points()) {
        if (placer.Full()) break;
        if (!in.isAIEnabled || in.navigationType != NodeType::IN) continue;
        for (int p = 0; p < roads.PointCount(); ++p) {
            const OrvRoadManager::NavigationPoint& out = roads.Point(p);
            if (!out.isAIEnabled || out.navigationType != NodeType::OUT || out.routeCount == 0)
                continue;
            const OrvRoadManager::NavigationRoute& first = roads.Next(p).front();
            if (!RoadMath::SamePosition(first.to, in.position)) continue;
            if (first.navigationType == NavigationType::STREIGHT) {
                // With 90 samples the car goes near sample 45, shifted by up to 30 either way,
                // which keeps it off both ends of the curve.
                const int count = static_cast<int>(roads.Samples(first).size());
                const int spread = count / 3;
                if (GameObject* car =
                        placer.Place(first, count / 2 + Random::Range(-spread, spread)))
                    placed.push_back(car);
            }
            // The first matching OUT point settles this IN point, even when its route is not
            // straight and no car was placed.
            break;
        }
    }
    for (GameObject* car : placed) {
        if (Random::Value() >= 0.5f) continue;
        // About half the cars are shifted by half a lineSpacing. The driver's startingPosition has
        // to follow, since Place recorded the unshifted one.
        car->transform().Translate(glm::vec3(roads.lineSpacing * 0.5f, 0.0f, 0.0f));
        if (auto* driver = car->GetComponent<VehicleAIControlHigh>())
            driver->startingPosition = car->transform().Position();
    }
}

void GenerateStreetCars(OrvRoadManager& roads, CarPlacer& placer) {
    std::vector<int> candidates;
    for (int p = 0; p < roads.PointCount(); ++p) {
        const OrvRoadManager::NavigationPoint& point = roads.Point(p);
        if (point.isAIEnabled && point.navigationType == NodeType::OUT) candidates.push_back(p);
    }
    // Also guards the division below against zero.
    if (candidates.empty()) return;
    // Rounded up so that the shares cover numOfCars: 50 cars over 20 points give (50 + 19) / 20 =
    // 3 each. The placer cuts off any surplus.
    const int perPoint = (roads.numOfCars + static_cast<int>(candidates.size()) - 1) /
                         static_cast<int>(candidates.size());
    for (int p : candidates) {
        if (placer.Full()) break;
        // One point in ten carries cars.
        if (Random::Range(0, 20) > 1) continue;
        if (roads.Point(p).routeCount == 0) continue;
        const OrvRoadManager::NavigationRoute& first = roads.Next(p).front();
        if (!first.isAIEnabled || first.navigationType != NavigationType::STREIGHT) continue;
        const int count = static_cast<int>(roads.Samples(first).size());
        // Dividing by perPoint + 1 leaves a gap at both ends: 100 samples and 3 cars give samples
        // 25, 50 and 75, each shifted by up to 10.
        const int gap = count / (perPoint + 1);
        const int spread = count / 10;
        for (int i = 0; i < perPoint && !placer.Full(); ++i)
            placer.Place(first, gap * (i + 1) + Random::Range(-spread, spread));
    }
}

}  // namespace

Transform& CarsParent(OrvRoadManager& roads) {
    if (Transform* cars = roads.transform().Find("Cars")) return *cars;
    return GameObject::Create("Cars", roads.transform())->transform();
}

void GenerateCarsOnRoad(OrvRoadManager& roads) {
    // Returns before ClearCars, so with no car paths to build from, the present cars stay.
    if (roads.carPerfabs.empty()) return;
    ClearCars(CarsParent(roads));
    CarPlacer placer(roads);
    if (roads.isRouteMap) {
        GenerateRouteMapCars(roads, placer);
    } else {
        GenerateStreetCars(roads, placer);
    }
}

// Returns null when the pool is missing or empty, the place is blocked, or the car's driver does
// not become active.
GameObject* SpawnCar(OrvRoadManager& roads, const glm::vec3& position, const glm::vec3& forward) {
    OrvAIPoolManager* pool = OrvAIPoolManager::GetInstance();
    if (!pool || pool->Count() == 0) return nullptr;
    // A blocked place leaves the pool as it was.
    if (SweptSphereTouches(position, kSpawnClearRadius, forward, kSpawnClearSweep, HasVehicleTag))
        return nullptr;
    GameObject* car = pool->GetItem();
    if (!car) return nullptr;
    car->transform().SetParent(&CarsParent(roads), true);
    // A forward that points straight up or down has no flat direction, so the car then keeps its
    // present rotation.
    const glm::vec3 flat(forward.x, 0.0f, forward.z);
    car->transform().SetPositionAndRotation(position, glm::length(flat) > 0.0f
                                                          ? Rotations::LookRotation(flat)
                                                          : car->transform().Rotation());
    VehicleAIControlHigh* driver = car->GetComponent<VehicleAIControlHigh>();
    if (driver) driver->SetActive(true);
    // mIsActive is read after SetActive because the call alone does not settle it; a car without
    // an active driver goes back to the pool.
    if (!driver || !driver->mIsActive) {
        pool->SetItem(car);
        return nullptr;
    }
    return car;
}

Routine ResetCarsCoroutine(OrvRoadManager& roads) {
    // The manager is held by reference and used after this wait, so it must still exist when the
    // routine resumes.
    co_await NextFrame();
    // A driver may be destroyed during the waits between resets, so each is held by ObjectPtr and
    // tested just before its use.
    std::vector<ObjectPtr<VehicleAIControlHigh>> drivers;
    for (VehicleAIControlHigh* driver :
         roads.gameObject()->GetComponentsInChildren<VehicleAIControlHigh>(true))
        drivers.emplace_back(driver);
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        if (drivers[i]) drivers[i]->ResetPosition();
        if (i % kResetsPerFrame == 0) co_await NextFrame();
    }
}

}  // namespace TrafficDetail
