#pragma once
#include "platform/physics/Collider.h"
#include "platform/physics/TriangleMesh.h"

/// A triangle-mesh collider for static scenery (ground, kerbs, buildings).
/// It belongs on objects without a body or with a kinematic one; on a
/// dynamic body it is left out with a logged error. A mesh with no triangles
/// or an index beyond the vertices is rejected the same way.
class MeshCollider : public Collider {
public:
    ShapeType Type() const override { return ShapeType::Mesh; }

    const TriangleMesh& Mesh() const { return mesh_; }
    /// Takes the triangles; the shape is rebuilt before the next step.
    void SetMesh(TriangleMesh mesh);

private:
    TriangleMesh mesh_;
};
