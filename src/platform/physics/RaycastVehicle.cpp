/*
 * Holds a vehicle's wheels and their inputs, and registers the vehicle with the physics world on
 * enable. The setters just write into the wheel slots and call nothing in Bullet; the slots are
 * shared with the friends WorldImpl and VehicleAction. A wheel's index is its position in the
 * list, so it stays good until ClearWheels.
 */
#include "platform/physics/RaycastVehicle.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/WorldImpl.h"
#include "platform/runtime/Assert.h"

RaycastVehicle::RaycastVehicle() = default;

RaycastVehicle::~RaycastVehicle() {
    // Find rather than Instance, so that teardown never creates a world.
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && proxy_) {
        world->Impl().RemoveVehicle(*this);
    }
}

void RaycastVehicle::OnEnable() {
    PhysicsWorld::Instance().Impl().AddVehicle(*this);
}

void RaycastVehicle::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find(); world && proxy_) {
        world->Impl().RemoveVehicle(*this);
    }
}

int RaycastVehicle::AddWheel(const WheelSettings& settings) {
    wheels_.push_back(WheelSlot{settings, {}, 0.0f, 0.0f, 0.0f});
    // Marks a change in the number of wheels; SetWheelSettings replaces values in place and leaves
    // this flag alone.
    layoutChanged_ = true;
    return WheelCount() - 1;
}

void RaycastVehicle::ClearWheels() {
    wheels_.clear();
    layoutChanged_ = true;
}

const RaycastVehicle::WheelSettings& RaycastVehicle::GetWheelSettings(int index) const {
    CITYBUS_ASSERT(index >= 0 && index < WheelCount(), "wheel index out of range");
    return wheels_[static_cast<std::size_t>(index)].settings;
}

void RaycastVehicle::SetWheelSettings(int index, const WheelSettings& settings) {
    CITYBUS_ASSERT(index >= 0 && index < WheelCount(), "wheel index out of range");
    wheels_[static_cast<std::size_t>(index)].settings = settings;
}

void RaycastVehicle::SetWheelDrive(int index, float driveForce, float brakeForce,
                                   float steerRadians) {
    CITYBUS_ASSERT(index >= 0 && index < WheelCount(), "wheel index out of range");
    WheelSlot& slot = wheels_[static_cast<std::size_t>(index)];
    slot.driveForce = driveForce;
    // A negative brake becomes 0, while the drive force keeps its sign for reverse.
    slot.brakeForce = brakeForce < 0.0f ? 0.0f : brakeForce;
    slot.steerRadians = steerRadians;
}

const RaycastVehicle::WheelState& RaycastVehicle::GetWheelState(int index) const {
    CITYBUS_ASSERT(index >= 0 && index < WheelCount(), "wheel index out of range");
    return wheels_[static_cast<std::size_t>(index)].state;
}
