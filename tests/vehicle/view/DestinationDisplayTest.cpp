#include "vehicle/view/DestinationDisplay.h"

#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "platform/render/Texture2D.h"
#include "vehicle/view/BusGeometry.h"

namespace {

/// Pixels of the sign lit amber (red well above blue).
int LitPixels(const Texture2D& sign) {
    int lit = 0;
    for (int y = 0; y < sign.height(); ++y)
        for (int x = 0; x < sign.width(); ++x) {
            const glm::vec4 p = sign.GetPixel(x, y);
            if (p.x > 0.7f && p.z < 0.3f) ++lit;
        }
    return lit;
}

TEST(DestinationDisplayTest, ALineLightsItsNumberAndTerminusAndFreeDriveLeavesItDark) {
    const auto blank = DestinationDisplay::Paint("", "");
    const auto short_ = DestinationDisplay::Paint("10", "Elm");
    const auto longer = DestinationDisplay::Paint("10", "Chapel Docks");
    const auto overlong = DestinationDisplay::Paint("10", std::string(200, 'W'));
    EXPECT_EQ(LitPixels(*blank), 0);
    EXPECT_GT(LitPixels(*short_), 0);
    EXPECT_GT(LitPixels(*longer), LitPixels(*short_)) << "the terminus is written out";
    // A terminus too long for the sign is cut, never drawn past its edge:
    // the last column of dots stays dark.
    for (int y = 0; y < overlong->height(); ++y)
        EXPECT_LT(overlong->GetPixel(overlong->width() - 2, y).x, 0.7f) << y;
}

TEST(DestinationDisplayTest, TheBusDisplaysReadLeftToRightSeenFromOutside) {
    const BusParts bus = BusGeometry::BuildBus();
    const Mesh& mesh = *bus.body;
    const Mesh::SubMesh display = mesh.GetSubMesh(kBusDisplaySubMesh);
    ASSERT_GT(display.indexCount, 0u);
    int checked = 0;
    for (std::uint32_t i = display.indexStart; i < display.indexStart + display.indexCount;
         i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const glm::vec3 normal = mesh.normals[a];
        const glm::vec3 e1 = mesh.positions[b] - mesh.positions[a];
        const glm::vec3 e2 = mesh.positions[c] - mesh.positions[a];
        EXPECT_GT(glm::dot(glm::cross(e1, e2), normal), 0.0f) << "faces outwards";
        // Seen from outside, u grows to the viewer's right: right = normal × up
        // in the game's left-handed frame.
        const glm::vec3 right = glm::cross(normal, glm::vec3(0, 1, 0));
        const glm::vec2 du = mesh.uvs[b] - mesh.uvs[a];
        const glm::vec3 along = mesh.positions[b] - mesh.positions[a];
        if (std::abs(du.x) > 0.5f) {
            EXPECT_GT(glm::dot(along, right) * du.x, 0.0f);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
