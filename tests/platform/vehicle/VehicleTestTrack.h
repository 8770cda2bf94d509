#pragma once
// A flat test track for driving vehicles headless: an Engine with its
// physics world, a 4 km square of flat ground with its top at y = 0, and a
// controller the test sets the inputs of.
#include <cmath>
#include <memory>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/VehicleFactory.h"

/// Answers the vehicle's input query with whatever the test put in `input`
/// (the target gear only when `holdGear` is set).
class ScriptedController : public CarController {
public:
    CarController::Input input;
    bool holdGear = false;
    CarDynamics::ControllerMode mode = CarDynamics::ControllerMode::Mobile;

    CarDynamics::ControllerMode Mode() const override { return mode; }
    void GetInput(Input& query) override {
        const int gear = query.targetGear;
        const float maxAngle = query.maxSteerAngleDegrees;
        query = input;
        query.maxSteerAngleDegrees = maxAngle;
        if (!holdGear) query.targetGear = gear;
    }
};

class VehicleTestTrack {
public:
    static constexpr float kStep = 0.02f;

    VehicleTestTrack() {
        engine = std::make_unique<Engine>();
        engine->AddSystem(std::make_unique<PhysicsWorld>());
        scene = &SceneManager::CreateScene("Track");
        GameObject* ground = GameObject::Create("Ground");
        ground->tag = "Ground";
        ground->transform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<BoxCollider>()->SetSize(glm::vec3(4000.0f, 1.0f, 4000.0f));
    }

    /// Builds a vehicle from content/vehicles/<name>.json, driven by a
    /// ScriptedController, and lets it settle on its wheels.
    GameObject* Spawn(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        GameObject* vehicle =
            VehicleFactory::BuildFromContent("vehicles/" + name, *scene, position);
        if (!vehicle) return nullptr;
        vehicle->AddComponent<ScriptedController>();
        vehicle->GetComponent<CarDynamics>()->controller = CarDynamics::ControllerMode::Mobile;
        Steps(25);
        return vehicle;
    }

    void Steps(int steps) { engine->RunFrames(steps, kStep); }

    static ScriptedController& Driver(GameObject* vehicle) {
        return *vehicle->GetComponent<ScriptedController>();
    }
    static float SpeedKmh(GameObject* vehicle) {
        return vehicle->GetComponent<CarDynamics>()->ForwardSpeed() * 3.6f;
    }
    /// Heading in degrees, positive turning right (from +z towards +x).
    static float HeadingDegrees(GameObject* vehicle) {
        const glm::vec3 f = vehicle->transform().Forward();
        return std::atan2(f.x, f.z) * 57.2957795f;
    }

    /// Full throttle until `kmh` is reached; seconds taken, or -1 when not
    /// reached within `limitSeconds`.
    float AccelerateTo(GameObject* vehicle, float kmh, float limitSeconds = 60.0f) {
        ScriptedController& driver = Driver(vehicle);
        driver.input = CarController::Input{};
        driver.input.throttle = 1.0f;
        for (int step = 1; step * kStep <= limitSeconds; ++step) {
            Steps(1);
            if (SpeedKmh(vehicle) >= kmh) return step * kStep;
        }
        return -1.0f;
    }

    /// Throttle and brake held around `kmh` for `seconds`, steering `steer`.
    void Cruise(GameObject* vehicle, float kmh, float seconds, float steer = 0.0f) {
        ScriptedController& driver = Driver(vehicle);
        for (int step = 0; step * kStep < seconds; ++step) {
            const float error = kmh - SpeedKmh(vehicle);
            driver.input.throttle = error > 0.0f ? std::min(error * 0.3f, 1.0f) : 0.0f;
            driver.input.brake = error < -2.0f ? std::min(-error * 0.1f, 1.0f) : 0.0f;
            driver.input.steer = steer;
            Steps(1);
        }
    }

    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
};
