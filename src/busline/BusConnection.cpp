/*
 * Ties the edge of one mesh to another by copying positions through world space. Starting takes
 * copies of both meshes' positions and colours and builds the pair list once; each fixed step then
 * reuses that list with the current transforms. Colours are not compared again later.
 */
#include "busline/BusConnection.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

/// Section vertices whose red byte is this are not on the seam.
constexpr int kUnmarkedRed = 255;

// Rounds to a whole byte so that colours can be compared exactly: 0.5 gives 127.5 and becomes 128.
int Byte(float channel) {
    return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Compares each marked section vertex with every joint vertex. One section vertex may drive
// several joint vertices; if a joint vertex matches several section vertices, the last pair wins
// when positions are written.
std::vector<std::pair<int, int>> BusConnection::PairVertices(
    const std::vector<glm::vec4>& sectionColors, const std::vector<glm::vec4>& jointColors) {
    std::vector<std::pair<int, int>> pairs;
    for (std::size_t i = 0; i < sectionColors.size(); ++i) {
        const int red = Byte(sectionColors[i].x);
        if (red == kUnmarkedRed) continue;
        const int green = Byte(sectionColors[i].y);
        for (std::size_t k = 0; k < jointColors.size(); ++k) {
            if (Byte(jointColors[k].x) == red && Byte(jointColors[k].y) == green)
                pairs.emplace_back(static_cast<int>(k), static_cast<int>(i));
        }
    }
    return pairs;
}

void BusConnection::Start() {
    if (MeshRenderer* own = GetComponent<MeshRenderer>(); own && own->mesh()) {
        // The joint bends on its own: it draws a copy nobody else shares.
        currentMesh = std::make_shared<Mesh>(*own->mesh());
        own->SetMesh(currentMesh);
    }
    // A mesh assigned beforehand is used as it is when the renderer supplies none.
    if (currentMesh) {
        currentVertices = currentMesh->positions;
        currentColors = currentMesh->colors;
    }
    if (const MeshRenderer* section = bus.Get()) busMesh = section->mesh();
    if (busMesh) {
        vertices = busMesh->positions;
        colors = busMesh->colors;
    }
    list = PairVertices(colors, currentColors);
}

void BusConnection::FixedUpdate() {
    FollowSection();
}

void BusConnection::FollowSection() {
    const MeshRenderer* section = bus.Get();
    if (!section || list.empty()) return;
    const Transform& from = section->transform();
    const Transform& to = transform();
    for (const auto& [k, i] : list) {
        // The arrays are public and can change after pairing, so pairs that no longer fit are
        // skipped.
        if (k >= static_cast<int>(currentVertices.size()) || i >= static_cast<int>(vertices.size()))
            continue;
        // With shifts only: vertex x = -2 in a section at 10 is 8 in the world, and 1 in a joint
        // at 7.
        const glm::vec3 world = from.TransformPoint(vertices[static_cast<std::size_t>(i)]);
        currentVertices[static_cast<std::size_t>(k)] = to.InverseTransformPoint(world);
    }
    if (!currentMesh) return;
    currentMesh->positions = currentVertices;
    currentMesh->Apply();
}
