#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

class Mesh;
class MeshBuilder;
class Polyline;

/// How a street looks across its width. "Forward" lanes run along the
/// centre line's direction on its right; "backward" lanes on its left.
struct RoadStyle {
    float laneWidthMetres = 3.3f;
    int lanesForward = 1;
    int lanesBackward = 1;
    float pavementWidthMetres = 3.2f;
    float kerbHeightMetres = 0.15f;
    bool pavementLeft = true;
    bool pavementRight = true;
    float markingWidthMetres = 0.15f;
    float dashMetres = 3.0f;
    float gapMetres = 6.0f;
    /// Between the two directions: none, dashed, or a double solid line.
    enum class Centre { None, Dashed, DoubleSolid } centre = Centre::Dashed;
    /// Solid lines along both asphalt edges.
    bool edgeLines = true;
    /// Metres cut off the centre line at its start and end (where a
    /// junction's own surface takes over).
    float trimStartMetres = 0.0f;
    float trimEndMetres = 0.0f;
    /// Lane markings stop this far from both ends (before crossings).
    float markingGapMetres = 0.0f;
};

/// Sub-meshes of the road meshes, drawn with materials "Asphalt",
/// "RoadMarking" and "Pavement".
constexpr int kRoadAsphaltSubMesh = 0;
constexpr int kRoadMarkingSubMesh = 1;
constexpr int kRoadPavementSubMesh = 2;

/// Road surfaces from curve samples (the baked lanes' Bézier samples, about
/// one per metre): carriageways with lane markings, pavements with kerbs,
/// junction squares, zebra crossings, stop lines and bus stop bays.
/// Markings lie `kMarkingLiftMetres` above the asphalt and their material
/// pulls them towards the camera, so they never flicker against the road;
/// overlapping asphalt pieces share the world-aligned texture, so their
/// overlap does not show. All pieces go into the builder's sub-meshes 0…2.
class RoadGeometry {
public:
    static constexpr float kMarkingLiftMetres = 0.02f;
    static const glm::vec4 kWhite;
    static const glm::vec4 kYellow;
    static const glm::vec4 kKerb;

    /// Width of the asphalt.
    static float CarriagewayWidth(const RoadStyle& style);
    /// A street along `centre` (samples at road height).
    static void AddRoad(MeshBuilder& builder, std::span<const glm::vec3> centre,
                        const RoadStyle& style);
    static std::shared_ptr<Mesh> BuildRoad(std::span<const glm::vec3> centre,
                                           const RoadStyle& style, std::string name = "Road");

    // --- markings (sub-mesh 1, in the builder's current colour) -----------
    static void AddSolidLine(MeshBuilder& builder, const Polyline& line, float offset, float width);
    static void AddDashedLine(MeshBuilder& builder, const Polyline& line, float offset, float width,
                              float dashMetres, float gapMetres);
    /// Zebra bars across a road `roadWidth` wide, `depthMetres` deep along
    /// `roadDirection`, centred on `center`.
    static void AddZebraCrossing(MeshBuilder& builder, const glm::vec3& center,
                                 const glm::vec3& roadDirection, float roadWidth,
                                 float depthMetres = 3.0f);
    /// A solid bar from `from` to `to` (where cars wait at a red light).
    static void AddStopLine(MeshBuilder& builder, const glm::vec3& from, const glm::vec3& to,
                            float widthMetres = 0.4f);
    /// A bus stop bay on the lane whose centre is `laneCentre`, between two
    /// distances along it: a yellow box with a zigzag and "BUS STOP" written
    /// in it, readable when arriving.
    static void AddStopBay(MeshBuilder& builder, const Polyline& laneCentre, float fromMetres,
                           float toMetres, float widthMetres);
    /// Block letters (A–Z, 0–9, space) lying on the road, `heightMetres`
    /// long along `direction`, starting at `start`.
    static void AddRoadText(MeshBuilder& builder, std::string_view text, const glm::vec3& start,
                            const glm::vec3& direction, float heightMetres);

    // --- surfaces -----------------------------------------------------------
    /// A raised pavement strip between two offsets, its kerb face towards
    /// the road (on the side of `innerOffset`). Sub-mesh 2.
    static void AddPavement(MeshBuilder& builder, const Polyline& line, float innerOffset,
                            float outerOffset, float kerbHeight);
    /// A junction square: asphalt `halfSize` around `center` and raised
    /// pavement corners `pavementWidth` wide around it.
    static void AddJunction(MeshBuilder& builder, const glm::vec3& center,
                            const glm::vec2& halfSize, float pavementWidth, float kerbHeight);
    /// A flat asphalt patch inside a convex outline (odd-shaped junctions).
    static void AddAsphaltPatch(MeshBuilder& builder, std::span<const glm::vec3> outline);
    /// A flat rectangle facing up, in the builder's current sub-mesh.
    static void AddGround(MeshBuilder& builder, const glm::vec2& min, const glm::vec2& max,
                          float height);
};
