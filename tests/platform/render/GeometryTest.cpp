/*
 * Builds road, bus stop, figure and street furniture meshes from fixed sizes and checks their
 * vertices, bounds and triangle counts. Road paint goes through a MeshBuilder along a Polyline,
 * while the road, figure and prop builders return finished meshes. The expected counts follow from
 * the one-metre spacing of the test path, so changing that spacing changes them too.
 */
#include <gtest/gtest.h>

#include "platform/render/FigureGeometry.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Polyline.h"
#include "platform/render/PropGeometry.h"
#include "platform/render/RoadGeometry.h"
#include "support/MeshChecks.h"

namespace {

using MeshChecks::Inverted;
using MeshChecks::SubMeshPoints;

// Points run along +z at one-metre steps with both ends included: 90 gives 91 points and so 90
// segments. Whole metres add up exactly in a float, so the last point is not lost to rounding.
std::vector<glm::vec3> Straight(float length) {
    std::vector<glm::vec3> points;
    for (float z = 0; z <= length; z += 1.0f)
        points.emplace_back(0.0f, 0.0f, z);
    return points;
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
    // The edge lines are cut at every path point: 2 lines * 90 segments * 2 triangles = 360. Each
    // dash counts as three one-metre pieces, 10 * 3 * 2 = 60, which makes 420 in all.
    EXPECT_EQ(markingTriangles, 2 * 90 * 2 + 10 * 3 * 2);
}

TEST(RoadGeometryTest, DashesAreCentredAndFollowTheCurve) {
    std::vector<glm::vec3> arc;
    for (int i = 0; i <= 40; ++i) {
        // 40 steps of 2.25 degrees make a quarter circle of radius 30 m around (30, 0, 0),
        // starting at the origin. Its length is about 47.1 m.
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
    // Five dashes with four gaps take 5 * 9 - 6 = 39 m, leaving about 8.1 m, or 4.06 m at each
    // end. This relies on the first vertex belonging to the start of the first dash.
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
    EXPECT_NEAR(mesh->bounds().min.z, 5.0f - 0.1f, 0.02f);
    EXPECT_NEAR(mesh->bounds().max.z, 35.0f + 0.1f, 0.02f);
    EXPECT_LE(mesh->bounds().Size().x, 3.0f + 1e-3f) << "the writing fits in the bay";
    // The outline accounts for 8 triangles and the other term for 70, so a bay without its writing
    // falls short of this bound.
    EXPECT_GT(mesh->TriangleCount(), 4 * 2 + 7 * 5 * 2) << "outline plus letters";
    for (const glm::vec4& c : mesh->colors)
        EXPECT_EQ(c, RoadGeometry::kYellow);
}

TEST(PropGeometryTest, FiguresLampsAndLightsHaveTheirJoints) {
    const FigureParts figure = FigureGeometry::BuildFigure(FigureStyle{1.8f});
    EXPECT_NEAR(figure.body->bounds().max.y, 1.8f, 0.08f);
    EXPECT_LT(figure.leg->bounds().max.y, 0.01f) << "limbs hang from their joint";
    // The leg's origin is the hip joint, so its lowest point must lie as far below zero as the hip
    // stands above the ground.
    EXPECT_NEAR(figure.leg->bounds().min.y, -figure.leftHip.y, 0.02f) << "feet reach the ground";
    const StreetLampParts lamp = PropGeometry::BuildStreetLamp();
    EXPECT_GT(lamp.lampPosition.y, 6.0f);
    EXPECT_EQ(lamp.mesh->SubMeshCount(), 2);
    const TrafficLightParts light = PropGeometry::BuildTrafficLight(3.0f);
    EXPECT_GT(light.lampPositions[0].y, light.lampPositions[2].y) << "red on top";
    EXPECT_EQ(Inverted(*PropGeometry::BuildTree(TreeStyle{})), 0);
}

}  // namespace
