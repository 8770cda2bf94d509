// Physics benchmarks: a fixed step of a busy street, and scene raycasts.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/vehicle/AiCarController.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/VehicleFactory.h"
#include "support/PhysicsBenchCity.h"

namespace {

/// Keeps a kinematic body circling by moving its Transform each step.
class Circler : public Component {
public:
    glm::vec3 centre{0.0f};
    float radius = 10.0f;
    float angle = 0.0f;
    void FixedUpdate() override {
        // The step is arc length over radius: 8 m/s for 0.02 s is 0.16 m, which at radius 8 turns
        // 0.02 rad. Bodies on different circles therefore move equally fast. The radius must not
        // be zero.
        angle += 0.02f * 8.0f / radius;
        transform().SetPosition(centre +
                                glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * radius);
        // 57.3 turns radians into degrees, and the extra 90 points the body along its path: at
        // angle 0 it is on the +z side of the centre and moving towards +x.
        transform().SetEulerAngles({0.0f, angle * 57.3f + 90.0f, 0.0f});
    }
};

/// Drives an AI car round in circles at city speed.
class CircleDriver : public Component {
public:
    // The input is constant, so the car keeps turning and stays near its start. A vehicle without
    // an AiCarController is left alone.
    void FixedUpdate() override {
        if (auto* ai = GetComponent<AiCarController>()) ai->Move(0.35f, 1.0f, 0.0f, 0.0f);
    }
};

void SpawnStreet(Scene& scene) {
    PhysicsBenchCity::GroundMesh(100, 6.0f);
    const char* cars[] = {"car_compact", "car_sedan", "car_van"};
    for (int i = 0; i < 21; ++i) {
        const bool bus = i == 0;
        // The vehicles form 7 columns and 3 rows, 40 m apart. Integer division picks the row: i =
        // 9 is column 2, row 1, so x = -40 and z = 0.
        const glm::vec3 at((i % 7) * 40.0f - 120.0f, 0.0f, (i / 7) * 40.0f - 40.0f);
        // The first vehicle is the bus; the rest cycle through the three car models, so i = 1 is a
        // sedan and i = 3 a compact.
        GameObject* vehicle = VehicleFactory::BuildFromContent(
            bus ? "vehicles/citybus12" : std::string("vehicles/") + cars[i % 3], scene, at);
        auto* ai = vehicle->AddComponent<AiCarController>();
        ai->topSpeed = bus ? 8.0f : 10.0f;
        vehicle->AddComponent<CircleDriver>();
    }
    for (int i = 0; i < 40; ++i) {
        GameObject* body = GameObject::Create("Kinematic" + std::to_string(i));
        body->AddComponent<BoxCollider>()->SetSize({1.8f, 1.5f, 4.2f});
        body->AddComponent<Rigidbody>()->SetKinematic(true);
        auto* circler = body->AddComponent<Circler>();
        // The circles start at z = 60, beyond the last row of vehicles at 40. Radii are 8 to 12 m
        // and centres at least 35 m apart, so two neighbouring circles, at most 24 m together, do
        // not meet.
        circler->centre = glm::vec3((i % 8) * 35.0f - 140.0f, 0.8f, (i / 8) * 35.0f + 60.0f);
        circler->radius = 8.0f + (i % 5);
    }
}

void BM_FixedStepBusCarsAndKinematicBodies(benchmark::State& state) {
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    Scene& scene = SceneManager::CreateScene("Street");
    SpawnStreet(scene);
    engine.RunFrames(100);  // everyone on the move
    for (auto _ : state)
        engine.Frame(0.02f);
    state.counters["bodies"] = PhysicsWorld::Instance().BodyCount();
}
BENCHMARK(BM_FixedStepBusCarsAndKinematicBodies)->Unit(benchmark::kMicrosecond);

void BM_TenThousandRaycastsInABoxCity(benchmark::State& state) {
    Engine engine;
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    SceneManager::CreateScene("City");
    PhysicsBenchCity::BoxCity(40, 30.0f);
    struct Ray {
        glm::vec3 origin, direction;
    };
    std::vector<Ray> rays;
    // A fixed seed gives the same rays, and so the same hit count, in each run.
    PhysicsBenchCity::Sequence random(42);
    for (int i = 0; i < 10000; ++i) {
        const glm::vec3 origin(random.Next(-600.0f, 600.0f), random.Next(0.5f, 3.0f),
                               random.Next(-600.0f, 600.0f));
        const float heading = random.Next(0.0f, 6.2831853f);
        // The horizontal part has length 1 and the slope is added to it, so directions are
        // slightly longer than 1, up to about 1.02. Most rays point a little downwards.
        rays.push_back(
            {origin, glm::vec3(std::sin(heading), random.Next(-0.2f, 0.05f), std::cos(heading))});
    }
    // No frame runs in this benchmark, so the boxes' transforms are handed to the physics world
    // explicitly before the first ray is cast.
    Physics::SyncTransforms();
    int hits = 0;
    for (auto _ : state) {
        // Resetting here makes the counter report the hits of one pass over the 10,000 rays, not
        // the sum of all iterations.
        hits = 0;
        RaycastHit hit;
        for (const Ray& ray : rays)
            hits += Physics::Raycast(ray.origin, ray.direction, hit, 100.0f);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_TenThousandRaycastsInABoxCity)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
