#pragma once
// Builds a body's compound shape and mass properties and applies its
// settings to Bullet.
#include <btBulletDynamicsCommon.h>

struct BodyProxy;

class BodyBuilder {
public:
    /// (Re)builds the body from its solid colliders at the object's current
    /// pose: compound shape, centre of mass, inertia, motion kind and
    /// settings. A dynamic body keeps its velocity; one that just became
    /// dynamic starts at rest. Takes the body out of the world and puts it
    /// back in.
    static void Rebuild(BodyProxy& proxy, btDiscreteDynamicsWorld& world, float stepSeconds);
    /// Damping and gravity from the Rigidbody's fields.
    static void ApplySettings(BodyProxy& proxy, float stepSeconds, const btVector3& gravity);
    /// Takes the body out of the world (contacts and pairs go with it).
    static void RemoveFromWorld(BodyProxy& proxy, btDiscreteDynamicsWorld& world);
    /// Pose of the centre of mass for an object pose.
    static btTransform CenterOfMassTransform(const BodyProxy& proxy);

private:
    struct Motion {
        btVector3 velocity{0, 0, 0};
        btVector3 spin{0, 0, 0};
    };
    static Motion CurrentMotion(const BodyProxy& proxy);
};
