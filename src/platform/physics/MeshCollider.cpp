/*
 * Takes over the given triangles, then reports the shape change.
 */
#include "platform/physics/MeshCollider.h"

void MeshCollider::SetMesh(TriangleMesh mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}
