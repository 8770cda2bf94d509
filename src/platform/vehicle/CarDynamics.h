#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/vehicle/CarInput.h"

class CarController;
class Drivetrain;
class FuelTank;
class RaycastVehicle;
class Rigidbody;
class Wheel;

/// The dynamics component of a wheeled vehicle: every physics step it asks
/// the vehicle's car controller for its inputs and turns them into wheel
/// forces.
///
/// How it works. On the vehicle's root object, next to its Rigidbody and
/// Drivetrain, with Wheel components on child objects. Each FixedUpdate
/// (before the physics step):
///   1. the wheels take their state from the last step (and their objects
///      are moved to where the wheels are);
///   2. the car controller that serves the current `controller` mode is asked
///      for throttle, brake, steering, handbrake, clutch, start-engine and
///      target gear (no such controller: the inputs stay neutral);
///   3. the engine is started and the gear selected as asked, the steering
///      follows its input at `steerSpeed`, and the drivetrain turns the
///      throttle into drive force, shared by the powered wheels;
///   4. brakes, suspension settings, air drag and rolling resistance are
///      applied, and the fuel tank pays for the engine's work;
///   5. the controller's `AfterDrive` runs (the bus's speed governor).
/// A kinematic body gets no forces; the engine idles.
class CarDynamics : public Component {
public:
    /// Which kind of car controller drives the vehicle.
    enum class ControllerMode {
        Axis = 0,     ///< input axes (keyboard, game pad)
        Mouse = 1,    ///< reserved; no controller of the game serves it
        Mobile = 2,   ///< the bus's on-screen controls
        External = 3  ///< a script through the controller's own calls (AI cars)
    };

    ControllerMode controller = ControllerMode::External;
    /// Steering angle of the steerable wheels at full lock, degrees (a
    /// controller may ask for less).
    float maxSteeringAngle = 35.0f;
    /// How fast the steering follows its input, full range (−1…1) per second.
    float steerSpeed = 2.5f;
    /// Drag coefficient × frontal area, m².
    float dragArea = 0.7f;
    /// Rolling resistance coefficient (force per weight).
    float rollingResistance = 0.012f;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    /// Takes on the Wheel components below the vehicle again (after adding
    /// or removing wheel objects); their mounts come from where they are now.
    void RefreshWheels();

    /// Speed along the body's forward axis, m/s (negative backwards).
    float ForwardSpeed() const;
    /// Current steering, −1 (left) … 1 (right).
    float Steering() const { return steering_; }
    const std::vector<ObjectPtr<Wheel>>& Wheels() const { return wheels_; }
    /// Suspension travel of the front axle (the wheels mounted furthest
    /// forward), metres; 0 without wheels.
    float FrontAxleSuspensionTravel() const;
    /// The controller serving the current mode, or null.
    CarController* ActiveController() const;

    Rigidbody* Body() const;
    Drivetrain* GetDrivetrain() const;
    FuelTank* Tank() const;

private:
    bool Ready();
    CarInput QueryInput(CarController* active) const;
    void ApplyEngineAndGear(const CarInput& input);
    float StepDrivetrain(const CarInput& input, bool kinematic, float stepSeconds);
    void BurnFuel(float stepSeconds);
    void HandBack(CarController& active, float stepSeconds);
    void ReadWheelStates();
    void UpdateStaticLoads();
    void UpdateSteering(float target, float maxAngleDegrees, float stepSeconds);
    void PushWheels(float brake, float handbrake, float driveForce);
    void ApplyResistance();
    float DrivenWheelSpeed(float& radius) const;

    ObjectPtr<Rigidbody> body_;
    ObjectPtr<RaycastVehicle> raycast_;
    ObjectPtr<Drivetrain> drivetrain_;
    ObjectPtr<FuelTank> tank_;
    std::vector<ObjectPtr<Wheel>> wheels_;
    /// Every car controller on or below the vehicle, as of the hierarchy
    /// version noted (looked up again when components come or go).
    mutable std::vector<ObjectPtr<CarController>> controllers_;
    mutable std::uint64_t controllersVersion_ = UINT64_MAX;
    float steering_ = 0.0f;
    float steerAngleDegrees_ = 0.0f;
    float loadsForMass_ = -1.0f;
    glm::vec3 loadsForCentre_{0.0f};
    bool wheelsTaken_ = false;
};
