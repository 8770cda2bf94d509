/*
 * Generates a demo city from a seed: a street grid with one wide avenue, then junctions, blocks,
 * lanes, a bus stop and parked cars. Build fills a City, which the building steps share and which
 * holds the grid lines, road styles, random state and result. Meshes go under the root object,
 * lights and flares under a separate lamps object that batching leaves alone. The order of the
 * steps matters: they draw from one random sequence, and the bus stop needs the finished bus lane.
 */
#include "demo/SampleCity.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/math/Rotations.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelParts.h"
#include "platform/render/Polyline.h"
#include "platform/render/PropGeometry.h"
#include "platform/render/RoadGeometry.h"
#include "platform/render/StaticBatching.h"
#include "platform/runtime/GameObject.h"
#include "roads/view/BuildingGeometry.h"
#include "vehicle/view/CarGeometry.h"

namespace {
using Materials = ModelParts::Materials;
constexpr float kStubMetres = 70.0f;
constexpr float kSampleStepMetres = 2.0f;
constexpr float kCrossingGapMetres = 2.5f;
constexpr float kKerb = 0.15f;

std::vector<glm::vec3> Samples(const glm::vec3& from, const glm::vec3& to) {
    const float length = glm::distance(from, to);
    // Rounding up keeps the spacing at 2 m or less: 5 m gives 3 steps and 4 points about 1.67 m
    // apart. With at least one step, equal ends do not divide by zero and still give two points.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kSampleStepMetres)));
    std::vector<glm::vec3> points;
    for (int i = 0; i <= steps; ++i)
        points.push_back(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    return points;
}

/// The street grid and everything placed along it.
struct City {
    SampleCityOptions o;
    SampleCity out;
    std::vector<float> xs, zs;
    int avenue = 0;
    RoadStyle minor, wide;
    std::uint32_t random = 1;

    // Steps a linear congruential generator that wraps at 32 bits. Its top 24 bits fit a float
    // exactly, so the result is at least 0 and below 1. Each draw moves the shared state, so an
    // added call changes the values drawn after it.
    float Unit() {
        random = random * 1664525u + 1013904223u;
        return static_cast<float>(random >> 8) / 16777216.0f;
    }
    const RoadStyle& StyleEW(int j) const { return j == avenue ? wide : minor; }
    float HalfEW(int j) const { return RoadGeometry::CarriagewayWidth(StyleEW(j)) * 0.5f; }
    // The index is ignored because north-south streets all have the minor style; only the
    // east-west avenue is wide.
    float HalfNS(int) const { return RoadGeometry::CarriagewayWidth(minor) * 0.5f; }
    float West() const { return xs.front() - kStubMetres; }
    float East() const { return xs.back() + kStubMetres; }
    Transform& Root() { return out.root->transform(); }
    Transform& Lamps() { return out.lamps->transform(); }
};

void AddLamp(City& c, const glm::vec3& at, float yaw, const StreetLampParts& lamp) {
    ModelParts::Part(c.Root(), "StreetLamp", lamp.mesh, ModelParts::Named({"Painted", "LampGlow"}),
                     at, yaw);
    // The offset is turned by the lamp's own yaw, so the light stays at the lamp head whichever
    // way the arm points.
    ModelParts::StreetLampLight(c.Lamps(), at + Rotations::Euler(0, yaw, 0) * lamp.lampPosition);
}

/// One street piece from `a` to `b` with lamps and trees along both sides.
void AddStreetPiece(City& c, MeshBuilder& roads, const glm::vec3& a, const glm::vec3& b,
                    const RoadStyle& style, const StreetLampParts& lamp,
                    const std::vector<std::shared_ptr<Mesh>>& trees) {
    const std::vector<glm::vec3> points = Samples(a, b);
    RoadGeometry::AddRoad(roads, points, style);
    const Polyline line(points);
    const float half = RoadGeometry::CarriagewayWidth(style) * 0.5f;
    const glm::vec3 forward = glm::normalize(b - a);
    // Yaw is 0 towards +z and 90 towards +x, hence x before z. On a street towards +z the
    // right-hand lamp gets -90 and reaches towards -x, back over the road.
    const float yawForward = glm::degrees(std::atan2(forward.x, forward.z));
    for (float side : {-1.0f, 1.0f}) {
        // The lamp's arm reaches along its +z, over the road.
        const float lampYaw = yawForward + (side > 0 ? -90.0f : 90.0f);
        // Lamps start at 10 m and trees at 25 m, both repeating every 30 m, so trees fall midway
        // between lamp places. The margins keep both away from the piece's end: on a 60 m piece
        // each side gets lamps at 10 and 40 m and one tree at 25 m.
        for (float d = 10.0f; d < line.Length() - 6.0f; d += 30.0f) {
            const glm::vec3 p =
                line.PointAt(d) + line.RightAt(0) * side * (half + 0.6f) + glm::vec3(0, kKerb, 0);
            AddLamp(c, p, lampYaw, lamp);
        }
        for (float d = 25.0f; d < line.Length() - 10.0f; d += 30.0f) {
            const glm::vec3 p = line.PointAt(d) +
                                line.RightAt(0) * side * (half + style.pavementWidthMetres - 1.0f) +
                                glm::vec3(0, kKerb, 0);
            // The draw is scaled to the list and cut to an index: 0.5 with three trees gives 1.5,
            // so tree 1.
            const auto& tree =
                trees[static_cast<std::size_t>(c.Unit() * static_cast<float>(trees.size())) %
                      trees.size()];
            ModelParts::Part(c.Root(), "Tree", tree, ModelParts::Named({"Painted"}), p,
                             c.Unit() * 360.0f);
        }
    }
}

void BuildStreets(City& c) {
    MeshBuilder roads;
    const StreetLampParts lamp = PropGeometry::BuildStreetLamp();
    std::vector<std::shared_ptr<Mesh>> trees;
    for (std::uint32_t i = 0; i < 3; ++i) {
        TreeStyle t;
        t.seed = c.o.seed + i;
        t.heightMetres = 6.0f + 1.5f * static_cast<float>(i);
        t.crownRadiusMetres = 2.0f + 0.4f * static_cast<float>(i);
        t.leafColor = glm::vec4(0.25f + 0.04f * static_cast<float>(i),
                                0.46f - 0.03f * static_cast<float>(i), 0.2f, 1);
        trees.push_back(PropGeometry::BuildTree(t));
    }
    const int nx = static_cast<int>(c.xs.size()), nz = static_cast<int>(c.zs.size());
    for (int j = 0; j < nz; ++j) {
        const float z = c.zs[static_cast<std::size_t>(j)];
        // Cuts come in pairs, the start and end of a stretch between junctions, so the loop below
        // steps by 2 and leaves the junction areas to BuildJunctions. With streets at 0 and 100
        // and a half width of 3, the pieces run from -70 to -3, 3 to 97 and 103 to 170.
        std::vector<float> cuts{c.West()};
        for (int i = 0; i < nx; ++i) {
            cuts.push_back(c.xs[static_cast<std::size_t>(i)] - c.HalfNS(i));
            cuts.push_back(c.xs[static_cast<std::size_t>(i)] + c.HalfNS(i));
        }
        cuts.push_back(c.East());
        for (std::size_t k = 0; k + 1 < cuts.size(); k += 2) {
            AddStreetPiece(c, roads, {cuts[k], 0, z}, {cuts[k + 1], 0, z}, c.StyleEW(j), lamp,
                           trees);
        }
    }
    for (int i = 0; i < nx; ++i) {
        const float x = c.xs[static_cast<std::size_t>(i)];
        std::vector<float> cuts{c.zs.front() - kStubMetres};
        for (int j = 0; j < nz; ++j) {
            cuts.push_back(c.zs[static_cast<std::size_t>(j)] - c.HalfEW(j));
            cuts.push_back(c.zs[static_cast<std::size_t>(j)] + c.HalfEW(j));
        }
        cuts.push_back(c.zs.back() + kStubMetres);
        for (std::size_t k = 0; k + 1 < cuts.size(); k += 2) {
            AddStreetPiece(c, roads, {x, 0, cuts[k]}, {x, 0, cuts[k + 1]}, c.minor, lamp, trees);
        }
    }
    roads.SetSubMesh(kRoadPavementSubMesh);
    ModelParts::Part(c.Root(), "Streets", roads.Build("Streets"),
                     ModelParts::Named({"Asphalt", "RoadMarking", "Pavement"}), glm::vec3(0), 0);
}

void AddTrafficLight(City& c, const TrafficLightParts& parts, const glm::vec3& at, float yaw,
                     bool green) {
    // The lamps are flares (lit or dark); the discs are part of the housing.
    ModelParts::Part(c.Root(), "TrafficLight", parts.housing, ModelParts::Named({"Painted"}), at,
                     yaw);
    const glm::vec4 glow[3] = {
        {1.0f, 0.15f, 0.08f, 1}, {1.0f, 0.7f, 0.1f, 1}, {0.2f, 1.0f, 0.5f, 1}};
    const glm::quat turn = Rotations::Euler(0, yaw, 0);
    for (int k = 0; k < 3; ++k) {
        const glm::vec3 p = parts.lampPositions[static_cast<std::size_t>(k)];
        GameObject* flare = GameObject::Create("TrafficLampFlare", c.Lamps());
        // The lamps look along the housing's -z: the flare sits 0.06 m out that way and is turned
        // by 180 degrees to match.
        flare->transform().SetLocalPosition(at + turn * (p + glm::vec3(0, 0, -0.06f)));
        flare->transform().SetLocalRotation(Rotations::Euler(0, yaw + 180.0f, 0));
        auto* f = flare->AddComponent<LensFlare>();
        f->directional = true;
        f->color = glow[k];
        f->sizeMetres = 1.1f;
        // Green lights lamp 2 alone, otherwise lamp 0 alone; the amber lamp 1 stays dark in both
        // cases.
        f->brightness = (green ? k == 2 : k == 0) ? 1.0f : 0.0f;
    }
}

void BuildJunctions(City& c) {
    MeshBuilder b;
    const TrafficLightParts lights = PropGeometry::BuildTrafficLight();
    const float pw = c.minor.pavementWidthMetres;
    for (std::size_t i = 0; i < c.xs.size(); ++i) {
        for (std::size_t j = 0; j < c.zs.size(); ++j) {
            const glm::vec3 at(c.xs[i], 0, c.zs[j]);
            const float hx = c.HalfNS(static_cast<int>(i)), hz = c.HalfEW(static_cast<int>(j));
            RoadGeometry::AddJunction(b, at, {hx, hz}, pw, kKerb);
            b.SetSubMesh(kRoadMarkingSubMesh);
            b.SetColor(RoadGeometry::kWhite);
            // Counted from the junction's edge, the crossings are centred 1.5 m out and the stop
            // lines lie 3.5 m out.
            const float gx = hx + kCrossingGapMetres, gz = hz + kCrossingGapMetres;
            for (float s : {-1.0f, 1.0f}) {
                RoadGeometry::AddZebraCrossing(b, at + glm::vec3(s * (gx - 1.0f), 0, 0), {1, 0, 0},
                                               2 * hz);
                RoadGeometry::AddZebraCrossing(b, at + glm::vec3(0, 0, s * (gz - 1.0f)), {0, 0, 1},
                                               2 * hx);
            }
            // Stop lines before the crossings, across the lanes that arrive.
            const float sx = gx + 1.0f, sz = gz + 1.0f;
            // Traffic keeps right, so a line covers only half the road: vehicles heading +x arrive
            // from the west on the -z side, and their line runs from the middle to 0.3 m short of
            // that edge.
            RoadGeometry::AddStopLine(b, at + glm::vec3(-sx, 0, 0),
                                      at + glm::vec3(-sx, 0, -hz + 0.3f));
            RoadGeometry::AddStopLine(b, at + glm::vec3(sx, 0, 0),
                                      at + glm::vec3(sx, 0, hz - 0.3f));
            RoadGeometry::AddStopLine(b, at + glm::vec3(0, 0, -sz),
                                      at + glm::vec3(hx - 0.3f, 0, -sz));
            RoadGeometry::AddStopLine(b, at + glm::vec3(0, 0, sz),
                                      at + glm::vec3(-hx + 0.3f, 0, sz));
            if (static_cast<int>(j) != c.avenue) continue;
            const float k = kKerb;
            // The state is fixed: the avenue shows green both ways and the side street red. A yaw
            // of 90 turns the lamps towards -x, to face traffic heading +x.
            AddTrafficLight(c, lights, at + glm::vec3(-hx - 1.0f, k, -hz - 0.8f), 90.0f, true);
            AddTrafficLight(c, lights, at + glm::vec3(hx + 1.0f, k, hz + 0.8f), -90.0f, true);
            AddTrafficLight(c, lights, at + glm::vec3(hx + 0.8f, k, -hz - 1.0f), 0.0f, false);
            AddTrafficLight(c, lights, at + glm::vec3(-hx - 0.8f, k, hz + 1.0f), 180.0f, false);
        }
    }
    b.SetSubMesh(kRoadPavementSubMesh);
    ModelParts::Part(c.Root(), "Junctions", b.Build("Junctions"),
                     ModelParts::Named({"Asphalt", "RoadMarking", "Pavement"}), glm::vec3(0), 0);
}

void BuildBlocks(City& c) {
    const float pw = c.minor.pavementWidthMetres;
    // Build makes at least two street lines each way, so the subtraction cannot wrap. BuildBusStop
    // picks the same column for itself; change both together.
    const std::size_t parkX = c.xs.size() - 2, parkZ = 0;
    for (std::size_t i = 0; i + 1 < c.xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < c.zs.size(); ++j) {
            // A block is what the carriageways and pavements leave free. The minor pavement width
            // fits the avenue too, since Build copies that style and leaves the width alone.
            const glm::vec2 min(c.xs[i] + c.HalfNS(static_cast<int>(i)) + pw,
                                c.zs[j] + c.HalfEW(static_cast<int>(j)) + pw);
            const glm::vec2 max(c.xs[i + 1] - c.HalfNS(static_cast<int>(i + 1)) - pw,
                                c.zs[j + 1] - c.HalfEW(static_cast<int>(j + 1)) - pw);
            MeshBuilder b;
            if (i == parkX && j == parkZ) {
                RoadGeometry::AddGround(b, min, max, kKerb);
                ModelParts::Part(c.Root(), "Park", b.Build("Park"), ModelParts::Named({"Grass"}),
                                 glm::vec3(0), 0);
                for (int t = 0; t < 18; ++t) {
                    TreeStyle style;
                    style.seed = c.o.seed * 31u + static_cast<std::uint32_t>(t);
                    style.heightMetres = 6.0f + c.Unit() * 5.0f;
                    style.crownRadiusMetres = 2.2f + c.Unit() * 1.6f;
                    const glm::vec2 p =
                        glm::mix(min + 4.0f, max - 4.0f, glm::vec2(c.Unit(), c.Unit()));
                    ModelParts::Part(c.Root(), "ParkTree", PropGeometry::BuildTree(style),
                                     ModelParts::Named({"Painted"}), {p.x, kKerb, p.y}, 0.0f);
                }
                continue;
            }
            BlockStyle block;
            block.min = min;
            block.max = max;
            block.groundHeight = kKerb;
            block.seed = c.o.seed * 977u + static_cast<std::uint32_t>(i * 31 + j);
            block.depthMetres = 18.0f;
            // Row j lies between streets j and j + 1, so it borders the avenue when either of them
            // is the avenue. With the avenue at 1, rows 0 and 1 may reach 34 m and later rows 22
            // m.
            block.maxHeightMetres = (j == static_cast<std::size_t>(c.avenue) ||
                                     j + 1 == static_cast<std::size_t>(c.avenue))
                                        ? 34.0f
                                        : 22.0f;
            c.out.buildings += BuildingGeometry::AddBlock(b, block);
            b.SetSubMesh(kBuildingWindowSubMesh);
            ModelParts::Part(c.Root(), "Block", b.Build("Block"),
                             ModelParts::Named({"Wall", "Window"}), glm::vec3(0), 0);
            MeshBuilder yard;
            RoadGeometry::AddGround(yard, min, max, kKerb);
            ModelParts::Part(c.Root(), "Yard", yard.Build("Yard"), ModelParts::Named({"Grass"}),
                             glm::vec3(0), 0);
            // Trees keep 5 m clear of the building depth. That takes 23 m from each side, so a
            // block 46 m or less across has no room and the loop condition skips its trees.
            const glm::vec2 inner = min + block.depthMetres + 5.0f,
                            outer = max - block.depthMetres - 5.0f;
            for (int t = 0; t < 5 && inner.x < outer.x && inner.y < outer.y; ++t) {
                TreeStyle style;
                style.seed = block.seed + static_cast<std::uint32_t>(t);
                style.heightMetres = 7.0f + c.Unit() * 4.0f;
                style.crownRadiusMetres = 2.5f + c.Unit();
                const glm::vec2 p = glm::mix(inner, outer, glm::vec2(c.Unit(), c.Unit()));
                ModelParts::Part(c.Root(), "YardTree", PropGeometry::BuildTree(style),
                                 ModelParts::Named({"Painted"}), {p.x, kKerb, p.y}, 0.0f);
            }
        }
    }
    MeshBuilder ground;
    // Lies 0.05 m below the streets' height of 0, so that the two surfaces do not coincide and
    // flicker.
    RoadGeometry::AddGround(ground, {c.West() - 1500.0f, c.zs.front() - 1500.0f},
                            {c.East() + 1500.0f, c.zs.back() + 1500.0f}, -0.05f);
    GameObject* g = ModelParts::Part(c.Root(), "Ground", ground.Build("Ground"),
                                     ModelParts::Named({"Grass"}), glm::vec3(0), 0);
    g->GetComponent<MeshRenderer>()->castShadows = false;
}

void BuildBusLane(City& c) {
    const float z = c.zs[static_cast<std::size_t>(c.avenue)];
    const float lane = c.wide.laneWidthMetres;
    // Offsets count lanes from the avenue's middle: 1.5 is the centre of the outer lane, 5.1 m at
    // a width of 3.4 m, and 0.5 that of the inner one. Points run in the driving direction, so
    // lanes at lower z go from west to east and those at higher z the other way.
    c.out.busLane = Samples({c.West(), 0, z - lane * 1.5f}, {c.East(), 0, z - lane * 1.5f});
    c.out.trafficLanes.push_back(
        Samples({c.West(), 0, z - lane * 0.5f}, {c.East(), 0, z - lane * 0.5f}));
    c.out.trafficLanes.push_back(
        Samples({c.East(), 0, z + lane * 0.5f}, {c.West(), 0, z + lane * 0.5f}));
    c.out.trafficLanes.push_back(
        Samples({c.East(), 0, z + lane * 1.5f}, {c.West(), 0, z + lane * 1.5f}));
}

void BuildBusStop(City& c) {
    const float z = c.zs[static_cast<std::size_t>(c.avenue)];
    const float half = c.HalfEW(c.avenue);
    // In front of the park, so the low-sun side of the street stays open.
    const std::size_t park = c.xs.size() - 2;
    const float x0 = c.xs[park] + c.HalfNS(0), x1 = c.xs[park + 1] - c.HalfNS(0);
    const float mid = (x0 + x1) * 0.5f;
    const Polyline lane(c.out.busLane);
    // The lane starts at West, so subtracting it turns an x into metres along the lane: with
    // streets at 0, 100 and 200 the middle is 150 and the stop lies at 220.
    c.out.busStopMetres = mid - c.West();
    MeshBuilder bay;
    RoadGeometry::AddStopBay(bay, lane, c.out.busStopMetres - 13.0f, c.out.busStopMetres + 13.0f,
                             c.wide.laneWidthMetres - 0.3f);
    bay.SetSubMesh(kRoadMarkingSubMesh);
    ModelParts::Part(c.Root(), "StopBay", bay.Build("StopBay"),
                     ModelParts::Named({"Asphalt", "RoadMarking"}), glm::vec3(0), 0);
    // The pavement's edge away from the road. The shelter stands 1 m in from it, while the sign
    // stands 0.6 m from the carriageway, further on in the driving direction.
    const float pavementBack = z - half - c.wide.pavementWidthMetres;
    ModelParts::Part(c.Root(), "Shelter", PropGeometry::BuildBusShelter(4.5f),
                     ModelParts::Named({"Painted", "Glass"}),
                     {mid - 3.0f, kKerb, pavementBack + 1.0f}, 180.0f);
    ModelParts::Part(c.Root(), "StopSign", PropGeometry::BuildBusStopSign(),
                     ModelParts::Named({"Painted"}), {mid + 9.0f, kKerb, z - half - 0.6f}, 90.0f);
    c.out.waitingArea = glm::vec3(mid + 2.0f, kKerb, z - half - 1.4f);
}

void BuildParkedCars(City& c) {
    const float z = c.zs.front();
    const float half = c.HalfEW(0);
    for (int k = 0; k < 8; ++k) {
        CarStyle style;
        style.shape = static_cast<CarShape>(k % 4);
        style.bodyColor = CarGeometry::PaletteColor(k);
        if (style.shape == CarShape::Van) style.heightMetres = 1.95f;
        const CarParts car = CarGeometry::BuildCar(style);
        const float side = k % 2 ? 1.0f : -1.0f;
        // k / 2 * 2 rounds down to an even number, so each pair shares a base, and the odd car
        // moves 30 m on. Even cars stand at 25, 43, 61 and 79 m on one side, odd ones at 55, 73,
        // 91 and 109 m on the other.
        const glm::vec3 at(c.xs[0] + 25.0f + 9.0f * static_cast<float>(k / 2 * 2) + (k % 2) * 30.0f,
                           0.0f, z + side * (half - 1.1f));
        GameObject* body = ModelParts::Part(c.Root(), "ParkedCar", car.body,
                                            ModelParts::Named({"CarPaint", "Glass", "CarLamp"}), at,
                                            side > 0 ? -90.0f : 90.0f);
        // Wheels are children of the body, so their positions are relative to the car and turn
        // with it.
        for (const glm::vec3& w : car.wheelPositions) {
            ModelParts::Part(body->transform(), "Wheel", car.wheel, ModelParts::Named({"Painted"}),
                             w, 0.0f);
        }
    }
}
}  // namespace

SampleCity SampleCityBuilder::Build(const SampleCityOptions& options) {
    City c;
    c.o = options;
    // The multiplier spreads neighbouring seeds far apart; a seed of 0 starts at 17.
    c.random = options.seed * 2654435761u + 17u;
    // A count of n blocks needs n + 1 street lines; 0 or a negative count still makes one block.
    for (int i = 0; i <= std::max(options.blocksX, 1); ++i)
        c.xs.push_back(static_cast<float>(i) * options.pitchMetres);
    for (int j = 0; j <= std::max(options.blocksZ, 1); ++j)
        c.zs.push_back(static_cast<float>(j) * options.pitchMetres);
    c.avenue = std::min(1, static_cast<int>(c.zs.size()) - 1);
    c.minor.markingGapMetres = 1.0f;
    // Copied after the marking gap is set, so that the avenue shares it.
    c.wide = c.minor;
    c.wide.lanesForward = c.wide.lanesBackward = 2;
    c.wide.laneWidthMetres = 3.4f;
    c.wide.centre = RoadStyle::Centre::DoubleSolid;
    c.out.root = GameObject::Create("SampleCity");
    c.out.lamps = GameObject::Create("SampleCityLamps");
    BuildStreets(c);
    BuildJunctions(c);
    BuildBlocks(c);
    BuildBusLane(c);
    BuildBusStop(c);
    BuildParkedCars(c);
    // Comes last because it has to find all the parts under the root.
    if (options.batch)
        StaticBatching::Combine(*c.out.root, StaticBatching::Options{options.batchCellMetres});
    return c.out;
}
