#pragma once
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

class RaycastVehicle;
struct BodyProxy;

/// Bullet's raycast vehicle fed from a RaycastVehicle component: inputs are
/// copied in before a step and wheel states copied out after it. It does
/// nothing while its body is kinematic.
class VehicleAction : public btRaycastVehicle {
public:
    VehicleAction(btRigidBody* chassis, btVehicleRaycaster* raycaster);

    void updateAction(btCollisionWorld* world, btScalar step) override;

    /// Wheel layout, settings and drive inputs of the next step.
    void PushInputs(RaycastVehicle& vehicle, const BodyProxy& body, float stepSeconds);
    /// Wheel states after a step.
    void PullStates(RaycastVehicle& vehicle);

private:
    void Relayout(RaycastVehicle& vehicle);

    /// Bullet wheel index of each component wheel, −1 when disabled.
    std::vector<int> bulletIndex_;
};
