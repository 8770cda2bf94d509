#pragma once
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

class RaycastVehicle;
struct BodyProxy;

/// Bullet's raycast vehicle fed from a RaycastVehicle component: inputs are
/// copied in before a step and wheel states copied out after it.
///
/// It is not one of the world's actions (those run after the bodies have
/// moved, so a resting vehicle would report the upward speed that cancels the
/// next step's gravity). The world runs it just before each step instead:
/// wheel forces then act within the step they are computed for, and a
/// vehicle at rest reads zero velocity. It does nothing while its body is
/// kinematic.
class VehicleAction : public btRaycastVehicle {
public:
    VehicleAction(btRigidBody* chassis, btVehicleRaycaster* raycaster);

    /// Casts the wheels' rays and applies suspension, drive, brake and side
    /// impulses for a step of `stepSeconds`.
    void Simulate(btScalar stepSeconds);

    /// Wheel layout, settings and drive inputs of the next step.
    void PushInputs(RaycastVehicle& vehicle, const BodyProxy& body, float stepSeconds);
    /// Wheel states after a step.
    void PullStates(RaycastVehicle& vehicle);

private:
    void Relayout(RaycastVehicle& vehicle);
    static void SetAtRest(btWheelInfo& wheel);

    /// Bullet wheel index of each component wheel, −1 when disabled.
    std::vector<int> bulletIndex_;
};
