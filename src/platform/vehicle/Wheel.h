#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

/// One wheel of a vehicle, on its own child object of the vehicle.
///
/// Authors place the wheel object at the wheel's centre as the vehicle
/// stands at rest; the suspension mount is `suspensionTravel` above that.
/// CarDynamics reads the fields below every physics step, so they can be
/// changed while driving, and moves the wheel object to where the wheel is
/// (steered and rolling) after each step. Disabling the component lifts the
/// wheel out of the simulation.
///
/// Suspension travel: how far the wheel centre sits below its mount with the
/// vehicle at rest. Lowering it lowers that corner of the body by the same
/// amount (the bus kneels this way); raising it restores the height. The
/// spring is pre-loaded for the wheel's share of the vehicle's weight, so
/// any travel down to 0 carries the body.
class Wheel : public Component {
public:
    float radius = 0.33f;
    /// Width of the tyre, metres (for the wheel's model).
    float width = 0.2f;
    /// Centre below the mount at rest, metres.
    float suspensionTravel = 0.15f;
    /// Spring rate, N/m.
    float suspensionRate = 35000.0f;
    /// Damping while compressing / extending, N·s/m.
    float bumpRate = 3000.0f;
    float reboundRate = 3500.0f;
    /// Tyre friction coefficient.
    float grip = 1.0f;
    /// How much cornering rolls the body (0…1).
    float rollInfluence = 0.2f;
    /// Brake torque at full brake, N·m.
    float brakeTorque = 1500.0f;
    /// Brake torque of the handbrake, N·m (0: the handbrake does not act here).
    float handbrakeTorque = 0.0f;
    /// Turned by the steering.
    bool steerable = false;
    /// Share of the steering angle this wheel takes when steerable; negative
    /// turns it against the front wheels.
    float steerRatio = 1.0f;
    /// Driven by the engine.
    bool powered = false;

    /// Where the suspension is mounted, in the vehicle body's frame (metres);
    /// set by CarDynamics when it takes the wheel on.
    const glm::vec3& MountPoint() const { return mountPoint_; }
    /// Weight share the spring is pre-loaded for, N.
    float StaticLoad() const { return staticLoad_; }

    bool IsGrounded() const { return grounded_; }
    /// Steering angle of the last step, degrees, positive to the right.
    float SteerAngle() const { return steerAngle_; }
    /// Distance from the mount to the wheel centre after the last step, metres.
    float SuspensionLength() const { return suspensionLength_; }
    /// Spring and damper force of the last step, N.
    float SuspensionForce() const { return suspensionForce_; }
    /// Ground speed along the wheel's rolling direction, m/s.
    float GroundSpeed() const { return groundSpeed_; }
    /// Rolling speed, rad/s.
    float AngularVelocity() const { return radius > 0.0f ? groundSpeed_ / radius : 0.0f; }
    /// 1 while the tyre grips, less while it slides.
    float Grip() const { return skid_; }

private:
    friend class CarDynamics;

    glm::vec3 mountPoint_{0.0f};
    float staticLoad_ = 0.0f;
    int raycastIndex_ = -1;
    bool grounded_ = false;
    float steerAngle_ = 0.0f;
    float suspensionLength_ = 0.0f;
    float suspensionForce_ = 0.0f;
    float groundSpeed_ = 0.0f;
    float skid_ = 1.0f;
};
