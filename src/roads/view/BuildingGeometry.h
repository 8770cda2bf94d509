#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

class Mesh;
class MeshBuilder;

/// How one building looks. Sizes in metres: x is the width of the street
/// front, z the depth behind it, y the height to the roof.
struct BuildingStyle {
    glm::vec3 size{16.0f, 21.0f, 14.0f};
    float floorHeightMetres = 3.2f;
    /// Width of one window bay along a facade.
    float bayWidthMetres = 3.0f;
    glm::vec4 wallColor{0.78f, 0.7f, 0.6f, 1.0f};
    /// Floor bands, cornice and parapet.
    glm::vec4 trimColor{0.88f, 0.86f, 0.82f, 1.0f};
    glm::vec4 roofColor{0.36f, 0.35f, 0.34f, 1.0f};
    glm::vec4 windowColor{0.30f, 0.38f, 0.46f, 1.0f};
    /// Shop windows and an awning on the street front's ground floor.
    bool shopFront = true;
    glm::vec4 awningColor{0.7f, 0.15f, 0.12f, 1.0f};
    /// Share of windows lit at night (chosen by `seed`).
    float litWindowShare = 0.45f;
    std::uint32_t seed = 1;
};

/// Sub-meshes of building meshes: walls, roofs and trims with material
/// "Wall"; windows with "Window" (lit windows glow at night).
constexpr int kBuildingWallSubMesh = 0;
constexpr int kBuildingWindowSubMesh = 1;

/// A rectangular city block to fill with buildings along its edges.
struct BlockStyle {
    /// Block corners on the ground (x, z), the pavement's back edge.
    glm::vec2 min{0.0f};
    glm::vec2 max{60.0f};
    float groundHeight = 0.15f;
    float minHeightMetres = 9.0f;
    float maxHeightMetres = 30.0f;
    float depthMetres = 14.0f;
    float minFrontMetres = 10.0f;
    float maxFrontMetres = 22.0f;
    std::uint32_t seed = 1;
};

/// Buildings from a few numbers: a facade of window bays floor by floor,
/// floor bands and a cornice, a flat roof with a parapet and roof boxes,
/// shop windows with awnings at street level. Every face is built, so a
/// building looks right from any side.
class BuildingGeometry {
public:
    /// A building standing on `groundCenter`, its street front facing
    /// −z turned by `yawDegrees` (positive turns towards +x).
    static void AddBuilding(MeshBuilder& builder, const glm::vec3& groundCenter, float yawDegrees,
                            const BuildingStyle& style);
    static std::shared_ptr<Mesh> BuildBuilding(const BuildingStyle& style);
    /// Fills the block's four edges with buildings facing outwards, their
    /// styles varied from the block's seed. Returns how many were made.
    static int AddBlock(MeshBuilder& builder, const BlockStyle& block);
    /// A pleasant wall colour from the city palette.
    static glm::vec4 PaletteWall(std::uint32_t index);
};
