#pragma once
#include <cstdint>
#include <memory>

class Texture2D;

/// The surface textures of the generated city, made in code (seeded, so
/// every run makes the same pixels). All tile seamlessly.
class ProceduralTextures {
public:
    /// Fine grey grain with darker patches; meant for `_WorldUV` = 4 m.
    static std::shared_ptr<Texture2D> Asphalt(int size = 256, std::uint32_t seed = 11);
    /// Square paving slabs with joints, four slabs across; for 2 m tiles.
    static std::shared_ptr<Texture2D> Paving(int size = 128, std::uint32_t seed = 23);
    /// Mottled grass.
    static std::shared_ptr<Texture2D> Grass(int size = 128, std::uint32_t seed = 31);
    /// Half dot, half gap along u (dotted tutorial and route lines).
    static std::shared_ptr<Texture2D> Dotted(int size = 64);
    /// Opaque in the middle, soft at the two long edges (route lines).
    static std::shared_ptr<Texture2D> SoftLine(int size = 64);
    /// A crisp white disc with a smooth edge (round UI pictures, dials).
    static std::shared_ptr<Texture2D> Disc(int size = 64);
    /// A soft round drop (rain particles).
    static std::shared_ptr<Texture2D> Drop(int size = 32);
};
