#pragma once
// Small synthetic cities for the physics benchmarks.
#include <cstdint>

class GameObject;

namespace PhysicsBenchCity {

/// A static ground mesh of `cells` × `cells` quads, `cellMetres` each,
/// centred on the origin, with kerb-like steps every fourth row.
GameObject* GroundMesh(int cells, float cellMetres);

/// A flat ground box and a grid of `blocks` × `blocks` building boxes on
/// `spacingMetres` centres, leaving streets between them.
void BoxCity(int blocks, float spacingMetres);

/// A deterministic generator for benchmark inputs (xorshift).
class Sequence {
public:
    explicit Sequence(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    /// Uniform in [low, high).
    float Next(float low, float high);

private:
    std::uint32_t state_;
};

}  // namespace PhysicsBenchCity
