/*
 * Builds street props out of boxes, cylinders, cones and spheres. Colour, paint, sub-mesh and
 * transform set on a MeshBuilder hold for the shapes added after them, so the order of calls
 * decides how a piece looks and which material draws it. AddTree writes into a builder its caller
 * owns, while the others fill their own and return finished meshes, with lamp positions where a
 * light or flare belongs.
 */
#include "platform/render/PropGeometry.h"

#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace {
// Same order as `lampPositions`, since one loop index picks both.
const glm::vec4 kLensColors[3] = {
    {0.35f, 0.05f, 0.04f, 1}, {0.35f, 0.25f, 0.03f, 1}, {0.03f, 0.28f, 0.12f, 1}};

// Steps `state` and returns a value from 0 up to, but not including, 1. Dropping the low eight
// bits, the least random of such a generator, leaves 24, which a float holds exactly, so the
// largest result never rounds up to 1.
float Unit(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
}
}  // namespace

void PropGeometry::AddTree(MeshBuilder& b, const glm::vec3& base, const TreeStyle& s) {
    std::uint32_t random = s.seed * 2654435761u + 1u;
    using Kind = TreeStyle::Kind;
    const float trunkHeight = s.heightMetres * (s.kind == Kind::Bush ? 0.1f : 0.45f);
    b.SetColor(s.trunkColor);
    // The trunk runs on into the crown so that no gap shows: a default tree has a trunk 4.11 m
    // tall and a crown centred at 4.6 m.
    b.AddCylinder(base, s.kind == Kind::Bush ? 0.08f : 0.16f,
                  trunkHeight + s.crownRadiusMetres * 0.4f, 6, false, false);
    // The crown sways in the wind (paint slot 4).
    b.SetPaint(kFoliagePaint);
    if (s.kind == Kind::Conifer) {
        // Stacked cones narrowing to the top.
        for (int i = 0; i < 3; ++i) {
            const float t = static_cast<float>(i) / 3.0f;
            const float shade = 0.8f + 0.25f * Unit(random);
            b.SetColor(glm::vec4(glm::vec3(s.leafColor) * glm::vec3(0.7f, 0.85f, 0.8f) * shade, 1));
            const float radius = s.crownRadiusMetres * (1.0f - 0.28f * static_cast<float>(i));
            // At the default size the cones start at 1.89, 3.25 and 4.62 m and end at 5.72, 6.06
            // and 6.40 m, so each overlaps the next and the tip stays below `heightMetres`.
            const float bottom =
                trunkHeight * 0.6f + (s.heightMetres - trunkHeight * 0.6f) * t * 0.8f;
            b.AddCone(base + glm::vec3(0.0f, bottom, 0.0f), radius,
                      (s.heightMetres - bottom) * 0.75f, 8);
        }
        // This branch returns early and needs its own reset, or the caller's next shapes would
        // sway like leaves.
        b.SetPaint(0);
        return;
    }
    // The height fixes the crown's centre, not its exact top: a poplar of default size, stretched
    // 1.7 times, reaches about 7.25 m or more for a height of 7.
    const glm::vec3 crown = base + glm::vec3(0.0f, s.heightMetres - s.crownRadiusMetres, 0.0f);
    // Overlapping faceted blobs, each a slightly different green; a poplar's
    // stretched tall and narrow, a bush's low and wide.
    const glm::vec3 stretch = s.kind == Kind::Poplar ? glm::vec3(0.55f, 1.7f, 0.55f)
                              : s.kind == Kind::Bush ? glm::vec3(1.2f, 0.7f, 1.2f)
                                                     : glm::vec3(1.0f, 0.85f, 1.0f);
    for (int i = 0; i < 3; ++i) {
        const float shade = 0.85f + 0.3f * Unit(random);
        b.SetColor(glm::vec4(glm::vec3(s.leafColor) * shade, 1.0f));
        const glm::vec3 offset((Unit(random) - 0.5f) * s.crownRadiusMetres * 0.7f,
                               (Unit(random) - 0.3f) * s.crownRadiusMetres * 0.5f,
                               (Unit(random) - 0.5f) * s.crownRadiusMetres * 0.7f);
        const float r = s.crownRadiusMetres * (0.65f + 0.25f * Unit(random));
        // The first blob stays centred over the trunk to cover its end; only the other two are
        // shifted.
        b.AddSphere(crown + offset * stretch * (i == 0 ? 0.0f : 1.0f), r * stretch, 7, 4, true);
    }
    b.SetPaint(0);
}

std::shared_ptr<Mesh> PropGeometry::BuildTree(const TreeStyle& style) {
    MeshBuilder b;
    AddTree(b, glm::vec3(0.0f), style);
    return b.Build("Tree");
}

StreetLampParts PropGeometry::BuildStreetLamp(const StreetLampStyle& s) {
    MeshBuilder b;
    b.SetColor(s.poleColor);
    b.AddCylinder(glm::vec3(0.0f), 0.14f, 0.6f, 8);
    b.AddCylinder(glm::vec3(0.0f), 0.08f, s.heightMetres, 8, false, false);
    const glm::vec3 top(0.0f, s.heightMetres, 0.0f);
    const glm::vec3 end = top + glm::vec3(0.0f, 0.1f, s.armMetres);
    b.AddCylinderBetween(top - glm::vec3(0, 0.05f, 0), end, 0.06f, 6);
    b.AddBox(end + glm::vec3(0.0f, 0.02f, 0.1f), glm::vec3(0.36f, 0.14f, 0.7f));
    b.SetSubMesh(1);
    b.SetColor(glm::vec4(1.0f));
    const glm::vec3 lamp = end + glm::vec3(0.0f, -0.1f, 0.1f);
    b.AddBox(lamp, glm::vec3(0.28f, 0.08f, 0.55f));
    // The light point lies 6 cm below the glass, outside the mesh: at the default height the glass
    // ends at 7.46 m and the point is at 7.4 m.
    return StreetLampParts{b.Build("StreetLamp"), lamp - glm::vec3(0.0f, 0.1f, 0.0f)};
}

TrafficLightParts PropGeometry::BuildTrafficLight(float poleHeightMetres, float armMetres) {
    TrafficLightParts parts;
    MeshBuilder b;
    const glm::vec4 dark(0.12f, 0.13f, 0.13f, 1.0f), pole(0.35f, 0.37f, 0.38f, 1.0f);
    b.SetColor(pole);
    b.AddCylinder(glm::vec3(0.0f), 0.09f, poleHeightMetres + 1.1f, 8);
    glm::vec3 head(0.0f, poleHeightMetres, 0.0f);
    // The housing's bottom stays at `poleHeightMetres` either way; the arm runs 1 m higher, level
    // with the housing's top, so the head hangs from it.
    if (armMetres > 0.0f) {
        b.AddCylinderBetween(glm::vec3(0, poleHeightMetres + 1.0f, 0),
                             glm::vec3(0, poleHeightMetres + 1.0f, armMetres), 0.06f, 6);
        head = glm::vec3(0.0f, poleHeightMetres, armMetres);
    }
    b.SetColor(dark);
    const glm::vec3 housing = head + glm::vec3(0.0f, 0.5f, -0.12f);
    b.AddBox(housing, glm::vec3(0.36f, 1.0f, 0.24f));
    // Backplate and visors.
    b.AddBox(housing + glm::vec3(0, 0, 0.13f), glm::vec3(0.56f, 1.15f, 0.02f));
    for (int i = 0; i < 3; ++i) {
        // One centimetre ahead of the housing's front face; by default red is at 4.03 m, yellow at
        // 3.71 m and green at 3.39 m.
        const glm::vec3 lamp =
            head + glm::vec3(0.0f, 0.83f - 0.32f * static_cast<float>(i), -0.25f);
        parts.lampPositions[static_cast<std::size_t>(i)] = lamp;
        b.SetColor(dark);
        b.AddBox(lamp + glm::vec3(0.0f, 0.12f, -0.07f), glm::vec3(0.3f, 0.03f, 0.16f));
        // The lamp's dark lens, for lights shown by flares alone.
        b.SetColor(kLensColors[i]);
        // The turn sends the cylinder's +y to −z, towards the traffic. It must be popped before
        // the next visor, which is placed in the light's own frame.
        b.PushTransform(lamp, glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
        b.AddCylinder(glm::vec3(0.0f, -0.01f, 0.0f), 0.11f, 0.02f, 10, true, false);
        b.PopTransform();
    }
    parts.housing = b.Build("TrafficLight");

    // Centred on its own origin, so one mesh serves all three lamps. Placed at a lamp position, it
    // hides the dark lens, being 1 cm larger in radius and 1 cm further forward.
    MeshBuilder disc;
    disc.PushTransform(glm::vec3(0.0f), glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    disc.AddCylinder(glm::vec3(0.0f, -0.02f, 0.0f), 0.12f, 0.04f, 12);
    disc.PopTransform();
    parts.lampDisc = disc.Build("TrafficLamp");
    return parts;
}

std::shared_ptr<Mesh> PropGeometry::BuildBusStopSign() {
    MeshBuilder b;
    b.SetColor(glm::vec4(0.55f, 0.57f, 0.58f, 1.0f));
    b.AddCylinder(glm::vec3(0.0f), 0.05f, 2.6f, 8);
    b.PushTransform(glm::vec3(0.0f, 2.75f, 0.0f),
                    glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    b.SetColor(glm::vec4(0.1f, 0.45f, 0.2f, 1.0f));
    b.AddCylinder(glm::vec3(0.0f, -0.03f, 0.0f), 0.36f, 0.06f, 16);
    b.SetColor(glm::vec4(0.96f, 0.8f, 0.1f, 1.0f));
    b.AddCylinder(glm::vec3(0.0f, 0.025f, 0.0f), 0.27f, 0.02f, 16);
    b.PopTransform();
    // A little bus drawn on the sign, in the plate's green.
    b.SetColor(glm::vec4(0.1f, 0.45f, 0.2f, 1.0f));
    // Each layer's face lies further forward, so no two share a plane and flicker: yellow disc at
    // z −0.045, bus body at −0.066, wheels at −0.071.
    b.AddBox(glm::vec3(0.0f, 2.76f, -0.06f), glm::vec3(0.34f, 0.16f, 0.012f));
    b.SetColor(glm::vec4(0.1f, 0.1f, 0.1f, 1.0f));
    b.AddBox(glm::vec3(-0.1f, 2.66f, -0.065f), glm::vec3(0.06f, 0.06f, 0.012f));
    b.AddBox(glm::vec3(0.1f, 2.66f, -0.065f), glm::vec3(0.06f, 0.06f, 0.012f));
    // Timetable case.
    b.SetColor(glm::vec4(0.92f, 0.92f, 0.9f, 1.0f));
    b.AddBox(glm::vec3(0.0f, 1.5f, -0.07f), glm::vec3(0.3f, 0.42f, 0.04f));
    return b.Build("BusStopSign");
}

std::shared_ptr<Mesh> PropGeometry::BuildBusShelter(float lengthMetres) {
    MeshBuilder b;
    const float half = lengthMetres * 0.5f, depth = 1.5f, height = 2.4f;
    const glm::vec4 frame(0.25f, 0.27f, 0.3f, 1.0f);
    b.SetColor(frame);
    for (float x : {-half, half}) {
        for (float z : {-depth * 0.5f, depth * 0.5f})
            b.AddBox(glm::vec3(x, height * 0.5f, z), glm::vec3(0.08f, height, 0.08f));
    }
    b.AddBox(glm::vec3(0.0f, height + 0.06f, 0.1f),
             glm::vec3(lengthMetres + 0.3f, 0.12f, depth + 0.5f));
    b.SetColor(glm::vec4(0.5f, 0.32f, 0.2f, 1.0f));
    b.AddBox(glm::vec3(0.0f, 0.45f, depth * 0.25f), glm::vec3(lengthMetres * 0.7f, 0.06f, 0.4f));
    b.SetColor(frame);
    // The legs end at 0.44 m, 2 cm inside the seat, which starts at 0.42 m.
    b.AddBox(glm::vec3(-lengthMetres * 0.3f, 0.22f, depth * 0.25f), glm::vec3(0.06f, 0.44f, 0.3f));
    b.AddBox(glm::vec3(lengthMetres * 0.3f, 0.22f, depth * 0.25f), glm::vec3(0.06f, 0.44f, 0.3f));
    // Panes follow the frame because they need the second material; none is added at −z, which
    // leaves that side open.
    b.SetSubMesh(1);
    b.SetColor(glm::vec4(1.0f));
    b.AddBox(glm::vec3(0.0f, height * 0.55f, depth * 0.5f),
             glm::vec3(lengthMetres, height * 0.8f, 0.02f));
    b.AddBox(glm::vec3(-half, height * 0.55f, 0.0f), glm::vec3(0.02f, height * 0.8f, depth));
    b.AddBox(glm::vec3(half, height * 0.55f, 0.0f), glm::vec3(0.02f, height * 0.8f, depth));
    return b.Build("BusShelter");
}
