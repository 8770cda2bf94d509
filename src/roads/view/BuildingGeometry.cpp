/*
 * Builds box-shaped buildings out of quads and boxes, singly or as rows round a city block.
 * AddBlock walks the block's four edges, draws a style for each building and hands it to
 * AddBuilding, which works in the building's own frame (street front towards −z, ground at y = 0)
 * and adds walls, then windows and trims facade by facade, then the roof. All variety comes from
 * hashed seeds, so the same style or block gives the same mesh again. The draws form a sequence:
 * an extra draw, or a changed order, alters everything drawn after it.
 */
#include "roads/view/BuildingGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Rotations.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace {
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// Windows stand 4 cm off the wall; in the wall's own plane the two would flicker.
constexpr float kWindowOutset = 0.04f;
/// The faces of a street-front sill nobody sees: its ends, bottom and back
/// (the street front faces −z).
constexpr unsigned kSillHidden = 1u | 2u | 8u | 16u;

// Scrambles the bits so that neighbouring seeds give unrelated values. Zero maps to zero, which is
// why the callers add a constant first.
std::uint32_t Mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Moves `state` on and returns a draw from 0 to 1, both ends included: the low 24 bits fit a float
// exactly and are divided by their largest value.
float Unit(std::uint32_t& state) {
    state = Mix(state + 0x9E3779B9u);
    return static_cast<float>(state & 0xFFFFFFu) / 16777215.0f;
}

/// One facade of a building, in the building's frame: it runs from
/// `origin` along `along` for `width` metres, facing `outward`.
struct Facade {
    glm::vec3 origin;
    // `along` and `outward` must be unit vectors along the x or z axis, because their absolute
    // values are used to build box sizes.
    glm::vec3 along;
    glm::vec3 outward;
    float width;
    bool street;
};

/// A building's windows have one shape, its own: narrow and tall or wide
/// and low (from its seed, leaving the lit-window draws alone).
glm::vec2 WindowSize(const BuildingStyle& s, float bay) {
    // Windows and sills both call this and must pass the same bay to match. With a 3 m bay and 3 m
    // floors a window is 1.2 to 1.9 m wide (2.04 m is capped) and 1.26 to 1.74 m high.
    std::uint32_t look = Mix(s.seed * 2246822519u + 7u);
    const float wide = Unit(look), tall = Unit(look);
    return {std::min(bay * (0.4f + 0.28f * wide), 1.9f),
            s.floorHeightMetres * (0.42f + 0.16f * tall)};
}

void AddWindowsOnFacade(MeshBuilder& b, const Facade& f, const BuildingStyle& s,
                        std::uint32_t& random) {
    // Whole bays only, then stretched to fill the facade: 10 m at 3 m a bay gives 3 bays of 3.33
    // m. AddTrimsOnFacade repeats this sum and the one for floors, and the two must stay equal or
    // the sills drift off the windows.
    const int bays = std::max(1, static_cast<int>(std::floor(f.width / s.bayWidthMetres)));
    const float bay = f.width / static_cast<float>(bays);
    // The 0.6 m taken off is the allowance AddBlock adds above the floors: 16 m with 3 m floors
    // gives 15.4 / 3, so 5 floors.
    const int floors =
        std::max(1, static_cast<int>(std::floor((s.size.y - 0.6f) / s.floorHeightMetres)));
    const glm::vec2 window = WindowSize(s, bay);
    const float windowWidth = window.x;
    const float windowHeight = window.y;
    // Behind a shop front the ground floor gets the shop windows below instead.
    const int firstFloor = f.street && s.shopFront ? 1 : 0;
    b.SetSubMesh(kBuildingWindowSubMesh);
    for (int floor = firstFloor; floor < floors; ++floor) {
        const float bottom =
            static_cast<float>(floor) * s.floorHeightMetres + s.floorHeightMetres * 0.3f;
        for (int i = 0; i < bays; ++i) {
            const float centre = (static_cast<float>(i) + 0.5f) * bay;
            // Each window takes two draws, first lit or dark, then its brightness of 0.85 to 1.15.
            // The state is shared by all facades and the roof, so a change in the number of
            // windows also changes the roof boxes.
            const bool lit = Unit(random) < s.litWindowShare;
            // Vertex alpha masks the night glow: lit windows glow, others stay dark.
            b.SetColor(glm::vec4(glm::vec3(s.windowColor) * (0.85f + 0.3f * Unit(random)),
                                 lit ? 1.0f : 0.0f));
            const glm::vec3 base =
                f.origin + f.along * (centre - windowWidth * 0.5f) + f.outward * kWindowOutset;
            const glm::vec3 p0 = base + kUp * bottom, p1 = base + kUp * (bottom + windowHeight);
            b.AddQuadFacing(p0, p1, p1 + f.along * windowWidth, p0 + f.along * windowWidth,
                            f.outward);
        }
    }
    if (!(f.street && s.shopFront)) return;
    // Shop windows: wide and low, one per two bays.
    for (int i = 0; i + 1 < bays || i == 0; i += 2) {
        // Two 3 m bays give a 5 m window with half a metre of wall at each end; a facade of one
        // bay uses its own width. With five bays the windows start at bays 0 and 2, and the last
        // bay stays blank.
        const float span = std::min(bay * 2.0f, f.width) - 1.0f;
        const glm::vec3 base =
            f.origin + f.along * (static_cast<float>(i) * bay + 0.5f) + f.outward * kWindowOutset;
        // Shops keep their lights on more often than homes.
        const bool lit = Unit(random) < s.litWindowShare * 1.7f;
        b.SetColor(glm::vec4(glm::vec3(s.windowColor) * 1.15f, lit ? 1.0f : 0.0f));
        const glm::vec3 p0 = base + kUp * 0.5f, p1 = base + kUp * 2.6f;
        b.AddQuadFacing(p0, p1, p1 + f.along * span, p0 + f.along * span, f.outward);
    }
}

/// A sign board over each shop, its name in light blocks on a dark board.
void AddShopSigns(MeshBuilder& b, const Facade& f, const BuildingStyle& s, float bay, int bays) {
    // The letters draw from a state of their own, so signs do not disturb the windows or the roof.
    std::uint32_t letters = Mix(s.seed * 3266489917u + 11u);
    const glm::vec3 across = glm::abs(f.along), out = glm::abs(f.outward);
    const glm::vec4 ink = glm::mix(s.awningColor, glm::vec4(1.0f), 0.55f);
    for (int i = 0; i + 1 < bays || i == 0; i += 2) {
        // `bay` and `bays` must be those of the shop windows: the board starts 0.8 m in and is 1.6
        // m shorter than the pair of bays, which centres it over its window.
        const float span = std::min(bay * 2.0f, f.width) - 1.6f;
        const glm::vec3 start =
            f.origin + f.along * (static_cast<float>(i) * bay + 0.8f) + f.outward * 0.1f;
        b.SetColor(glm::vec4(0.12f, 0.12f, 0.14f, 1.0f));
        b.AddBox(start + f.along * (span * 0.5f) + kUp * 3.55f,
                 across * span + out * 0.12f + kUp * 0.5f);
        b.SetColor(ink);
        // Three to six blocks, or seven when the draw is exactly 1. They share the middle 80
        // percent of the board: on 4.4 m, four blocks have a pitch of 0.88 m and centres at 0.88,
        // 1.76, 2.64 and 3.52 m.
        const int count = 3 + static_cast<int>(Unit(letters) * 4.0f);
        const float pitch = span * 0.8f / static_cast<float>(count);
        for (int k = 0; k < count; ++k) {
            const float at = span * 0.1f + pitch * (static_cast<float>(k) + 0.5f);
            // The board's face is 0.16 m off the wall and the blocks reach 0.19 m, so they stand 3
            // cm proud of it.
            b.AddBox(start + f.along * at + f.outward * 0.07f + kUp * 3.55f,
                     across * (pitch * 0.7f) + out * 0.04f + kUp * (0.22f + 0.1f * Unit(letters)));
        }
    }
}

void AddTrimsOnFacade(MeshBuilder& b, const Facade& f, const BuildingStyle& s) {
    b.SetSubMesh(kBuildingWallSubMesh);
    b.SetColor(s.trimColor);
    const int floors =
        std::max(1, static_cast<int>(std::floor((s.size.y - 0.6f) / s.floorHeightMetres)));
    // Bands mark the joints between floors, so they start at floor 1 and a single-storey building
    // has none.
    for (int floor = 1; floor < floors; ++floor) {
        const float y = static_cast<float>(floor) * s.floorHeightMetres;
        const glm::vec3 c = f.origin + f.along * (f.width * 0.5f) + f.outward * 0.06f + kUp * y;
        const glm::vec3 size =
            glm::abs(f.along) * f.width + glm::abs(f.outward) * 0.12f + kUp * 0.18f;
        b.AddBox(c, size, 8u);
    }
    // A sill under every window of the street front (the other sides go
    // without); only its top and front are built, four triangles.
    const int bays = std::max(1, static_cast<int>(std::floor(f.width / s.bayWidthMetres)));
    const float bay = f.width / static_cast<float>(bays);
    const glm::vec2 window = WindowSize(s, bay);
    const int firstFloor = f.street && s.shopFront ? 1 : 0;
    const glm::vec3 across = glm::abs(f.along), out = glm::abs(f.outward);
    for (int floor = firstFloor; f.street && floor < floors; ++floor) {
        const float bottom =
            static_cast<float>(floor) * s.floorHeightMetres + s.floorHeightMetres * 0.3f;
        for (int i = 0; i < bays; ++i) {
            const float centre = (static_cast<float>(i) + 0.5f) * bay;
            // The sill's top ends 1 cm below the window and it sticks out 0.1 m past each side.
            b.AddBox(f.origin + f.along * centre + f.outward * 0.08f + kUp * (bottom - 0.05f),
                     across * (window.x + 0.2f) + out * 0.16f + kUp * 0.08f, kSillHidden);
        }
    }
    if (f.street && s.shopFront) {
        b.SetColor(s.awningColor);
        // The awning reaches from the wall to 1.4 m out, at a height between the shop windows' top
        // at 2.6 m and the signs' lower edge at 3.3 m.
        const glm::vec3 c = f.origin + f.along * (f.width * 0.5f) + f.outward * 0.7f + kUp * 3.0f;
        b.AddBox(c,
                 glm::abs(f.along) * (f.width - 0.6f) + glm::abs(f.outward) * 1.4f + kUp * 0.12f);
        AddShopSigns(b, f, s, bay, bays);
    } else if (f.street) {
        // A front door with a small canopy in the middle of the street front.
        const glm::vec3 door = f.origin + f.along * (f.width * 0.5f) + f.outward * 0.03f;
        b.SetColor(glm::vec4(0.28f, 0.2f, 0.14f, 1.0f));
        b.AddBox(door + kUp * 1.2f, across * 1.4f + out * 0.06f + kUp * 2.4f, 8u);
        b.SetColor(s.trimColor);
        b.AddBox(door + f.outward * 0.4f + kUp * 2.6f, across * 2.0f + out * 0.8f + kUp * 0.1f);
    }
}

void AddRoof(MeshBuilder& b, const BuildingStyle& s, std::uint32_t& random) {
    const glm::vec3 half = s.size * 0.5f;
    b.SetSubMesh(kBuildingWallSubMesh);
    b.SetColor(s.roofColor);
    // The walls come without a top face, so this quad is the roof's only surface.
    b.AddQuadFacing(glm::vec3(-half.x, s.size.y, -half.z), glm::vec3(-half.x, s.size.y, half.z),
                    glm::vec3(half.x, s.size.y, half.z), glm::vec3(half.x, s.size.y, -half.z), kUp);
    // Parapet and cornice around the roof.
    b.SetColor(s.trimColor);
    const float t = 0.3f, h = 0.6f;
    b.AddBox(glm::vec3(0, s.size.y + h * 0.5f, -half.z + t * 0.5f), glm::vec3(s.size.x, h, t), 8u);
    b.AddBox(glm::vec3(0, s.size.y + h * 0.5f, half.z - t * 0.5f), glm::vec3(s.size.x, h, t), 8u);
    // The side parapets are shortened by both thicknesses to fit between the front and back ones:
    // on a 12 m deep roof they are 11.4 m long.
    b.AddBox(glm::vec3(-half.x + t * 0.5f, s.size.y + h * 0.5f, 0),
             glm::vec3(t, h, s.size.z - 2 * t), 8u);
    b.AddBox(glm::vec3(half.x - t * 0.5f, s.size.y + h * 0.5f, 0),
             glm::vec3(t, h, s.size.z - 2 * t), 8u);
    // The cornice stands 0.2 m out all round. Its top is left out because it would lie in the same
    // plane as the roof, at size.y.
    b.AddBox(glm::vec3(0, s.size.y - 0.2f, 0), glm::vec3(s.size.x + 0.4f, 0.4f, s.size.z + 0.4f),
             4u);
    // A stair house or machine room, and a vent box.
    b.SetColor(glm::mix(s.roofColor, glm::vec4(0.6f, 0.6f, 0.6f, 1.0f), 0.5f));
    const glm::vec3 box(s.size.x * (0.2f + 0.15f * Unit(random)), 2.2f,
                        s.size.z * (0.2f + 0.15f * Unit(random)));
    // The box keeps at least half a metre from the roof's edge, clear of the 0.3 m parapet: on a
    // 12 m roof a 3 m box has its centre within 4 m of the middle, so it ends at 5.5 m of 6.
    const glm::vec3 at((Unit(random) - 0.5f) * (s.size.x - box.x - 1.0f), s.size.y + box.y * 0.5f,
                       (Unit(random) - 0.5f) * (s.size.z - box.z - 1.0f));
    b.AddBox(at, box, 8u);
    // Mirroring the position puts the vent on the other side of the roof's middle.
    b.AddBox(glm::vec3(-at.x * 0.6f, s.size.y + 0.5f, -at.z * 0.6f), glm::vec3(1.6f, 1.0f, 1.2f),
             8u);
}
}  // namespace

void BuildingGeometry::AddBuilding(MeshBuilder& b, const glm::vec3& groundCenter, float yawDegrees,
                                   const BuildingStyle& s) {
    // Everything up to PopTransform is given in the building's frame; without the pop the next
    // building would be placed relative to this one.
    b.PushTransform(groundCenter, Rotations::Euler(0.0f, yawDegrees, 0.0f));
    std::uint32_t random = Mix(s.seed * 747796405u + 1u);
    const glm::vec3 half = s.size * 0.5f;
    b.SetSubMesh(kBuildingWallSubMesh);
    // The wall box leaves out its top as well as its bottom, since AddRoof closes it.
    b.SetColor(s.wallColor);
    // Walls (no bottom face: it stands on the ground).
    b.AddBox(glm::vec3(0.0f, half.y, 0.0f), s.size, 8u | 4u);
    // Only the facade facing −z is a street front; sills, door, shop windows and signs appear
    // there alone.
    const Facade facades[4] = {
        {glm::vec3(-half.x, 0, -half.z), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), s.size.x, true},
        {glm::vec3(half.x, 0, half.z), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), s.size.x, false},
        {glm::vec3(half.x, 0, -half.z), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), s.size.z, false},
        {glm::vec3(-half.x, 0, half.z), glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0), s.size.z, false},
    };
    for (const Facade& f : facades) {
        AddWindowsOnFacade(b, f, s, random);
        AddTrimsOnFacade(b, f, s);
    }
    AddRoof(b, s, random);
    b.SetSubMesh(kBuildingWallSubMesh);
    b.PopTransform();
}

std::shared_ptr<Mesh> BuildingGeometry::BuildBuilding(const BuildingStyle& style) {
    MeshBuilder b;
    AddBuilding(b, glm::vec3(0.0f), 0.0f, style);
    return b.Build("Building");
}

glm::vec4 BuildingGeometry::PaletteWall(std::uint32_t index) {
    static const glm::vec4 kPalette[] = {
        {0.80f, 0.72f, 0.60f, 1}, {0.70f, 0.45f, 0.35f, 1}, {0.85f, 0.82f, 0.74f, 1},
        {0.62f, 0.64f, 0.66f, 1}, {0.76f, 0.60f, 0.42f, 1}, {0.56f, 0.36f, 0.30f, 1},
        {0.88f, 0.86f, 0.80f, 1}, {0.66f, 0.70f, 0.62f, 1}, {0.82f, 0.68f, 0.55f, 1},
        {0.48f, 0.50f, 0.54f, 1},
    };
    // Any index is allowed and wraps round: 13 gives the fourth colour.
    return kPalette[index % std::size(kPalette)];
}

// Returns how many buildings were added, which is 0 when every edge is too short for one.
int BuildingGeometry::AddBlock(MeshBuilder& b, const BlockStyle& block) {
    std::uint32_t random = Mix(block.seed * 2654435761u + 7u);
    int count = 0;
    const glm::vec2 size = block.max - block.min;
    // At most half the shorter side, so that opposite rows meet back to back instead of
    // overlapping: a 20 by 50 m block asked for 12 m gets 10 m.
    const float depth = std::min(block.depthMetres, std::min(size.x, size.y) * 0.5f);
    // Each edge: an origin, the way along it, the outward street direction and its yaw.
    struct Edge {
        glm::vec2 from;
        glm::vec2 along;
        float length;
        float yaw;
    };
    const Edge edges[4] = {
        {block.min, {1, 0}, size.x, 0.0f},                     // front faces -z
        {block.max, {-1, 0}, size.x, 180.0f},                  // faces +z
        {{block.max.x, block.min.y}, {0, 1}, size.y, -90.0f},  // faces +x
        {{block.min.x, block.max.y}, {0, -1}, size.y, 90.0f},  // faces -x
    };
    for (int e = 0; e < 4; ++e) {
        const Edge& edge = edges[e];
        // Side edges leave the corners to the front and back rows.
        const float start = e < 2 ? 0.0f : depth;
        // With a depth of 10 m, a 50 m side edge is built from 10 to 40 m.
        const float end = e < 2 ? edge.length : edge.length - depth;
        float at = start;
        // A row too short for 60 percent of the smallest front stays open. `minFrontMetres` must
        // be above zero, or a filled row would never end the loop.
        while (end - at >= block.minFrontMetres * 0.6f) {
            float front = glm::mix(block.minFrontMetres, block.maxFrontMetres, Unit(random));
            // A rest too narrow for another building goes to this one, so a row is filled to its
            // end and a front may leave the range: with a 10 m minimum and 21 m left, a draw of
            // 15.5 m would leave 5.5 m, under 6, so the front becomes 21 m. With 8 m left it
            // becomes 8 m.
            if (end - at - front < block.minFrontMetres * 0.6f) front = end - at;
            BuildingStyle style;
            style.size = glm::vec3(
                front, glm::mix(block.minHeightMetres, block.maxHeightMetres, Unit(random)), depth);
            // Rounds to whole floors and adds the 0.6 m the floor count takes off again: with 3 m
            // floors, 16.2 m becomes 5 floors and 15.6 m.
            style.size.y =
                std::round(style.size.y / style.floorHeightMetres) * style.floorHeightMetres + 0.6f;
            // Mix only reads the state here and does not move it on; the Unit draws that follow
            // do, so the seed below comes from a different state.
            style.wallColor = PaletteWall(Mix(random) % 10u);
            style.roofColor = glm::vec4(glm::vec3(0.3f + 0.1f * Unit(random)), 1.0f);
            style.shopFront = Unit(random) < 0.7f;
            style.awningColor =
                PaletteWall(Mix(random + 3u) % 10u) * glm::vec4(0.8f, 0.6f, 0.6f, 1.0f);
            style.bayWidthMetres = 2.6f + Unit(random) * 1.0f;
            style.seed = Mix(random);
            const glm::vec2 mid = edge.from + edge.along * (at + front * 0.5f);
            // A quarter turn of `along` points into the block on all four edges: (1, 0) gives (0,
            // 1), from the front edge towards +z.
            const glm::vec2 inward(-edge.along.y, edge.along.x);
            // AddBuilding wants the centre of the footprint: from a corner at (0, 0), a 12 m front
            // 10 m deep is centred at (6, 5), and its street face lies on the block's edge.
            const glm::vec2 center = mid + inward * (depth * 0.5f);
            AddBuilding(b, glm::vec3(center.x, block.groundHeight, center.y), edge.yaw, style);
            ++count;
            at += front;
        }
    }
    return count;
}
