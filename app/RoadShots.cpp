#include "RoadShots.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/math/Rotations.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "roads/OrvRoadManager.h"
#include "roads/VehicleAIControl.h"
#include "vehicle/Vehicle.h"
#include "vehicle/VehicleCameraController.h"

namespace {

constexpr float kFrameSeconds = 0.02f;
/// The baked cars drive a while undrawn before anything is pictured.
constexpr int kTrafficWarmUpFrames = 500;
/// After the bus is moved: the far cars notice it at their next coarse
/// step (1-2 s) and take up their near tiers.
constexpr int kTierFrames = 150;
constexpr int kViewFrames = 10;
/// Cars counted round a stretch of road, metres.
constexpr float kStretchMetres = 150.0f;
/// The bus stands this far to the right of the car it is put beside, off
/// the carriageway, metres.
constexpr float kRoadsideMetres = 9.0f;
/// A car going at least this fast is on the open road, m/s.
constexpr float kMovingMps = 8.0f;
/// A picture must show at least this many route-map cars.
constexpr int kCarsInView = 3;

void Frames(Engine& engine, int count) {
    for (int i = 0; i < count; ++i)
        engine.Frame(kFrameSeconds);
}

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 0.0f ? v / length : glm::vec3(0, 0, 1);
}

std::vector<const VehicleAIControl*> DrivingCars() {
    std::vector<const VehicleAIControl*> cars;
    for (const VehicleAIControl* car : FindObjectsOfType<VehicleAIControl>())
        if (car->isActive && car->gameObject()->ActiveInHierarchy()) cars.push_back(car);
    return cars;
}

/// The moving car with the most driving cars round it (a stretch of open
/// road, not a queue at a junction); null without one.
const VehicleAIControl* Busiest(const std::vector<const VehicleAIControl*>& cars) {
    const VehicleAIControl* best = nullptr;
    int most = -1;
    for (const VehicleAIControl* car : cars) {
        if (car->SpeedMps() < kMovingMps) continue;
        int near = 0;
        for (const VehicleAIControl* other : cars)
            if (glm::length(other->transform().Position() - car->transform().Position()) <
                kStretchMetres)
                ++near;
        if (near > most) {
            most = near;
            best = car;
        }
    }
    return best;
}

/// Route-map cars in `camera`'s picture that drive near the bus (not in
/// coarse steps).
int CarsInView(const Camera& camera, const std::vector<const VehicleAIControl*>& cars) {
    int seen = 0;
    for (const VehicleAIControl* car : cars) {
        const glm::vec3 v = camera.WorldToViewportPoint(car->transform().Position());
        if (car->areMeshesVisible && v.z > 0.0f && v.x > 0.0f && v.x < 1.0f && v.y > 0.0f &&
            v.y < 1.0f)
            ++seen;
    }
    return seen;
}

}  // namespace

int RunRoadShots(Engine& engine, FreeDrive::Parts& d, RenderSystem& render,
                 const std::string& folder) {
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    if (!roads || !roads->isRouteMap) {
        std::fprintf(stderr,
                     "citybus road: the city is not a route map (no road of its own traffic)\n");
        return 1;
    }
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made || !std::filesystem::is_directory(folder, made)) {
        std::fprintf(stderr, "citybus road: cannot make the screenshot folder %s\n",
                     folder.c_str());
        return 1;
    }
    int failures = 0;
    const int token =
        ScreenCapture::screenshotTaken.AddListener([&failures](const std::string& path, bool ok) {
            std::printf("citybus road: %s %s\n", ok ? "wrote" : "FAILED to write", path.c_str());
            if (!ok) ++failures;
        });
    Camera* camera = d.main->GetComponent<Camera>();
    d.hud->SetActive(false);
    camera->SetEnabled(false);
    Frames(engine, kTrafficWarmUpFrames);
    const VehicleAIControl* busiest = Busiest(DrivingCars());
    if (!busiest) {
        std::fprintf(stderr, "citybus road: no route-map car drives on the road\n");
        ScreenCapture::screenshotTaken.RemoveListener(token);
        return 1;
    }
    // The bus at the roadside beside it, held there, facing along the road.
    const glm::vec3 at = busiest->transform().Position();
    const glm::vec3 forward = Flat(busiest->transform().Forward());
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    Transform& bus = d.city.bus->transform();
    if (auto* body = d.city.bus->GetComponent<Rigidbody>()) body->SetKinematic(true);
    const glm::vec3 busAt = at + right * kRoadsideMetres;
    bus.SetPositionAndRotation(busAt, Rotations::LookRotation(forward));
    d.cameras->SetEnabled(false);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const auto shot = [&](const char* name, const glm::vec3& from, const glm::vec3& to) {
        d.main->transform().SetPosition(from);
        d.main->transform().LookAt(to);
        camera->SetEnabled(true);
        Frames(engine, kViewFrames);
        const int seen = CarsInView(*camera, DrivingCars());
        ScreenCapture::CaptureScreenshot((std::filesystem::path(folder) / name).string() + ".png");
        Frames(engine, 2);
        const RenderStats& s = render.LastFrameStats();
        std::printf("citybus road: %-14s %d route-map cars in view, draw calls %d, triangles %d\n",
                    name, seen, s.drawCalls, s.triangles);
        if (seen < kCarsInView) {
            std::printf("citybus road: %s: fewer than %d route-map cars in view\n", name,
                        kCarsInView);
            ++failures;
        }
        camera->SetEnabled(false);
    };
    // The far cars take up their near tiers round the bus, undrawn.
    Frames(engine, kTierFrames);
    // From the roadside behind the bus, towards the nearest car ahead of it
    // (else along the road): the bus and the cars going by.
    const glm::vec3 from = busAt - forward * 16.0f + right * 3.0f + up * 5.0f;
    glm::vec3 towards = at + forward * 40.0f;
    float nearest = kStretchMetres;
    for (const VehicleAIControl* car : DrivingCars()) {
        const glm::vec3 p = car->transform().Position();
        const float ahead = glm::dot(p - from, forward);
        if (ahead > 25.0f && ahead < nearest) {
            nearest = ahead;
            towards = p + forward * 10.0f;
        }
    }
    shot("road_traffic", from, glm::vec3(towards.x, busAt.y + 1.0f, towards.z));
    // The stretch from high above, a little ahead of the bus.
    shot("road_overview", busAt - forward * 70.0f + right * 45.0f + up * 60.0f,
         busAt + forward * 60.0f);
    d.cameras->SetEnabled(true);
    ScreenCapture::screenshotTaken.RemoveListener(token);
    std::printf("citybus road: %s\n", failures == 0 ? "all good" : "problems found");
    return failures == 0 ? 0 : 1;
}
