#pragma once
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <btBulletDynamicsCommon.h>

struct BodyProxy;

/// The wheels' ray caster: nearest solid surface that the vehicle's body may
/// touch, skipping the vehicle itself, triggers and ignored layers.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btCollisionWorld& world, const BodyProxy& body) : world_(world), body_(body) {}

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld& world_;
    const BodyProxy& body_;
};
