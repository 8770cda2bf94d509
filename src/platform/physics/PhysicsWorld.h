#pragma once
#include <cstdint>
#include <memory>

#include "platform/runtime/EngineSystem.h"

class WorldImpl;

/// The physics world of one Engine: Bullet's discrete dynamics world at a
/// fixed step, as an engine system.
///
/// How it works. Colliders, rigid bodies and raycast vehicles register here
/// when they are enabled in an active hierarchy. Every `FixedStep(dt)`, after
/// all components' FixedUpdate:
///   1. registrations made since the last step are built into Bullet shapes
///      and bodies; kinematic bodies, triggers and moved static colliders take
///      the pose of their Transforms;
///   2. Bullet steps once by exactly `dt` with no internal sub-steps, so a run
///      with the same inputs repeats bit for bit;
///   3. dynamic bodies write their poses back to their Transforms;
///   4. trigger and collision callbacks of the step are dispatched, after the
///      step and never inside it (exits caused by a collider leaving the world
///      come first).
///
/// Frame. The world frame is the game's left-handed one (x right, y up, z
/// forward). Bullet is frame-agnostic numerically, so positions and
/// quaternions map 1:1; a positive rotation about +y turns +z towards +x.
/// Gravity is (0, −9.81, 0) m/s².
///
/// The world is added to the running Engine on first use (`Instance()`), or
/// by the app with `engine.AddSystem(std::make_unique<PhysicsWorld>())`.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The running Engine's world, added to the Engine when it has none.
    static PhysicsWorld& Instance();
    /// The running Engine's world, or null when it has none or no Engine runs.
    static PhysicsWorld* Find();

    /// Steps the world once by `stepSeconds` and dispatches its callbacks;
    /// called by the Engine after every round of FixedUpdate.
    void FixedStep(float stepSeconds) override;

    /// Physics steps taken so far.
    std::uint64_t StepCount() const;
    /// Registered rigid bodies and colliders.
    int BodyCount() const;
    int ColliderCount() const;

    /// The Bullet side, for the physics folder's own files (its type is
    /// only declared here, so nothing else can use it).
    WorldImpl& Impl() { return *impl_; }

private:
    std::unique_ptr<WorldImpl> impl_;
};
