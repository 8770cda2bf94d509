/*
 * Checks the generated meshes for roads, buildings, vehicles, figures and street props against the
 * style values they were built from. Inverted finds triangles facing the wrong way, Straight
 * supplies a simple centre line, and SubMeshPoints picks out the vertices of one material part.
 * The tests combine these with bounds, triangle counts and joint positions, so they pin down the
 * sizes and conventions that code placing the parts relies on: y is up, +z is forward and lengths
 * are in metres.
 */
#include <gtest/gtest.h>

#include "platform/render/BuildingGeometry.h"
#include "platform/render/BusGeometry.h"
#include "platform/render/CarGeometry.h"
#include "platform/render/FigureGeometry.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Polyline.h"
#include "platform/render/PropGeometry.h"
#include "platform/render/RoadGeometry.h"

namespace {

/// Triangles whose winding disagrees with their vertex normals.
int Inverted(const Mesh& m) {
    int bad = 0;
    // Comparing t + 2 with the size handles an empty index list and ignores an incomplete last
    // triple.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                        c = m.positions[m.indices[t + 2]];
        // The order of the indices decides the side: a = (0,0,0), b = (0,0,1), c = (1,0,0) gives
        // (0,1,0), a triangle facing up.
        const glm::vec3 n = glm::cross(b - a, c - a);
        // A triangle with almost no area has no usable direction, so it is not judged.
        if (glm::length(n) < 1e-10f) continue;
        // Summing the three vertex normals allows for smooth shading; a sum of zero or at right
        // angles to the face also counts as bad.
        if (glm::dot(n, m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] +
                            m.normals[m.indices[t + 2]]) <= 0.0f)
            ++bad;
    }
    return bad;
}

std::vector<glm::vec3> Straight(float length) {
    std::vector<glm::vec3> points;
    // Both ends are included, so a length of 90 gives 91 points and 90 one-metre segments.
    for (float z = 0; z <= length; z += 1.0f)
        points.emplace_back(0.0f, 0.0f, z);
    return points;
}

/// Vertices of a sub-mesh (each referenced once or more).
std::vector<glm::vec3> SubMeshPoints(const Mesh& m, int subMesh) {
    const Mesh::SubMesh s = m.GetSubMesh(subMesh);
    std::vector<glm::vec3> out;
    // Walks the indices, so a vertex shared by several triangles appears several times; that does
    // no harm to range checks.
    for (std::uint32_t i = 0; i < s.indexCount; ++i)
        out.push_back(m.positions[m.indices[s.indexStart + i]]);
    return out;
}

TEST(RoadGeometryTest, StreetHasAsphaltMarkingsAndRaisedPavements) {
    RoadStyle style;  // one lane each way, dashed centre, edge lines
    auto road = RoadGeometry::BuildRoad(Straight(90.0f), style);
    ASSERT_EQ(road->SubMeshCount(), 3);
    EXPECT_EQ(Inverted(*road), 0);
    const float half = RoadGeometry::CarriagewayWidth(style) * 0.5f;
    for (const glm::vec3& p : SubMeshPoints(*road, kRoadAsphaltSubMesh)) {
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        EXPECT_LE(std::abs(p.x), half + 1e-4f);
    }
    for (const glm::vec3& p : SubMeshPoints(*road, kRoadMarkingSubMesh)) {
        EXPECT_FLOAT_EQ(p.y, RoadGeometry::kMarkingLiftMetres)
            << "markings float just above the asphalt";
    }
    float highest = 0.0f;
    for (const glm::vec3& p : SubMeshPoints(*road, kRoadPavementSubMesh))
        highest = std::max(highest, p.y);
    EXPECT_FLOAT_EQ(highest, style.kerbHeightMetres);
    // Dashes of 3 m every 9 m along 90 m: ten of them, two triangles each;
    // plus the two edge lines over the whole length.
    const int markingTriangles = road->SubMeshTriangleCount(kRoadMarkingSubMesh);
    // The strips are split at the line's one-metre points, with two triangles per piece. The edge
    // lines give 2 * 90 * 2 = 360 and the dashes, three pieces each, 10 * 3 * 2 = 60, so changing
    // the spacing in Straight changes this count.
    EXPECT_EQ(markingTriangles, 2 * 90 * 2 + 10 * 3 * 2);
}

TEST(RoadGeometryTest, DashesAreCentredAndFollowTheCurve) {
    std::vector<glm::vec3> arc;
    // A quarter circle of radius 30 around (30, 0) in x and z, starting at the origin and heading
    // along +z.
    for (int i = 0; i <= 40; ++i) {
        const float a = glm::radians(static_cast<float>(i) * 2.25f);
        arc.emplace_back(30.0f - 30.0f * std::cos(a), 0.0f, 30.0f * std::sin(a));
    }
    const Polyline line(arc);
    MeshBuilder b;
    RoadGeometry::AddDashedLine(b, line, 0.0f, 0.15f, 3.0f, 6.0f);
    auto dashes = b.Build("dashes");
    for (const glm::vec3& p : dashes->positions) {
        EXPECT_NEAR(glm::distance(glm::vec2(p.x, p.z), glm::vec2(30.0f, 0.0f)), 30.0f, 0.1f)
            << "on the arc";
    }
    // An arc of 47 m holds five 3 m dashes 6 m apart, with equal ends.
    EXPECT_EQ(dashes->TriangleCount() > 0, true);
    // Five dashes with four gaps take 5 * 9 - 6 = 39 m, which leaves about 4.06 m at each end; a
    // sixth would need 48 m. The arc starts at the origin, so the first vertex's distance from
    // there shows that margin.
    EXPECT_NEAR(glm::distance(glm::vec2(dashes->positions.front().x, dashes->positions.front().z),
                              glm::vec2(0.0f)),
                (line.Length() - (5 * 9.0f - 6.0f)) * 0.5f, 0.1f);
}

TEST(RoadGeometryTest, CrossingsStopLinesAndTheBusStopBay) {
    MeshBuilder zebra;
    RoadGeometry::AddZebraCrossing(zebra, glm::vec3(0), glm::vec3(0, 0, 1), 6.6f);
    EXPECT_EQ(zebra.TriangleCount(), 6 * 2) << "six half-metre bars across 6.6 m";
    MeshBuilder bay;
    const Polyline lane(Straight(40.0f));
    RoadGeometry::AddStopBay(bay, lane, 5.0f, 35.0f, 3.0f);
    auto mesh = bay.Build("bay");
    // The outline reaches 0.1 m past both given ends, 5 and 35.
    EXPECT_NEAR(mesh->bounds().min.z, 5.0f - 0.1f, 0.02f);
    EXPECT_NEAR(mesh->bounds().max.z, 35.0f + 0.1f, 0.02f);
    EXPECT_LE(mesh->bounds().Size().x, 3.0f + 1e-3f) << "the writing fits in the bay";
    EXPECT_GT(mesh->TriangleCount(), 4 * 2 + 7 * 5 * 2) << "outline plus letters";
    for (const glm::vec4& c : mesh->colors)
        EXPECT_EQ(c, RoadGeometry::kYellow);
}

TEST(BuildingGeometryTest, WindowsGlowOnlyWhereLitAndBlocksFillTheirEdges) {
    BuildingStyle style;
    style.litWindowShare = 0.0f;
    auto dark = BuildingGeometry::BuildBuilding(style);
    EXPECT_EQ(Inverted(*dark), 0);
    EXPECT_EQ(dark->bounds().min.y, 0.0f);
    for (const glm::vec3& p : SubMeshPoints(*dark, kBuildingWindowSubMesh)) {
        EXPECT_LE(p.y, style.size.y);
    }
    const Mesh::SubMesh windows = dark->GetSubMesh(kBuildingWindowSubMesh);
    // Without this check the loop below would also pass on a building with no windows.
    EXPECT_GT(windows.indexCount, 0u);
    bool anyLit = false;
    for (std::uint32_t i = 0; i < windows.indexCount; ++i) {
        anyLit = anyLit || dark->colors[dark->indices[windows.indexStart + i]].w > 0.5f;
    }
    EXPECT_FALSE(anyLit) << "window alpha masks the night glow; none lit here";

    MeshBuilder block;
    BlockStyle b;
    b.min = {0, 0};
    b.max = {80, 60};
    const int count = BuildingGeometry::AddBlock(block, b);
    EXPECT_GE(count, 8);
    auto mesh = block.Build("block");
    EXPECT_GE(mesh->bounds().min.x, -1.5f);
    EXPECT_LE(mesh->bounds().max.x, 81.5f) << "only awnings reach out over the pavement";
    EXPECT_LE(mesh->bounds().max.y, b.maxHeightMetres + 4.0f);
}

TEST(VehicleGeometryTest, BusPartsMatchTheirBusData) {
    BusStyle style;
    // The first number is the door's distance from the front of the bus, the second its width.
    // Each door has two leaves, hence six.
    style.doors = {{1.4f, 1.2f}, {6.0f, 1.3f}, {10.0f, 1.2f}};
    const BusParts bus = BusGeometry::BuildBus(style);
    EXPECT_EQ(bus.doorLeaves.size(), 6u);
    EXPECT_EQ(bus.wheelPositions.size(), 4u);
    // Wheels 0 and 1 are the front pair, mirrored in x, and wheel 2 belongs to the rear axle.
    EXPECT_NEAR(bus.wheelPositions[0].z - bus.wheelPositions[2].z, style.wheelbaseMetres, 1e-4f);
    EXPECT_FLOAT_EQ(bus.wheelPositions[0].x, -bus.wheelPositions[1].x);
    EXPECT_NEAR(bus.body->bounds().Size().z, style.lengthMetres, 0.2f);
    EXPECT_NEAR(bus.body->bounds().Size().x, style.widthMetres, 0.1f);
    EXPECT_EQ(Inverted(*bus.body), 0);
    // The platform hinges at the middle door's sill, on the door side.
    EXPECT_NEAR(bus.platformHinge.z, style.lengthMetres * 0.5f - 6.0f, 1e-4f);
    EXPECT_GT(bus.platformHinge.x, 0.0f);
    for (const BusDoorLeaf& leaf : bus.doorLeaves) {
        EXPECT_NEAR(leaf.hinge.x, style.widthMetres * 0.5f, 1e-4f);
        // Only the size of the angle is fixed, since leaves may swing either way.
        EXPECT_FLOAT_EQ(std::abs(leaf.openYawDegrees), 90.0f);
    }
    EXPECT_LT(bus.cabEyePosition.x, 0.0f) << "the driver sits on the left";
    EXPECT_GT(bus.steeringWheelPosition.z, bus.driverSeatPosition.z);
}

TEST(VehicleGeometryTest, CarsOfEveryShapeStandOnTheirWheels) {
    for (CarShape shape : {CarShape::Sedan, CarShape::Hatchback, CarShape::Van, CarShape::Taxi}) {
        CarStyle style;
        style.shape = shape;
        const CarParts car = CarGeometry::BuildCar(style);
        // The wheels are indexed below, so a wrong count has to end the test here.
        ASSERT_EQ(car.wheelPositions.size(), 4u);
        EXPECT_FLOAT_EQ(car.wheelPositions[0].y, style.wheelRadiusMetres);
        EXPECT_EQ(car.body->SubMeshCount(), 3);
        EXPECT_GT(car.body->SubMeshTriangleCount(kCarGlassSubMesh), 0);
        EXPECT_NEAR(car.body->bounds().Size().z, style.lengthMetres, 0.2f);
        EXPECT_EQ(Inverted(*car.body), 0) << static_cast<int>(shape);
        EXPECT_EQ(car.headlightPositions.size(), 2u);
    }
}

TEST(PropGeometryTest, FiguresLampsAndLightsHaveTheirJoints) {
    const FigureParts figure = FigureGeometry::BuildFigure(FigureStyle{1.8f});
    EXPECT_NEAR(figure.body->bounds().max.y, 1.8f, 0.08f);
    EXPECT_LT(figure.leg->bounds().max.y, 0.01f) << "limbs hang from their joint";
    // The leg mesh has its origin at the hip joint and extends downwards, so its lowest point must
    // equal the hip height for the foot to land at y = 0.
    EXPECT_NEAR(figure.leg->bounds().min.y, -figure.leftHip.y, 0.02f) << "feet reach the ground";
    const StreetLampParts lamp = PropGeometry::BuildStreetLamp();
    EXPECT_GT(lamp.lampPosition.y, 6.0f);
    EXPECT_EQ(lamp.mesh->SubMeshCount(), 2);
    const TrafficLightParts light = PropGeometry::BuildTrafficLight(3.0f);
    EXPECT_GT(light.lampPositions[0].y, light.lampPositions[2].y) << "red on top";
    EXPECT_EQ(Inverted(*PropGeometry::BuildTree(TreeStyle{})), 0);
}

}  // namespace
