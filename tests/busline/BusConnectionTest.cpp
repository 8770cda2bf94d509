/*
 * Checks how a joint mesh is tied to the bus section beside it: which vertices pair up by colour,
 * and that the paired ones follow the section when it swings. The first test calls PairVertices on
 * bare colour lists. The second builds two sections and a joint, runs frames so the component does
 * its work, then compares world positions.
 */
#include "busline/BusConnection.h"

#include <glm/gtc/epsilon.hpp>

#include "busline/BuslineTestSupport.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace busline_test {
namespace {

// One step of an 8-bit colour channel, so 10 * kByte stands for the byte value 10.
constexpr float kByte = 1.0f / 255.0f;

TEST(BusConnectionPairs, SeamVerticesPairByTheirRedAndGreen) {
    const std::vector<glm::vec4> section = {
        {1.0f, 0.0f, 0.0f, 1.0f},              // 255 red: not on the seam
        {10 * kByte, 20 * kByte, 0.0f, 1.0f},  // seam vertex (10, 20)
        {10 * kByte, 21 * kByte, 0.5f, 1.0f},  // seam vertex (10, 21)
    };
    const std::vector<glm::vec4> joint = {
        {10 * kByte, 20 * kByte, 1.0f, 1.0f},
        {10 * kByte, 21 * kByte, 0.0f, 1.0f},
        {10 * kByte, 20 * kByte, 0.3f, 0.0f},  // blue and alpha do not matter
        {1.0f, 0.0f, 0.0f, 1.0f},
    };
    // Pairs read (joint index, section index), in order of the section's vertices. Joint vertices
    // 0 and 2 both carry (10, 20) and share section vertex 1, while the two 255-red vertices stay
    // unpaired though their colours are equal.
    EXPECT_EQ(BusConnection::PairVertices(section, joint),
              (std::vector<std::pair<int, int>>{{0, 1}, {2, 1}, {1, 2}}));
}

class BusConnectionTest : public BuslineTest {};

std::shared_ptr<Mesh> MeshOf(std::vector<glm::vec3> positions, std::vector<glm::vec4> colors) {
    auto mesh = std::make_shared<Mesh>("Test");
    mesh->positions = std::move(positions);
    mesh->colors = std::move(colors);
    // One triangle, so callers pass at least three vertices.
    mesh->indices = {0, 1, 2};
    mesh->Apply();
    return mesh;
}

TEST_F(BusConnectionTest, TheJointsEdgeFollowsTheSwingingSection) {
    GameObject* front = GameObject::Create("Front");
    GameObject* rear = GameObject::Create("Rear");
    rear->transform().SetPosition({0.0f, 0.0f, -6.0f});
    // The rear section's front edge at its local z = +1; the joint's back
    // edge starts where that edge is with the bus straight.
    const std::shared_ptr<Mesh> section =
        MeshOf({{-1.2f, 0.0f, 1.0f}, {1.2f, 0.0f, 1.0f}, {0.0f, 2.0f, -3.0f}},
               {{0, 10 * kByte, 0, 1}, {0, 11 * kByte, 0, 1}, {1, 1, 1, 1}});
    auto* sectionRenderer = rear->AddComponent<MeshRenderer>();
    sectionRenderer->SetMesh(section);
    const std::shared_ptr<Mesh> shared =
        MeshOf({{-1.2f, 0.0f, 0.0f}, {1.2f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.5f}},
               {{0, 10 * kByte, 0, 1}, {0, 11 * kByte, 0, 1}, {1, 1, 1, 1}});
    GameObject* jointObject = Child(front->transform(), "Joint", {0.0f, 0.0f, -5.0f});
    auto* jointRenderer = jointObject->AddComponent<MeshRenderer>();
    jointRenderer->SetMesh(shared);
    auto* joint = jointObject->AddComponent<BusConnection>();
    joint->bus = sectionRenderer;
    Frames(1);
    // Two seam vertices match, by green 10 and 11; the white third one has no partner.
    ASSERT_EQ(joint->list.size(), 2u);
    ASSERT_EQ(jointRenderer->mesh().get(), joint->currentMesh.get());
    EXPECT_NE(joint->currentMesh.get(), shared.get()) << "the joint bends a copy of its own";

    // The pivot is the middle of the seam: the edge points 1.2 to either side swing 0.6 along z,
    // far beyond the tolerance below.
    rear->transform().RotateAround({0.0f, 0.0f, -5.0f}, {0.0f, 1.0f, 0.0f}, 30.0f);
    const std::uint64_t before = joint->currentMesh->Version();
    RunSeconds(0.1f);
    EXPECT_GT(joint->currentMesh->Version(), before);
    // Joint vertex v pairs with section vertex v here, as both meshes list their seam colours in
    // the same order.
    for (int v = 0; v < 2; ++v) {
        const glm::vec3 expected =
            rear->transform().TransformPoint(section->positions[static_cast<std::size_t>(v)]);
        const glm::vec3 actual = jointObject->transform().TransformPoint(
            joint->currentMesh->positions[static_cast<std::size_t>(v)]);
        EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f))) << v;
    }
    EXPECT_EQ(joint->currentMesh->positions[2], glm::vec3(0.0f, 0.0f, 0.5f))
        << "unpaired vertices stay";
    EXPECT_EQ(shared->positions[0], glm::vec3(-1.2f, 0.0f, 0.0f)) << "the shared mesh is untouched";
}

}  // namespace
}  // namespace busline_test
