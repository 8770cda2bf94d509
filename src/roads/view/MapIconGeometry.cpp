/*
 * Turns an icon kind into a flat coloured mesh and hangs it in the scene as a child object. Add
 * calls Build for the mesh, and Build picks the shapes for the kind and has the helpers append
 * them to one local MeshBuilder. Layers differ only in z, and the helpers set their own colour
 * before adding geometry, so no colour carries over from one shape to the next. Shapes are
 * modelled about the origin at roughly unit size, and Add scales the child to the wanted radius.
 */
#include "roads/view/MapIconGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelParts.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"

namespace {

using Kind = MapIconGeometry::Kind;

constexpr const char* kMapLayer = "Map";
constexpr int kDiscSegments = 20;
constexpr float kPi = 3.14159265f;
/// Layers of an icon, towards the camera (−z), unit radius.
constexpr float kOutlineDepth = 0.0f;
// Steps of 0.02 keep fill and mark clear of the layer behind them. The scale set in Add stretches
// them too, so radius 10 puts the fill 0.2 in front of the outline.
constexpr float kFillDepth = -0.02f;
constexpr float kMarkDepth = -0.04f;

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kInk{0.12f, 0.13f, 0.16f, 1.0f};
constexpr glm::vec4 kAmber{1.0f, 0.72f, 0.12f, 1.0f};
constexpr glm::vec4 kBlue{0.16f, 0.42f, 0.9f, 1.0f};
constexpr glm::vec4 kGreen{0.12f, 0.66f, 0.32f, 1.0f};
constexpr glm::vec4 kGrey{0.55f, 0.56f, 0.58f, 1.0f};
constexpr glm::vec4 kRed{0.86f, 0.18f, 0.16f, 1.0f};

const glm::vec3 kTowardsCamera{0.0f, 0.0f, -1.0f};

void Disc(MeshBuilder& b, glm::vec2 centre, float radius, float depth, const glm::vec4& colour) {
    b.SetColor(colour);
    std::vector<glm::vec3> rim;
    // The rim is left open: point 20 would fall on point 0 again, so the loop stops at 19, with 18
    // degrees per step.
    for (int i = 0; i < kDiscSegments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(kDiscSegments);
        rim.emplace_back(centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius, depth);
    }
    b.AddConvexPolygon(rim, kTowardsCamera);
}

/// An arrow pointing along +x, `grow` wider all round (its outline).
void Arrow(MeshBuilder& b, float grow, float depth, const glm::vec4& colour) {
    b.SetColor(colour);
    // The notch makes the shape concave, so it is split along the line from tip to notch into two
    // triangles instead of going in as a convex polygon. With grow 0.18 the tip moves from 1.0 to
    // 1.18 and the notch from -0.4 to -0.58, which leaves a rim showing round the fill.
    const glm::vec3 tip{1.0f + grow, 0.0f, depth};
    const glm::vec3 left{-0.8f - grow, 0.75f + grow, depth};
    const glm::vec3 notch{-0.4f - grow, 0.0f, depth};
    const glm::vec3 right{-0.8f - grow, -0.75f - grow, depth};
    b.AddTriangleFacing(tip, left, notch, kTowardsCamera);
    b.AddTriangleFacing(tip, notch, right, kTowardsCamera);
}

void Square(MeshBuilder& b, glm::vec2 half, float depth, const glm::vec4& colour) {
    b.SetColor(colour);
    b.AddQuadFacing({-half.x, -half.y, depth}, {half.x, -half.y, depth}, {half.x, half.y, depth},
                    {-half.x, half.y, depth}, kTowardsCamera);
}

void Needle(MeshBuilder& b) {
    // Sign -1 mirrors the triangle below the x axis, which reverses its corner order; the facing
    // direction passed is the same for both.
    for (const auto& [sign, colour] : {std::pair{1.0f, kRed}, std::pair{-1.0f, kWhite}}) {
        b.SetColor(colour);
        b.AddTriangleFacing({0.0f, sign * 1.0f, kFillDepth}, {0.28f, 0.0f, kFillDepth},
                            {-0.28f, 0.0f, kFillDepth}, kTowardsCamera);
    }
    Disc(b, {0.0f, 0.0f}, 0.12f, kMarkDepth, kInk);
}

}  // namespace

std::shared_ptr<Mesh> MapIconGeometry::Build(Kind kind) {
    MeshBuilder b;
    switch (kind) {
        case Kind::Bus:
        case Kind::Player:
            Arrow(b, 0.18f, kOutlineDepth, kInk);
            Arrow(b, 0.0f, kFillDepth, kind == Kind::Bus ? kAmber : kBlue);
            break;
        case Kind::NextStop:
            Disc(b, {0.0f, 0.0f}, 1.0f, kOutlineDepth, kWhite);
            Disc(b, {0.0f, 0.0f}, 0.82f, kFillDepth, kGreen);
            Disc(b, {0.0f, 0.0f}, 0.32f, kMarkDepth, kWhite);
            break;
        case Kind::LaterStop:
            Disc(b, {0.0f, 0.0f}, 0.7f, kOutlineDepth, kWhite);
            Disc(b, {0.0f, 0.0f}, 0.52f, kFillDepth, kBlue);
            break;
        case Kind::ServedStop:
            Disc(b, {0.0f, 0.0f}, 0.5f, kOutlineDepth, kWhite);
            Disc(b, {0.0f, 0.0f}, 0.36f, kFillDepth, kGrey);
            break;
        case Kind::Terminal:
            Square(b, {0.85f, 0.85f}, kOutlineDepth, kWhite);
            Square(b, {0.7f, 0.7f}, kFillDepth, kRed);
            Square(b, {0.5f, 0.14f}, kMarkDepth, kWhite);
            break;
        case Kind::Compass:
            Needle(b);
            break;
    }
    return b.Build("MapIcon");
}

GameObject* MapIconGeometry::Add(Transform& parent, Kind kind, float radius) {
    auto material = Material::Create(ShaderKind::Unlit, "MapIcon");
    GameObject* icon = ModelParts::Part(parent, "Icon", Build(kind), {material});
    icon->transform().SetLocalScale(glm::vec3(radius));
    // A negative result for the layer name becomes layer 0.
    const int layer = std::max(0, Layers::NameToLayer(kMapLayer));
    icon->layer = layer;
    MeshRenderer* renderer = icon->GetComponent<MeshRenderer>();
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    return icon;
}
