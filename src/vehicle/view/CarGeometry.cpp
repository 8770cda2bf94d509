/*
 * Builds simple car meshes from a style, and the wheel mesh that buses use as well. BuildCar gets
 * a side outline from ProfilesFor, extrudes the lower body from it, sets the glazed cabin on top
 * through AddCabin, then adds bumpers, lamps and a taxi's roof sign. It all goes into one
 * MeshBuilder, whose current sub-mesh and colour apply to what is added next, so they must be set
 * before the shapes they belong to. The mesh is returned with lamp and wheel positions in the same
 * frame: origin on the ground at mid-length, front towards +z.
 */
#include "vehicle/view/CarGeometry.h"

#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace {
const glm::vec4 kTrim(0.1f, 0.1f, 0.11f, 1.0f);

/// Side profiles (z forward, y up), clockwise seen from the right.
struct Profiles {
    std::vector<glm::vec2> body;
    std::vector<glm::vec2> cabin;  // rear base, rear top, front top, front base
};

Profiles ProfilesFor(const CarStyle& s) {
    const float h = s.lengthMetres * 0.5f, r = s.wheelRadiusMetres;
    // Sill and waist heights follow the wheel radius, so bigger wheels raise the body: a radius of
    // 0.32 m gives 0.24 and 0.816. The roof comes from the style's height, which must lie above
    // the waist or the cabin turns inside out.
    const float sill = r * 0.75f, belt = r * 2.55f, top = s.heightMetres;
    switch (s.shape) {
        // The roof runs almost from the tail to 1.1 m behind the nose.
        case CarShape::Van:
            return {{{-h, sill},
                     {-h, belt + 0.1f},
                     {h - 0.55f, belt + 0.05f},
                     {h, belt - 0.25f},
                     {h, sill}},
                    {{-h + 0.02f, belt}, {-h + 0.06f, top}, {h - 1.1f, top}, {h - 0.55f, belt}}};
        // The cabin starts 0.15 m from the tail, leaving no boot deck.
        case CarShape::Hatchback:
            return {{{-h, sill},
                     {-h + 0.05f, belt},
                     {h - 0.3f, belt - 0.05f},
                     {h, belt - 0.3f},
                     {h - 0.05f, sill}},
                    {{-h + 0.15f, belt},
                     {-h + 0.4f, top},
                     {h - 1.55f, top},
                     {h - 0.85f, belt - 0.03f}}};
        // Shapes without a case of their own, the taxi among them, get a boot and a bonnet. At 4.4
        // m long the cabin's foot runs from z = -1.65 to 1.2 and its roof from -1.0 to 0.45. Below
        // 2.95 m the roof's two ends would cross.
        default:
            return {
                {{-h, sill},
                 {-h + 0.05f, belt},
                 {h - 0.3f, belt - 0.07f},
                 {h, belt - 0.32f},
                 {h - 0.05f, sill}},
                {{-h + 0.55f, belt}, {-h + 1.2f, top}, {h - 1.75f, top}, {h - 1.0f, belt - 0.05f}}};
    }
}

// Relies on the corner order given in Profiles: c[0] and c[1] make the rear window, c[1] and c[2]
// the roof, c[2] and c[3] the windshield.
void AddCabin(MeshBuilder& b, const std::vector<glm::vec2>& c, float halfWidth,
              const glm::vec4& paint) {
    const auto p = [](const glm::vec2& zy, float x) { return glm::vec3(x, zy.y, zy.x); };
    const float top = halfWidth * 0.9f;  // the roof is a little narrower than the waist
    const auto upper = [&](const glm::vec2& zy, float side) { return p(zy, side * top); };
    const auto lower = [&](const glm::vec2& zy, float side) { return p(zy, side * halfWidth); };
    // Rear window, roof, windshield.
    b.SetSubMesh(kCarGlassSubMesh);
    b.AddQuadFacing(lower(c[0], -1), lower(c[0], 1), upper(c[1], 1), upper(c[1], -1),
                    glm::vec3(0, 0.5f, -1));
    b.AddQuadFacing(upper(c[2], -1), upper(c[2], 1), lower(c[3], 1), lower(c[3], -1),
                    glm::vec3(0, 0.5f, 1));
    b.SetSubMesh(kCarPaintSubMesh);
    b.SetColor(paint);
    b.AddQuadFacing(upper(c[1], -1), upper(c[1], 1), upper(c[2], 1), upper(c[2], -1),
                    glm::vec3(0, 1, 0));
    // Side windows with a pillar in the middle.
    for (float side : {-1.0f, 1.0f}) {
        b.SetSubMesh(kCarGlassSubMesh);
        const glm::vec3 ring[4] = {lower(c[0], side), upper(c[1], side), upper(c[2], side),
                                   lower(c[3], side)};
        b.AddConvexPolygon(ring, glm::vec3(side, 0, 0));
        b.SetSubMesh(kCarPaintSubMesh);
        // The pillar joins the middles of the waist and roof edges and is 0.12 m wide. It stands 1
        // cm out from the glass, since surfaces in the same plane would flicker.
        const glm::vec2 midLow = (c[0] + c[3]) * 0.5f, midHigh = (c[1] + c[2]) * 0.5f;
        b.AddQuadFacing(lower(midLow - glm::vec2(0.06f, 0), side) + glm::vec3(side * 0.01f, 0, 0),
                        upper(midHigh - glm::vec2(0.06f, 0), side) + glm::vec3(side * 0.01f, 0, 0),
                        upper(midHigh + glm::vec2(0.06f, 0), side) + glm::vec3(side * 0.01f, 0, 0),
                        lower(midLow + glm::vec2(0.06f, 0), side) + glm::vec3(side * 0.01f, 0, 0),
                        glm::vec3(side, 0, 0));
    }
}
}  // namespace

std::shared_ptr<Mesh> CarGeometry::BuildWheel(float radius, float width) {
    MeshBuilder b;
    // The cylinder is built upwards from its base. Turning it -90 degrees about z lays it along
    // +x, and the shift of half the width centres it: a 0.22 m wheel spans x = -0.11 to 0.11.
    b.PushTransform(glm::vec3(-width * 0.5f, 0, 0),
                    glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
    b.SetColor(glm::vec4(0.07f, 0.07f, 0.08f, 1.0f));
    b.AddCylinder(glm::vec3(0.0f), radius, width, 12);
    b.SetColor(glm::vec4(0.62f, 0.63f, 0.65f, 1.0f));
    // The hub starts 1 cm earlier and is 2 cm longer than the tyre, so it shows on both faces.
    b.AddCylinder(glm::vec3(0.0f, -0.01f, 0.0f), radius * 0.55f, width + 0.02f, 8);
    b.PopTransform();
    return b.Build("Wheel");
}

CarParts CarGeometry::BuildCar(const CarStyle& s) {
    CarParts parts;
    MeshBuilder b;
    const Profiles profile = ProfilesFor(s);
    const float halfWidth = s.widthMetres * 0.5f;
    // A taxi keeps its yellow whatever body colour the style asks for.
    const glm::vec4 paint =
        s.shape == CarShape::Taxi ? glm::vec4(0.98f, 0.78f, 0.1f, 1.0f) : s.bodyColor;
    b.SetSubMesh(kCarPaintSubMesh);
    b.SetColor(paint);
    b.AddSideProfile(profile.body, halfWidth);
    // The cabin is 8 cm narrower on each side, which leaves a ledge along the waist.
    AddCabin(b, profile.cabin, halfWidth - 0.08f, paint);

    const float h = s.lengthMetres * 0.5f, r = s.wheelRadiusMetres;
    b.SetSubMesh(kCarPaintSubMesh);
    b.SetColor(kTrim);
    // The bumpers reach 5 cm past each end, so the mesh is 0.1 m longer than lengthMetres.
    b.AddBox(glm::vec3(0, r * 0.95f, h - 0.02f), glm::vec3(s.widthMetres - 0.1f, 0.2f, 0.14f));
    b.AddBox(glm::vec3(0, r * 0.95f, -h + 0.02f), glm::vec3(s.widthMetres - 0.1f, 0.2f, 0.14f));
    b.AddBox(glm::vec3(0, r * 1.6f, h + 0.005f), glm::vec3(s.widthMetres * 0.45f, 0.14f, 0.04f));
    if (s.shape == CarShape::Taxi) {
        b.SetColor(glm::vec4(0.95f, 0.95f, 0.9f, 1.0f));
        // Centred half its own height above the roof, so the sign stands on it.
        b.AddBox(glm::vec3(0, s.heightMetres + 0.08f, -0.1f), glm::vec3(0.6f, 0.16f, 0.25f));
    }
    const float lampY = r * 1.75f;
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 head(side * (halfWidth - 0.25f), lampY, h - 0.05f);
        const glm::vec3 rear(side * (halfWidth - 0.2f), lampY + 0.1f, -h + 0.03f);
        b.SetSubMesh(kCarLampSubMesh);
        b.SetColor(glm::vec4(1.0f, 0.97f, 0.9f, 1.0f));
        b.AddBox(head, glm::vec3(0.34f, 0.13f, 0.14f));
        b.SetColor(glm::vec4(0.85f, 0.06f, 0.04f, 1.0f));
        b.AddBox(rear, glm::vec3(0.3f, 0.14f, 0.08f));
        // The light points sit 1 cm outside the lamp boxes: 0.08 against a half depth of 0.07 in
        // front, 0.05 against 0.04 behind.
        parts.headlightPositions.push_back(head + glm::vec3(0, 0, 0.08f));
        parts.rearLightPositions.push_back(rear - glm::vec3(0, 0, 0.05f));
    }
    parts.body = b.Build("Car");
    // A 4.4 m car has its axles at z = ±1.364. With 0.22 m wheels the outer faces end 3 cm inside
    // the body's sides, and centres at height r put the tyres on the ground.
    const float axle = s.lengthMetres * 0.31f, track = halfWidth - 0.14f;
    parts.wheelPositions = {
        {-track, r, axle}, {track, r, axle}, {-track, r, -axle}, {track, r, -axle}};
    parts.wheel = BuildWheel(r, 0.22f);
    return parts;
}

glm::vec4 CarGeometry::PaletteColor(int index) {
    static const glm::vec4 kColors[] = {
        {0.75f, 0.08f, 0.08f, 1}, {0.1f, 0.22f, 0.55f, 1},  {0.85f, 0.85f, 0.86f, 1},
        {0.12f, 0.12f, 0.13f, 1}, {0.55f, 0.57f, 0.6f, 1},  {0.15f, 0.42f, 0.25f, 1},
        {0.9f, 0.5f, 0.1f, 1},    {0.35f, 0.55f, 0.75f, 1},
    };
    // Wraps round the eight colours, so 9 gives entry 1. The unsigned cast also brings negatives
    // into range: -1 gives entry 7.
    return kColors[static_cast<std::size_t>(index) % std::size(kColors)];
}
