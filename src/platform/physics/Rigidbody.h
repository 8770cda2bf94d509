#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Component.h"

struct BodyProxy;

/// How `AddForce` and `AddTorque` apply their argument.
enum class ForceMode {
    Force,          ///< newtons (N·m for torque), over the next step; uses the mass
    Acceleration,   ///< m/s² (rad/s²), over the next step; ignores the mass
    Impulse,        ///< N·s (N·m·s), at once; uses the mass
    VelocityChange  ///< m/s (rad/s), at once; ignores the mass
};

/// A rigid body: puts its object under the physics engine's control.
///
/// How it works. While enabled in an active hierarchy the body is simulated
/// by Bullet. Every solid collider on its object and below it (down to the
/// next Rigidbody) is a part of its compound shape; trigger colliders ride
/// along. Each physics step:
/// - before the step, a kinematic body takes the pose of its Transform (and
///   Bullet derives its velocity from the move, so it pushes dynamic bodies);
///   a dynamic body whose Transform was set by game code since the last step
///   is teleported there, keeping its velocity;
/// - after the step, a dynamic body writes its pose back to the Transform.
///
/// A body without any collider still falls and moves, but touches nothing.
/// The values below can be set at any time, also while the body is not
/// registered; they are applied when it is.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Kilograms, at least 1 g. Default 1.
    float Mass() const { return mass_; }
    void SetMass(float kilograms);
    /// Linear drag (1/s): every step the velocity is multiplied by
    /// 1 / (1 + drag × step). Default 0.
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    /// Angular drag (1/s), as `Drag` for the angular velocity. Default 0.05.
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);

    /// A kinematic body is moved by its Transform, not by forces. Switching
    /// either way keeps the current pose; a body made dynamic starts with
    /// zero velocity unless one is set after the switch.
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);

    /// Linear velocity in the world frame, m/s. Setting it on a kinematic
    /// body does nothing.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    /// Angular velocity in the world frame, rad/s (axis × rate).
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& angularVelocity);
    /// Velocity of the body at a world point, m/s.
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    /// Centre of mass in the object's local frame (metres before scale).
    /// Unless set, it is the volume-weighted centre of the solid colliders.
    glm::vec3 CenterOfMass() const;
    void SetCenterOfMass(const glm::vec3& localPoint);
    /// Back to the centre computed from the colliders.
    void ResetCenterOfMass();
    /// Whether `SetCenterOfMass` fixed the centre.
    bool HasCustomCenterOfMass() const { return hasCustomCenterOfMass_; }
    glm::vec3 WorldCenterOfMass() const;

    /// Pose of the object, as the physics world holds it (metres, world).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    /// Teleports a dynamic body or moves a kinematic one at the next step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Force given in the object's local frame.
    void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    /// Rebuilds the compound shape from the colliders now below the body;
    /// call it after moving a solid child collider relative to the body.
    void RebuildShape();

    bool IsRegistered() const { return proxy_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class WorldImpl;
    friend class BodyBuilder;

    BodyProxy* proxy_ = nullptr;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool hasCustomCenterOfMass_ = false;
    glm::vec3 customCenterOfMass_{0.0f};
    // Held while the body is not registered, handed over when it is.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
};
