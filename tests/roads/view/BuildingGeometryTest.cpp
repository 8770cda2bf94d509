/*
 * Builds a single building with no lit windows and an 80 by 60 m block, and checks their meshes:
 * which way the faces point, where the base stands, how high the windows reach, and how far the
 * block may spread.
 */
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "roads/view/BuildingGeometry.h"
#include "support/MeshChecks.h"

namespace {

using MeshChecks::Inverted;
using MeshChecks::SubMeshPoints;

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
    // With no windows at all, the loops around this would pass without checking anything.
    EXPECT_GT(windows.indexCount, 0u);
    bool anyLit = false;
    for (std::uint32_t i = 0; i < windows.indexCount; ++i) {
        // Colours belong to vertices, so each is looked up through the index list.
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
    // The margin of 1.5 m applies on both sides: 0 - 1.5 and 80 + 1.5.
    EXPECT_GE(mesh->bounds().min.x, -1.5f);
    EXPECT_LE(mesh->bounds().max.x, 81.5f) << "only awnings reach out over the pavement";
    EXPECT_LE(mesh->bounds().max.y, b.maxHeightMetres + 4.0f);
}

}  // namespace
