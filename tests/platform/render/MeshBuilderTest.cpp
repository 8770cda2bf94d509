/*
 * Builds small meshes and lines from hand-picked points and compares triangle counts, facing,
 * bounds and vertex positions with values that can be worked out in advance. Geometry goes into a
 * builder, Build turns it into a mesh, and the checks read that mesh's positions, indices and
 * normals directly. The facing checks rest on a normal computed from a triangle's index order,
 * compared with the stored vertex normals and, for closed solids, with the direction away from an
 * interior point. The last test covers the measured line that strips and strip walls are built
 * along.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/Rotations.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Polyline.h"

namespace {

// The cross product of two edges, left unnormalised: its length is twice the triangle's area, so a
// collapsed triangle gives about zero. Its sign follows the index order. Corners (0,0,0), (0,0,1),
// (1,0,1) give (0,1,0), which is up.
glm::vec3 TriangleNormal(const Mesh& m, std::size_t t) {
    const glm::vec3& a = m.positions[m.indices[t * 3]];
    const glm::vec3& b = m.positions[m.indices[t * 3 + 1]];
    const glm::vec3& c = m.positions[m.indices[t * 3 + 2]];
    return glm::cross(b - a, c - a);
}

glm::vec3 TriangleCenter(const Mesh& m, std::size_t t) {
    return (m.positions[m.indices[t * 3]] + m.positions[m.indices[t * 3 + 1]] +
            m.positions[m.indices[t * 3 + 2]]) /
           3.0f;
}

/// Every non-degenerate triangle winds clockwise seen from the side its
/// vertex normals point to, and (for a closed solid around `inside`) faces
/// away from it. Returns the number of triangles that break the rule.
int WrongFacing(const Mesh& m, const glm::vec3* inside) {
    int wrong = 0;
    for (std::size_t t = 0; t < m.indices.size() / 3; ++t) {
        const glm::vec3 n = TriangleNormal(m, t);
        // A triangle without area has no direction; its dot products would be about zero and the
        // <= 0 tests below would count it as wrong.
        if (glm::length(n) < 1e-9f) continue;
        // Smooth shapes can have a different normal at each corner, so the three are summed. Only
        // the sign of the dot product matters, so the sum needs no division.
        const glm::vec3 vertexNormal = m.normals[m.indices[t * 3]] +
                                       m.normals[m.indices[t * 3 + 1]] +
                                       m.normals[m.indices[t * 3 + 2]];
        bool bad = glm::dot(n, vertexNormal) <= 0.0f;
        // This holds only if every face can be seen from the inside point, so a new solid needs a
        // point for which that is true. Open surfaces have no inside and pass null.
        if (inside) bad = bad || glm::dot(n, TriangleCenter(m, t) - *inside) <= 0.0f;
        wrong += bad ? 1 : 0;
    }
    return wrong;
}

TEST(MeshBuilderTest, ClosedSolidsFaceOutwards) {
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> add;
        glm::vec3 inside;
        int triangles;
    };
    const std::vector<Case> cases = {
        {"box",
         [](MeshBuilder& b) {
             b.AddBox({1, 2, 3}, {2, 4, 6});
         },
         {1, 2, 3},
         12},
        {"cylinder",
         [](MeshBuilder& b) {
             // Eight side quads make 16 triangles, and each eight-cornered cap takes 8 - 2 = 6.
             b.AddCylinder({0, 0, 0}, 1.0f, 3.0f, 8);
         },
         {0, 1.5f, 0},
         16 + 6 + 6},
        {"cone",
         [](MeshBuilder& b) {
             b.AddCone({0, 0, 0}, 1.0f, 2.0f, 6);
         },
         {0, 0.5f, 0},
         6 + 4},
        {"flat sphere",
         [](MeshBuilder& b) {
             // Seven segments and four rings: each pole closes with 7 triangles, and the two rings
             // between them hold 7 quads each, so 14 + 28 = 42.
             b.AddSphere({0, 5, 0}, {2, 1, 2}, 7, 4, true);
         },
         {0, 5, 0},
         7 * 2 + 7 * 2 * 2},
        {"smooth sphere",
         [](MeshBuilder& b) {
             b.AddSphere({0, 0, 0}, {1, 1, 1}, 8, 6, false);
         },
         {0, 0, 0},
         8 * 2 + 8 * 4 * 2},
        {"cylinder between",
         [](MeshBuilder& b) {
             b.AddCylinderBetween({0, 1, 0}, {3, 1, 0}, 0.4f, 6);
         },
         {1.5f, 1, 0},
         12 + 4 + 4},
        {"rotated box",
         [](MeshBuilder& b) {
             // The box is centred on the local origin, so rotation and scale leave its centre
             // alone and the interior point is simply the translation, (5, 0, 0). The uneven scale
             // also puts the transformed normals to the test.
             b.PushTransform({5, 0, 0}, Rotations::Euler(20, 35, 10), {1, 2, 1});
             b.AddBox({0, 0, 0}, {1, 1, 1});
             b.PopTransform();
         },
         {5, 0, 0},
         12},
        {"side profile",
         [](MeshBuilder& b) {
             // Eight outline points give eight edge quads, 16 triangles. The other 16 are 8 for
             // each flat side, one per outline edge.
             const std::vector<glm::vec2> car = {{-2, 0.3f},    {-2.1f, 0.9f}, {-1, 1.0f},
                                                 {-0.5f, 1.5f}, {1, 1.5f},     {1.5f, 1.0f},
                                                 {2.1f, 0.8f},  {2, 0.3f}};
             b.AddSideProfile(car, 0.9f);
         },
         {0, 0.9f, 0},
         8 * 2 + 8 * 2},
    };
    for (const Case& c : cases) {
        // A new builder per case keeps the triangle count and the facing check limited to one
        // shape.
        MeshBuilder builder;
        c.add(builder);
        auto mesh = builder.Build(c.name);
        EXPECT_EQ(mesh->TriangleCount(), c.triangles) << c.name;
        EXPECT_EQ(WrongFacing(*mesh, &c.inside), 0) << c.name;
    }
}

TEST(MeshBuilderTest, SubMeshesKeepTheirTrianglesApart) {
    MeshBuilder b;
    b.AddBox({0, 0, 0}, {1, 1, 1});
    // Index 1 is skipped on purpose: the mesh must still report three sub-meshes, so that indices
    // keep their meaning.
    b.SetSubMesh(2);
    b.AddQuad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0});
    auto mesh = b.Build("parts");
    ASSERT_EQ(mesh->SubMeshCount(), 3);
    EXPECT_EQ(mesh->SubMeshTriangleCount(0), 12);
    EXPECT_EQ(mesh->SubMeshTriangleCount(1), 0) << "unused sub-meshes stay, empty";
    EXPECT_EQ(mesh->SubMeshTriangleCount(2), 2);
    // Bounds span all sub-meshes: the unit box gives -0.5 to 0.5, and the quad stretches x and z
    // to 1 while y stays at the box's 0.5.
    EXPECT_EQ(mesh->bounds().min, glm::vec3(-0.5f));
    EXPECT_EQ(mesh->bounds().max, glm::vec3(1.0f, 0.5f, 1.0f));
}

TEST(MeshBuilderTest, FacingHelpersChooseTheWinding) {
    MeshBuilder b;
    // Listed anticlockwise seen from above: still made to face up.
    b.AddQuadFacing({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 1, 0});
    // In this order the pentagon already faces down, as asked, so it covers the case where the
    // winding must be left as it is; the quad above covers the one where it must be turned.
    const std::vector<glm::vec3> pentagon = {
        {0, 0, 0}, {1, 0, 0}, {1.5f, 0, 1}, {0.5f, 0, 2}, {-0.5f, 0, 1}};
    b.AddConvexPolygon(pentagon, {0, -1, 0});
    auto mesh = b.Build("faces");
    // The quad was added first and owns triangles 0 and 1; the five-cornered polygon follows with
    // 5 - 2 = 3 more.
    for (std::size_t t = 0; t < 2; ++t)
        EXPECT_GT(TriangleNormal(*mesh, t).y, 0.0f);
    for (std::size_t t = 2; t < 5; ++t)
        EXPECT_LT(TriangleNormal(*mesh, t).y, 0.0f);
    EXPECT_EQ(WrongFacing(*mesh, nullptr), 0);
}

TEST(MeshBuilderTest, StripKeepsItsWidthThroughABendAndFacesUp) {
    // An L-shaped centre line: 20 m along +z, then 20 m along +x.
    const std::vector<glm::vec3> points = {
        {0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {10, 0, 20}, {20, 0, 20}};
    const Polyline line(points);
    MeshBuilder b;
    b.AddStrip(line, -3.0f, 3.0f, 0.05f);
    auto mesh = b.Build("road");
    // Five points make four segments of two triangles each.
    EXPECT_EQ(mesh->TriangleCount(), 8);
    EXPECT_EQ(WrongFacing(*mesh, nullptr), 0);
    for (std::size_t t = 0; t < 8; ++t)
        EXPECT_GT(TriangleNormal(*mesh, t).y, 0.0f);
    // Start: left edge at x = -3 (left of travel along +z), right at +3.
    EXPECT_NEAR(mesh->positions[0].x, -3.0f, 1e-4f);
    EXPECT_NEAR(mesh->positions[1].x, 3.0f, 1e-4f);
    EXPECT_NEAR(mesh->positions[0].y, 0.05f, 1e-6f);
    // The corner's outer vertex sits on the mitre: 3 m from both straights.
    const glm::vec3 outer = mesh->positions[5];
    // Vertices come in left and right pairs per point, so index 5 = 2 * 2 + 1 is the right-hand
    // one at the corner (0, 0, 20). Right of +z travel is x = 3, and right of +x travel is z = 20
    // - 3 = 17.
    EXPECT_NEAR(outer.x, 3.0f, 1e-3f);
    EXPECT_NEAR(outer.z, 17.0f, 1e-3f);
}

TEST(MeshBuilderTest, StripWallFacesTheAskedSide) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 10}};
    const Polyline line(points);
    MeshBuilder b;
    // The wall stands 4 to the right of the line and rises from 0 to 0.15. The final false makes
    // it face left, which is -x for travel along +z.
    b.AddStripWall(line, 4.0f, 0.0f, 0.15f, false);
    auto mesh = b.Build("kerb");
    ASSERT_EQ(mesh->TriangleCount(), 2);
    EXPECT_LT(TriangleNormal(*mesh, 0).x, 0.0f) << "faces left of travel (towards the road)";
    EXPECT_EQ(WrongFacing(*mesh, nullptr), 0);
}

TEST(MeshBuilderTest, AppendSubMeshCopiesOnlyWhatItUsesAndMovesIt) {
    MeshBuilder parts;
    parts.AddBox({0, 0, 0}, {1, 1, 1});
    parts.SetSubMesh(1);
    // The colour is set before AddQuad so that the quad's vertices are built with it.
    parts.SetColor({1, 0, 0, 1});
    parts.AddQuad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0});
    auto source = parts.Build("two parts");

    MeshBuilder batch;
    batch.AppendSubMesh(*source, 1, glm::translate(glm::mat4(1.0f), {10, 0, 0}));
    auto merged = batch.Build("merged");
    // Four vertices are the quad's own; a copy of the whole vertex list would bring the box's
    // along. The quad starts at x = 0, so the shift of 10 puts the minimum at 10.
    EXPECT_EQ(merged->VertexCount(), 4);
    EXPECT_EQ(merged->TriangleCount(), 2);
    EXPECT_EQ(merged->bounds().min.x, 10.0f);
    EXPECT_EQ(merged->colors[0], glm::vec4(1, 0, 0, 1)) << "vertex colours travel with the copy";
}

TEST(MeshBuilderTest, CopiedMeshGetsItsOwnIdentity) {
    MeshBuilder b;
    b.AddBox({0, 0, 0}, {1, 1, 1});
    auto mesh = b.Build("a");
    Mesh copy(*mesh);
    EXPECT_NE(copy.Id(), mesh->Id());
    const std::uint64_t before = copy.Version();
    // The box ends at x = 0.5, so whichever corner this is, 5 becomes the new maximum. The changed
    // bounds and version are read after Apply.
    copy.positions[0].x = 5.0f;
    copy.Apply();
    EXPECT_GT(copy.Version(), before);
    EXPECT_EQ(copy.bounds().max.x, 5.0f);
}

TEST(PolylineTest, MeasuresSlicesAndSkipsDuplicates) {
    // The repeated first point would form a segment of zero length, which has no direction.
    // Dropping it leaves 3 points and a length of 3 + 4 = 7.
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 0}, {0, 0, 3}, {4, 0, 3}};
    const Polyline line(points);
    EXPECT_EQ(line.PointCount(), 3);
    EXPECT_FLOAT_EQ(line.Length(), 7.0f);
    // Distance 5 uses up the 3 along z and goes 2 further along x. Distances outside 0 to 7 clamp
    // to the end points.
    EXPECT_EQ(line.PointAt(5.0f), glm::vec3(2, 0, 3));
    EXPECT_EQ(line.PointAt(-1.0f), glm::vec3(0, 0, 0));
    EXPECT_EQ(line.PointAt(99.0f), glm::vec3(4, 0, 3));
    EXPECT_EQ(line.DirectionAt(1.0f), glm::vec3(0, 0, 1));
    const std::vector<glm::vec3> slice = line.Slice(2.0f, 5.0f);
    // The slice from 2 to 5 keeps the corner at distance 3 between its two cut ends, which makes
    // three points.
    ASSERT_EQ(slice.size(), 3u);
    EXPECT_EQ(slice[0], glm::vec3(0, 0, 2));
    EXPECT_EQ(slice[1], glm::vec3(0, 0, 3));
    EXPECT_EQ(slice[2], glm::vec3(2, 0, 3));
    EXPECT_TRUE(line.Slice(5.0f, 5.0f).empty());
    EXPECT_NEAR(line.RightAt(0).x, 1.0f, 1e-6f) << "right of travel along +z is +x";
}

}  // namespace
