#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Component.h"

struct VehicleProxy;

/// Wheels on the `Rigidbody` of the same object, simulated by Bullet's
/// raycast vehicle: each wheel casts a ray down from its mount point; a
/// spring and damper push the body up, and tyre friction holds it sideways
/// and passes drive and brake forces to the ground.
///
/// How it works. The vehicle code (CarDynamics) sets each wheel's settings
/// and drive inputs before a physics step; during the step Bullet applies the
/// suspension, drive, brake and side forces; after it, `GetWheelState` tells
/// where each wheel is and whether it touches the ground. The rays skip the
/// vehicle's own colliders, triggers, and layers that do not collide with the
/// body's layer. A kinematic body gets no wheel forces.
///
/// Frame: x right, y up, z forward of the body's object; a positive steering
/// angle turns the wheel's front towards +x (to the right).
class RaycastVehicle : public Component {
public:
    /// A wheel's suspension and tyre, in SI units.
    struct WheelSettings {
        /// Top of the suspension, in the body object's local frame (metres).
        glm::vec3 mountPoint{0.0f};
        float radius = 0.35f;
        /// Spring length with no load: the wheel centre hangs this far below
        /// the mount when the wheel is in the air (metres).
        float restLength = 0.3f;
        /// Spring rate, N/m.
        float stiffness = 30000.0f;
        /// Damping while compressing / extending, N·s/m.
        float compressionDamping = 2500.0f;
        float reboundDamping = 3000.0f;
        /// Tyre friction coefficient (sideways; the drive and brake forces
        /// may reach twice that share of the load before the tyre slides).
        float friction = 1.0f;
        /// How much of the sideways force rolls the body (0…1).
        float rollInfluence = 0.1f;
        /// Cap on the spring force, N.
        float maxSuspensionForce = 1.0e6f;
        /// A disabled wheel casts no ray and carries nothing.
        bool enabled = true;
    };

    /// A wheel as the last physics step left it.
    struct WheelState {
        bool grounded = false;
        /// Distance from the mount to the wheel centre, metres.
        float suspensionLength = 0.0f;
        /// Spring and damper force pushing the body up, N.
        float suspensionForce = 0.0f;
        /// Ground speed under the wheel along its rolling direction, m/s.
        float forwardSpeed = 0.0f;
        /// Rolling angle of the wheel, radians (grows when rolling forward).
        float spinAngle = 0.0f;
        /// 1 while the tyre grips, less while it slides.
        float skid = 1.0f;
        glm::vec3 centre{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 contactPoint{0.0f};
        glm::vec3 contactNormal{0.0f, 1.0f, 0.0f};
    };

    RaycastVehicle();
    ~RaycastVehicle() override;

    /// Adds a wheel and returns its index.
    int AddWheel(const WheelSettings& settings);
    void ClearWheels();
    int WheelCount() const { return static_cast<int>(wheels_.size()); }

    const WheelSettings& GetWheelSettings(int index) const;
    /// Replaces a wheel's settings; applied before the next step.
    void SetWheelSettings(int index, const WheelSettings& settings);
    /// Inputs of the next step: drive force along the wheel's rolling
    /// direction (N, negative backwards), brake force (N, ≥ 0, acts only
    /// while the drive force is 0, and never more than stops the wheel), and
    /// steering angle (radians, positive to the right).
    void SetWheelDrive(int index, float driveForce, float brakeForce, float steerRadians);
    const WheelState& GetWheelState(int index) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class WorldImpl;
    friend class VehicleAction;

    struct WheelSlot {
        WheelSettings settings;
        WheelState state;
        float driveForce = 0.0f;
        float brakeForce = 0.0f;
        float steerRadians = 0.0f;
    };

    std::vector<WheelSlot> wheels_;
    VehicleProxy* proxy_ = nullptr;
    bool layoutChanged_ = true;
};
