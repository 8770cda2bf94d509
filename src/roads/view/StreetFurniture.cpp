/*
 * Models benches, bins and bollards from boxes and cylinders appended to the caller's MeshBuilder.
 * AddBench and AddBin work in a local frame set by PushTransform, which PopTransform has to undo
 * or later geometry would inherit it. AddBollard takes no yaw and adds its heights to base
 * directly.
 */
#include "roads/view/StreetFurniture.h"

#include "platform/math/Rotations.h"
#include "platform/render/MeshBuilder.h"

namespace {
constexpr glm::vec4 kIron{0.16f, 0.18f, 0.2f, 1.0f};
constexpr glm::vec4 kWood{0.55f, 0.36f, 0.2f, 1.0f};
constexpr glm::vec4 kBinGreen{0.16f, 0.36f, 0.24f, 1.0f};
constexpr glm::vec4 kSteel{0.62f, 0.64f, 0.66f, 1.0f};
}  // namespace

void StreetFurniture::AddBench(MeshBuilder& b, const glm::vec3& base, float yawDegrees) {
    b.PushTransform(base, Rotations::Euler(0.0f, yawDegrees, 0.0f));
    b.SetColor(kIron);
    for (float x : {-0.75f, 0.75f}) {
        // Boxes are given by centre and full size: this leg spans y 0 to 0.44, and the seat slats,
        // centred at 0.46 and 0.04 thick, rest on it.
        b.AddBox({x, 0.22f, 0.0f}, {0.06f, 0.44f, 0.45f});
        b.AddBox({x, 0.62f, -0.2f}, {0.06f, 0.45f, 0.06f});
    }
    b.SetColor(kWood);
    for (float z : {-0.14f, 0.0f, 0.14f})
        b.AddBox({0.0f, 0.46f, z}, {1.8f, 0.04f, 0.11f});
    for (float y : {0.62f, 0.76f})
        b.AddBox({0.0f, y, -0.23f}, {1.8f, 0.1f, 0.04f});
    b.PopTransform();
}

void StreetFurniture::AddBin(MeshBuilder& b, const glm::vec3& base, float yawDegrees) {
    b.PushTransform(base, Rotations::Euler(0.0f, yawDegrees, 0.0f));
    b.SetColor(kIron);
    b.AddCylinder({0.0f, 0.0f, 0.0f}, 0.05f, 0.3f, 6);
    b.SetColor(kBinGreen);
    b.AddCylinder({0.0f, 0.3f, 0.0f}, 0.24f, 0.6f, 10);
    b.SetColor(kIron);
    b.AddCylinder({0.0f, 0.9f, 0.0f}, 0.26f, 0.05f, 10);
    b.PopTransform();
}

void StreetFurniture::AddBollard(MeshBuilder& b, const glm::vec3& base) {
    b.SetColor(kSteel);
    b.AddCylinder(base, 0.09f, 0.85f, 8);
    b.SetColor(kIron);
    b.AddCylinder(base + glm::vec3(0.0f, 0.85f, 0.0f), 0.1f, 0.08f, 8);
    b.SetColor(glm::vec4(0.9f, 0.9f, 0.88f, 1.0f));
    // Radius 0.095 against the post's 0.09 keeps the band just outside the post's surface.
    b.AddCylinder(base + glm::vec3(0.0f, 0.6f, 0.0f), 0.095f, 0.06f, 8, false, false);
}
