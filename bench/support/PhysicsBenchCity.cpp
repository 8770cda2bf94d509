/*
 * Builds two kinds of collision scenery: GroundMesh makes one mesh of flat square cells, and
 * BoxCity makes a box floor with a grid of box blocks on it. The block heights come from a
 * Sequence with a fixed seed, so the same arguments give the same city in each run.
 */
#include "support/PhysicsBenchCity.h"

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/runtime/GameObject.h"

namespace PhysicsBenchCity {

GameObject* GroundMesh(int cells, float cellMetres) {
    TriangleMesh mesh;
    const float half = cells * cellMetres * 0.5f;
    for (int row = 0; row < cells; ++row) {
        // Rows 3, 7, 11 and so on lie 0.15 higher than the others.
        const float height = (row % 4 == 3) ? 0.15f : 0.0f;
        for (int column = 0; column < cells; ++column) {
            const float x0 = column * cellMetres - half, z0 = row * cellMetres - half;
            const float x1 = x0 + cellMetres, z1 = z0 + cellMetres;
            mesh.AddQuad({x0, height, z0}, {x0, height, z1}, {x1, height, z1}, {x1, height, z0});
        }
    }
    GameObject* ground = GameObject::Create("GroundMesh");
    ground->tag = "Ground";
    ground->AddComponent<MeshCollider>()->SetMesh(std::move(mesh));
    return ground;
}

void BoxCity(int blocks, float spacingMetres) {
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 unit high, so a centre at -0.5 puts the top of the ground at y = 0, where the
    // blocks stand.
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    const float size = blocks * spacingMetres + 100.0f;
    ground->AddComponent<BoxCollider>()->SetSize({size, 1.0f, size});
    const float half = blocks * spacingMetres * 0.5f;
    Sequence heights(7);
    for (int row = 0; row < blocks; ++row) {
        for (int column = 0; column < blocks; ++column) {
            GameObject* block = GameObject::Create("Block" + std::to_string(row * blocks + column));
            const float height = heights.Next(6.0f, 40.0f);
            block->transform().SetPosition(
                {column * spacingMetres - half, height * 0.5f, row * spacingMetres - half});
            const float footprint = spacingMetres * 0.6f;
            block->AddComponent<BoxCollider>()->SetSize({footprint, height, footprint});
        }
    }
}

// Three xorshift steps, then the low 24 bits divided by 2^24 give a fraction from 0 to just under
// 1. A zero state would stay zero, so the seed must not be 0.
float Sequence::Next(float low, float high) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return low + (high - low) * static_cast<float>(state_ & 0xFFFFFF) / 16777216.0f;
}

}  // namespace PhysicsBenchCity
