/*
 * Builds the meshes of a bus from a BusStyle, together with the positions at which lights, wheels,
 * door leaves and cab items belong. Layout first turns the style's measurements into coordinates
 * centred on the bus, with x to the right, y up from the ground and z forward; the helpers then
 * append the body to one shared MeshBuilder. That builder keeps its current submesh, colour and
 * paint between calls, so the order of the helpers matters. Mirrors, lamps, door leaves, ramp and
 * steering wheel come from builders of their own. AddInterior and Mirrors also write positions
 * into the BusParts that BuildBus returns.
 */
#include "vehicle/view/BusGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "vehicle/view/CarGeometry.h"

namespace {
using Span = std::pair<float, float>;

const glm::vec4 kWhite(1.0f);
const glm::vec4 kDark(0.12f, 0.12f, 0.13f, 1.0f);
const glm::vec4 kInterior(0.78f, 0.78f, 0.76f, 1.0f);
const glm::vec4 kFloor(0.26f, 0.27f, 0.28f, 1.0f);
constexpr float kSkirt = 0.3f;
// Used both for the panel above a door opening and for the height of the leaves, so the two stay
// in step.
constexpr float kDoorTop = 2.6f;
constexpr float kRoofBevel = 0.14f;

/// `from`…`to` with the holes taken out.
std::vector<Span> Without(float from, float to, std::vector<Span> holes) {
    // The sweep below needs the holes in ascending order, and Layout lists the front arch before
    // the rear one. Cutting {2, 3} and {−1, 0} out of −6…6 leaves −6…−1, 0…2 and 3…6.
    std::sort(holes.begin(), holes.end());
    std::vector<Span> out;
    float at = from;
    for (const Span& h : holes) {
        if (h.first > at) out.emplace_back(at, std::min(h.first, to));
        // Taking the larger end keeps the position from moving back when a hole lies inside or
        // overlaps an earlier one.
        at = std::max(at, h.second);
    }
    if (at < to) out.emplace_back(at, to);
    return out;
}

// Coordinates derived once from the style and shared by the body helpers: half width and half
// length, the z of the front and rear axles, and the z spans of doors and arches. A 12 m bus with
// a 2.7 m front overhang and a 5.9 m wheelbase has hz = 6, zf = 3.3 and zr = −2.6.
struct Layout {
    // Held by reference, so the style must outlive the layout.
    const BusStyle& s;
    float hx, hz, zf, zr;
    std::vector<Span> doors;   // right side openings (z)
    std::vector<Span> arches;  // wheel arches (z)
    explicit Layout(const BusStyle& style) : s(style) {
        hx = s.widthMetres * 0.5f;
        hz = s.lengthMetres * 0.5f;
        zf = hz - s.frontOverhangMetres;
        zr = zf - s.wheelbaseMetres;
        for (const BusStyle::Door& d : s.doors) {
            // Doors are measured back from the front, while z grows forward. With hz = 6, a 1.2 m
            // door centred 1.35 m from the front has c = 4.65 and spans 4.05…5.25.
            const float c = hz - d.centreFromFrontMetres;
            doors.emplace_back(c - d.widthMetres * 0.5f, c + d.widthMetres * 0.5f);
        }
        const float r = s.wheelRadiusMetres + 0.1f;
        arches = {{zf - r, zf + r}, {zr - r, zr + r}};
    }
    // The wheel stands on y = 0, so its top is at twice the radius; the arch clears it by 0.06. A
    // radius of 0.5 gives 1.06.
    float ArchTop() const { return s.wheelRadiusMetres * 2.0f + 0.06f; }
};

/// A quad on the side plane x = side × (hx + out), facing `facing` × side.
void SideQuad(MeshBuilder& b, const Layout& l, float side, float out, Span z, float y0, float y1,
              float facing = 1) {
    // A positive `out` moves the quad outside the shell and a negative one moves it into the bus,
    // on either side.
    const float x = side * (l.hx + out);
    b.AddQuadFacing(glm::vec3(x, y0, z.first), glm::vec3(x, y1, z.first),
                    glm::vec3(x, y1, z.second), glm::vec3(x, y0, z.second),
                    glm::vec3(side * facing, 0, 0));
}

/// A quad across the bus at z, facing `facing` (+1 forward, −1 back).
void EndQuad(MeshBuilder& b, float z, float x0, float x1, float y0, float y1, float facing) {
    b.AddQuadFacing(glm::vec3(x0, y0, z), glm::vec3(x0, y1, z), glm::vec3(x1, y1, z),
                    glm::vec3(x1, y0, z), glm::vec3(0, 0, facing));
}

/// A flat picture quad from corner `a` along `right` and `up`, facing
/// `normal`, with u along `right` and v along `up`.
void DisplayQuad(MeshBuilder& b, glm::vec3 a, glm::vec3 right, glm::vec3 up, glm::vec3 normal) {
    const std::uint32_t v0 = b.AddVertex(a, normal, {0.0f, 0.0f});
    const std::uint32_t v1 = b.AddVertex(a + right, normal, {1.0f, 0.0f});
    const std::uint32_t v2 = b.AddVertex(a + up, normal, {0.0f, 1.0f});
    const std::uint32_t v3 = b.AddVertex(a + right + up, normal, {1.0f, 1.0f});
    // Clockwise seen from the front.
    if (glm::dot(glm::cross(right, up), normal) > 0.0f) {
        b.AddTriangle(v0, v1, v2);
        b.AddTriangle(v2, v1, v3);
    } else {
        // Both displays built in AddEnds come this way. For the front one, right is −x and up is
        // +y, so their cross product points along −z, against the normal +z.
        b.AddTriangle(v0, v2, v1);
        b.AddTriangle(v2, v3, v1);
    }
}

// Door openings are cut on the right side (side > 0) only; the left side gets an empty hole list
// and runs through unbroken. The shell comes first, then the window band and the wheel wells, each
// switching submesh and colour for itself.
void AddSide(MeshBuilder& b, const Layout& l, float side) {
    const BusStyle& s = l.s;
    const std::vector<Span> holes = side > 0 ? l.doors : std::vector<Span>{};
    const float wb = s.windowBottomMetres, wt = s.windowTopMetres,
                top = s.heightMetres - kRoofBevel;
    b.SetSubMesh(kBusShellSubMesh);
    // On the shell, paint 1 goes on the side and end panels, 2 on the stripe and 3 on the roof
    // with its bevels.
    b.SetColor(kWhite);
    b.SetPaint(1);
    // Lower panels: over the wheel arches they stop above the wheels.
    for (const Span& z : Without(-l.hz, l.hz, holes)) {
        for (const Span& plain : Without(z.first, z.second, l.arches))
            SideQuad(b, l, side, 0, plain, kSkirt, wb);
        for (const Span& arch : l.arches) {
            // The arch is clipped to this stretch of wall, so an arch that reaches into a door
            // span puts no panel across the opening. An arch wholly outside the stretch gives an
            // inverted span and is skipped.
            const Span cut{std::max(arch.first, z.first), std::min(arch.second, z.second)};
            if (cut.second > cut.first) SideQuad(b, l, side, 0, cut, l.ArchTop(), wb);
        }
    }
    // Upper panels: above the windows, and above the door openings.
    for (const Span& z : Without(-l.hz, l.hz, holes))
        SideQuad(b, l, side, 0, z, wt, top);
    // The wall above a door starts at kDoorTop rather than at the window top, which closes the gap
    // left by the cut above.
    for (const Span& z : holes)
        SideQuad(b, l, side, 0, z, kDoorTop, top);
    // The stripe under the windows.
    b.SetPaint(2);
    // The stripe stands 0.012 outside the panels; in the same plane the two surfaces would flicker
    // against each other.
    for (const Span& z : Without(-l.hz, l.hz, holes))
        SideQuad(b, l, side, 0.012f, z, wb - 0.3f, wb - 0.08f);
    // Roof bevel.
    b.SetPaint(3);
    // The bevel rises and goes inwards by the same kRoofBevel, a 45° slope, which is why the
    // facing vector has equal x and y parts.
    const float x0 = side * l.hx, x1 = side * (l.hx - kRoofBevel);
    b.AddQuadFacing(glm::vec3(x0, top, -l.hz), glm::vec3(x1, s.heightMetres, -l.hz),
                    glm::vec3(x1, s.heightMetres, l.hz), glm::vec3(x0, top, l.hz),
                    glm::vec3(side, 1, 0));
    b.SetPaint(0);
    // Window band: panes between black pillars, the first behind the windshield pillar.
    for (const Span& z : Without(-l.hz + 0.25f, l.hz - 0.2f, holes)) {
        // Panes come as near to 1.45 m as a whole number allows: a 5.2 m stretch gives 3.59,
        // rounded to 4 panes of 1.3 m. A stretch too short for one still gets a single pane, which
        // also keeps the division below from dividing by zero.
        const int panes = std::max(1, static_cast<int>(std::round((z.second - z.first) / 1.45f)));
        const float pane = (z.second - z.first) / static_cast<float>(panes);
        for (int i = 0; i < panes; ++i) {
            // Glass stops 0.05 short of either pane edge, leaving room for the 0.1 pillar that
            // starts where the glass ends. A 1.3 m pane has 1.2 m of glass.
            const Span glass{z.first + pane * static_cast<float>(i) + 0.05f,
                             z.first + pane * static_cast<float>(i + 1) - 0.05f};
            b.SetSubMesh(kBusGlassSubMesh);
            SideQuad(b, l, side, -0.02f, glass, wb, wt);
            b.SetSubMesh(kBusTrimSubMesh);
            b.SetColor(kDark);
            SideQuad(b, l, side, -0.01f, {glass.second, glass.second + 0.1f}, wb, wt);
            // The same pillar again, facing inwards for the view from the cabin.
            SideQuad(b, l, side, -0.01f, {glass.second, glass.second + 0.1f}, wb, wt, -1);
        }
        // The loop sets a pillar only at the forward end of a pane, so the rear end of the stretch
        // needs this one. The colour is still kDark, because the loop runs at least once.
        b.SetSubMesh(kBusTrimSubMesh);
        SideQuad(b, l, side, -0.01f, {z.first - 0.05f, z.first + 0.05f}, wb, wt);
    }
    // Wheel wells: dark inside the arches.
    b.SetSubMesh(kBusTrimSubMesh);
    b.SetColor(kDark);
    // A well is a dark wall 0.3 inside the shell plus a strip facing down that joins it to the
    // arch top.
    for (const Span& arch : l.arches) {
        SideQuad(b, l, side, -0.3f, arch, 0.05f, l.ArchTop());
        b.AddQuadFacing(glm::vec3(side * l.hx, l.ArchTop(), arch.first),
                        glm::vec3(side * (l.hx - 0.3f), l.ArchTop(), arch.first),
                        glm::vec3(side * (l.hx - 0.3f), l.ArchTop(), arch.second),
                        glm::vec3(side * l.hx, l.ArchTop(), arch.second), glm::vec3(0, -1, 0));
    }
}

// Closes the front and rear with panels that leave openings for the windscreen and rear window,
// then adds the roof, the displays and the bumper-height trim. It must run before AddInterior and
// AddTrim, which rely on the paint it leaves behind.
void AddEnds(MeshBuilder& b, const Layout& l) {
    const BusStyle& s = l.s;
    const float top = s.heightMetres - kRoofBevel, hx = l.hx;
    b.SetSubMesh(kBusShellSubMesh);
    b.SetColor(kWhite);
    b.SetPaint(1);
    // Front: panel below the windshield and above it.
    EndQuad(b, l.hz, -hx, hx, kSkirt, 0.95f, 1);
    EndQuad(b, l.hz, -hx, hx, 2.62f, top, 1);
    // These narrow strips and the panels above and below frame the windscreen. The glass further
    // down repeats the same limits, 0.08 from the sides and 0.95…2.62 in height, so a change must
    // be made in both places.
    EndQuad(b, l.hz, -hx, -hx + 0.08f, 0.95f, 2.62f, 1);
    EndQuad(b, l.hz, hx - 0.08f, hx, 0.95f, 2.62f, 1);
    // Rear: one panel around the rear window.
    EndQuad(b, -l.hz, -hx, hx, kSkirt, 1.55f, -1);
    EndQuad(b, -l.hz, -hx, hx, 2.45f, top, -1);
    EndQuad(b, -l.hz, -hx, -hx + 0.35f, 1.55f, 2.45f, -1);
    EndQuad(b, -l.hz, hx - 0.35f, hx, 1.55f, 2.45f, -1);
    b.SetPaint(3);
    b.AddQuadFacing(glm::vec3(-hx + kRoofBevel, s.heightMetres, -l.hz),
                    glm::vec3(-hx + kRoofBevel, s.heightMetres, l.hz),
                    glm::vec3(hx - kRoofBevel, s.heightMetres, l.hz),
                    glm::vec3(hx - kRoofBevel, s.heightMetres, -l.hz), glm::vec3(0, 1, 0));
    // The bevels leave a trapezium open at either end between the panel top and the roof; these
    // two quads close it.
    for (float z : {l.hz, -l.hz}) {
        const float facing = z > 0 ? 1.0f : -1.0f;
        b.AddQuadFacing(glm::vec3(-hx, top, z), glm::vec3(-hx + kRoofBevel, s.heightMetres, z),
                        glm::vec3(hx - kRoofBevel, s.heightMetres, z), glm::vec3(hx, top, z),
                        glm::vec3(0, 0, facing));
    }
    // Roof air conditioning over the rear axle.
    b.AddBox(glm::vec3(0, s.heightMetres + 0.16f, l.zr + 0.6f), glm::vec3(1.7f, 0.32f, 2.4f), 8u);
    // AddInterior and AddTrim never set a paint themselves. Without this reset the seats, floor
    // and arch rims would carry the roof's paint.
    b.SetPaint(0);

    b.SetSubMesh(kBusGlassSubMesh);
    // The glass lies 0.02 inside the end panels, with limits matching the openings left above.
    EndQuad(b, l.hz - 0.02f, -hx + 0.08f, hx - 0.08f, 0.95f, 2.62f, 1);
    EndQuad(b, -l.hz + 0.02f, -hx + 0.35f, hx - 0.35f, 1.55f, 2.45f, -1);
    // The destination displays over the windscreen and over the front door:
    // their pictures span u left to right as a reader sees them, v bottom
    // to top.
    b.SetSubMesh(kBusDisplaySubMesh);
    b.SetColor(kWhite);
    // The first door in the style's list counts as the front door; a bus without doors falls back
    // to a point 1.35 m behind the front.
    const float frontDoor =
        s.doors.empty() ? l.hz - 1.35f : l.hz - s.doors.front().centreFromFrontMetres;
    // Someone facing the front sees the bus's right side on their left, so the picture starts at
    // +x and runs towards −x. With hx = 1.25 it goes from 0.95 to −0.95, centred on the bus.
    DisplayQuad(b, {hx - 0.3f, 2.68f, l.hz + 0.01f}, {-(2.0f * hx - 0.6f), 0.0f, 0.0f},
                {0.0f, 0.22f, 0.0f}, {0, 0, 1});
    // Seen from the right side, the front of the bus is on the reader's right, so u runs along +z.
    // The display reaches from 1.3 behind the door's centre to 0.3 ahead of it.
    DisplayQuad(b, {hx + 0.012f, 2.5f, frontDoor - 1.3f}, {0.0f, 0.0f, 1.6f}, {0.0f, 0.18f, 0.0f},
                {1, 0, 0});
    b.SetSubMesh(kBusTrimSubMesh);
    b.SetColor(kDark);
    b.AddBox(glm::vec3(0, 0.45f, l.hz + 0.03f), glm::vec3(s.widthMetres + 0.04f, 0.3f, 0.12f), 32u);
    b.AddBox(glm::vec3(0, 0.45f, -l.hz - 0.03f), glm::vec3(s.widthMetres + 0.04f, 0.3f, 0.12f),
             16u);
    b.AddBox(glm::vec3(0, 2.66f, l.hz + 0.005f), glm::vec3(s.widthMetres - 0.1f, 0.06f, 0.02f),
             32u);
    b.AddBox(glm::vec3(0, 0.97f, -l.hz - 0.01f), glm::vec3(1.3f, 0.35f, 0.02f), 16u);
}

// Lines the cabin and places the dashboard, seats and poles. The driver's seat, eye and steering
// wheel positions go into `parts` from the same `seat` point the boxes use, so moving the seat
// carries the eye point with it.
void AddInterior(MeshBuilder& b, const Layout& l, BusParts& parts) {
    const BusStyle& s = l.s;
    // This hx is the inner half width, 0.04 less than the layout's, to match the −0.04 offset of
    // the side linings. The ceiling sits 0.02 under the lower edge of the roof bevel (0.16 against
    // 0.14).
    const float hx = l.hx - 0.04f, f = s.floorHeightMetres, ceiling = s.heightMetres - 0.16f;
    b.SetSubMesh(kBusTrimSubMesh);
    b.SetColor(kFloor);
    b.AddQuadFacing(glm::vec3(-hx, f, -l.hz + 0.05f), glm::vec3(-hx, f, l.hz - 0.05f),
                    glm::vec3(hx, f, l.hz - 0.05f), glm::vec3(hx, f, -l.hz + 0.05f),
                    glm::vec3(0, 1, 0));
    b.SetColor(kInterior);
    b.AddQuadFacing(glm::vec3(-hx, ceiling, -l.hz), glm::vec3(-hx, ceiling, l.hz),
                    glm::vec3(hx, ceiling, l.hz), glm::vec3(hx, ceiling, -l.hz),
                    glm::vec3(0, -1, 0));
    for (float side : {-1.0f, 1.0f}) {
        const std::vector<Span> holes = side > 0 ? l.doors : std::vector<Span>{};
        for (const Span& z : Without(-l.hz, l.hz, holes)) {
            // Facing −1 turns the linings towards the aisle. They cover the wall below and above
            // the windows and leave the door spans open.
            SideQuad(b, l, side, -0.04f, z, f, s.windowBottomMetres, -1);
            SideQuad(b, l, side, -0.04f, z, s.windowTopMetres, ceiling, -1);
        }
    }
    // The rear lining leaves the window's 1.55…2.45 open. The front needs lining only above the
    // windscreen, as the dashboard stands below it.
    EndQuad(b, -l.hz + 0.04f, -hx, hx, f, 1.55f, 1);
    EndQuad(b, -l.hz + 0.04f, -hx, hx, 2.45f, ceiling, 1);
    EndQuad(b, l.hz - 0.04f, -hx, hx, 2.62f, ceiling, -1);
    // Dashboard across the front, the driver's seat on the left.
    b.SetColor(glm::vec4(0.24f, 0.25f, 0.27f, 1.0f));
    // The box reaches from the floor to y = 1: a floor at 0.35 gives a centre of 0.675 and a
    // height of 0.65. The floor must therefore be lower than 1.
    b.AddBox(glm::vec3(0, (f + 1.0f) * 0.5f, l.hz - 0.35f),
             glm::vec3(s.widthMetres - 0.1f, 1.0f - f, 0.6f));
    // The driver's console rises towards the wheel.
    b.AddBox(glm::vec3(-hx + 0.65f, 1.12f, l.hz - 0.55f), glm::vec3(0.8f, 0.3f, 0.5f));
    const glm::vec3 seat(-hx + 0.65f, f + 0.45f, l.hz - 1.55f);
    b.AddBox(seat, glm::vec3(0.5f, 0.12f, 0.5f));
    b.AddBox(seat + glm::vec3(0, 0.4f, -0.25f), glm::vec3(0.5f, 0.75f, 0.1f));
    b.AddBox(seat - glm::vec3(0, 0.25f, 0), glm::vec3(0.2f, 0.4f, 0.2f));
    // Half the cushion's 0.12 height is added, so the position lies on top of the cushion rather
    // than at its centre.
    parts.driverSeatPosition = seat + glm::vec3(0, 0.06f, 0);
    parts.cabEyePosition = seat + glm::vec3(0.0f, 1.05f, 0.1f);
    // The height is fixed at 1.45, like the console's 1.12, and does not follow the floor height
    // as the seat does.
    parts.steeringWheelPosition = glm::vec3(seat.x, 1.45f, l.hz - 0.88f);
    // Passenger seats in pairs along both sides, leaving the doors and the
    // wheelchair space opposite the platform door free.
    b.SetColor(s.seatColor);
    const Span front{l.hz - 2.3f, l.hz};
    for (float side : {-1.0f, 1.0f}) {
        // The door spans are copied for the left side too, so rows opposite a door are left out as
        // well. The spans are widened before the driver's area is added, which keeps its own
        // limits.
        std::vector<Span> keepFree = l.doors;
        for (Span& d : keepFree)
            d = {d.first - 0.5f, d.second + 0.5f};
        keepFree.push_back(front);
        // A negative or too large door index means no wheelchair space is reserved; the check must
        // come before the lookup.
        if (s.platformDoor >= 0 && s.platformDoor < static_cast<int>(l.doors.size())) {
            const Span p = l.doors[static_cast<std::size_t>(s.platformDoor)];
            keepFree.emplace_back(p.first - 1.2f, p.second + 1.2f);
        }
        const float x = side * (hx - 0.55f);
        for (float z = -l.hz + 0.6f; z < l.hz - 0.5f; z += 0.85f) {
            // `free` means the spot has to stay empty. Only the row's centre is tested, so the 0.5
            // margin at a door is what keeps the seat's depth out of it: a door at 4.05…5.25
            // blocks centres between 3.55 and 5.75.
            const bool free = std::any_of(keepFree.begin(), keepFree.end(), [&](const Span& k) {
                return z > k.first && z < k.second;
            });
            if (free) continue;
            b.AddBox(glm::vec3(x, f + 0.45f, z), glm::vec3(0.9f, 0.1f, 0.45f));
            b.AddBox(glm::vec3(x, f + 0.75f, z - 0.22f), glm::vec3(0.9f, 0.55f, 0.08f));
            b.AddBox(glm::vec3(x, f + 0.22f, z), glm::vec3(0.1f, 0.44f, 0.3f));
        }
    }
    // Grab poles at the doors and every other seat row, and a handrail
    // along each side under the ceiling.
    b.SetColor(glm::vec4(0.85f, 0.7f, 0.15f, 1.0f));
    for (const Span& d : l.doors) {
        for (float z : {d.first - 0.15f, d.second + 0.15f})
            b.AddCylinder(glm::vec3(hx - 0.25f, f, z), 0.02f, ceiling - f, 6, false, false);
    }
    for (float side : {-1.0f, 1.0f}) {
        // The seats reach from 0.1 to 1.0 in from the inner wall, so this x puts the poles and the
        // handrail on their aisle edge.
        const float x = side * (hx - 1.0f);
        // The step is twice the 0.85 seat pitch; change both together to keep poles at every other
        // row. The poles start 0.5 above the floor and end at the ceiling.
        for (float z = -l.hz + 1.2f; z < l.hz - 2.6f; z += 1.7f)
            b.AddCylinder(glm::vec3(x, f + 0.5f, z), 0.02f, ceiling - f - 0.5f, 6, false, false);
        b.AddCylinderBetween(glm::vec3(x, ceiling - 0.22f, -l.hz + 0.6f),
                             glm::vec3(x, ceiling - 0.22f, l.hz - 2.4f), 0.02f, 6);
    }
}

/// Wheel arch rims and liners.
void AddTrim(MeshBuilder& b, const Layout& l) {
    b.SetSubMesh(kBusTrimSubMesh);
    b.SetColor(kDark);
    const float top = l.ArchTop();
    for (const Span& arch : l.arches) {
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (l.hx + 0.02f);
            // The arch's rim: a lip over the wheel and down each side.
            b.AddBox(glm::vec3(x, top + 0.03f, (arch.first + arch.second) * 0.5f),
                     glm::vec3(0.05f, 0.07f, arch.second - arch.first + 0.08f));
            // The side lips run from the skirt to the arch top: with a top of 1.06 the centre is
            // 0.68 and the height 0.76, which gives 0.3…1.06.
            for (float z : {arch.first - 0.02f, arch.second + 0.02f})
                b.AddBox(glm::vec3(x, (top + kSkirt) * 0.5f, z),
                         glm::vec3(0.05f, top - kSkirt, 0.06f));
            // The liner inside the arch, so the wheel sits in shadow.
            b.AddQuadFacing(glm::vec3(side * (l.hx - 0.3f), kSkirt, arch.first),
                            glm::vec3(side * (l.hx - 0.3f), top, arch.first),
                            glm::vec3(side * (l.hx - 0.3f), top, arch.second),
                            glm::vec3(side * (l.hx - 0.3f), kSkirt, arch.second),
                            glm::vec3(side, 0, 0));
        }
    }
}

/// The mirrors on their arms at both front corners.
std::shared_ptr<Mesh> Mirrors(const Layout& l, BusParts& parts) {
    const BusStyle& s = l.s;
    MeshBuilder b;
    b.SetColor(kDark);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 root(side * (l.hx - 0.05f), s.heightMetres - 0.55f, l.hz - 0.12f);
        const glm::vec3 elbow = root + glm::vec3(side * 0.32f, 0.12f, 0.22f);
        b.AddCylinderBetween(root, elbow, 0.025f, 6);
        const glm::vec3 head = elbow + glm::vec3(side * 0.08f, -0.45f, 0.06f);
        // The arm ends 0.22 above the centre of the head, just over the top of the box, whose half
        // height is 0.21.
        b.AddCylinderBetween(elbow, head + glm::vec3(0, 0.22f, 0), 0.02f, 6);
        b.AddBox(head, glm::vec3(0.24f, 0.42f, 0.08f));
        // The driver sits on the left, at negative x, so only that mirror's position is recorded.
        if (side < 0.0f) parts.driverMirrorPosition = head;
    }
    return b.Build("BusMirrors");
}
}  // namespace

namespace {
// Joins boxes, given as centre and size in bus coordinates, into one mesh, so the lamps of a group
// form a single unit for the caller.
std::shared_ptr<Mesh> LampBoxes(const std::vector<std::pair<glm::vec3, glm::vec3>>& boxes,
                                const char* name) {
    MeshBuilder b;
    for (const auto& [center, size] : boxes)
        b.AddBox(center, size);
    return b.Build(name);
}

// The leaf is built with its hinge edge at the origin and its bottom at y = 0, extending along z
// by `direction` (+1 or −1). A yaw about the origin therefore swings it on its hinge.
BusDoorLeaf BuildLeaf(float width, float height, float direction) {
    MeshBuilder b;
    const float z = direction * width * 0.5f;
    b.SetColor(glm::vec4(0.2f, 0.21f, 0.22f, 1.0f));
    b.AddBox(glm::vec3(0, height * 0.5f, direction * 0.03f), glm::vec3(0.05f, height, 0.06f));
    b.AddBox(glm::vec3(0, height * 0.5f, direction * (width - 0.03f)),
             glm::vec3(0.05f, height, 0.06f));
    for (float y : {0.04f, 1.0f, height - 0.04f})
        b.AddBox(glm::vec3(0, y, z), glm::vec3(0.05f, 0.08f, width));
    b.SetSubMesh(1);
    b.SetColor(glm::vec4(1.0f));
    // The pane starts 0.05 from the leaf's edges while the frame bars reach at least 0.06 in, so
    // its border is hidden inside the thicker frame.
    b.AddBox(glm::vec3(0, height * 0.5f, z), glm::vec3(0.02f, height - 0.1f, width - 0.1f));
    BusDoorLeaf leaf;
    leaf.mesh = b.Build("DoorLeaf");
    return leaf;
}
}  // namespace

// The body, mirrors and lamps are modelled in bus coordinates and need no offset. The wheel, door
// leaves, platform and steering wheel are modelled around their own origin and have to be placed
// at the matching position in BusParts.
BusParts BusGeometry::BuildBus(const BusStyle& s) {
    BusParts parts;
    const Layout l(s);
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f})
        AddSide(b, l, side);
    AddEnds(b, l);
    AddInterior(b, l, parts);
    AddTrim(b, l);
    b.SetSubMesh(kBusDisplaySubMesh);
    parts.body = b.Build("BusBody");
    parts.mirrors = Mirrors(l, parts);

    const float hx = l.hx, hz = l.hz;
    // Index 0 is left and 1 is right, for the front and rear lights alike. The points repeat the x
    // and y of the lamp boxes below but lie slightly outside them, so the light does not start
    // within the lamp.
    parts.headlightPositions[0] = {-hx + 0.38f, 0.72f, hz + 0.06f};
    parts.headlightPositions[1] = {hx - 0.38f, 0.72f, hz + 0.06f};
    parts.rearLightPositions[0] = {-hx + 0.15f, 1.0f, -hz - 0.05f};
    parts.rearLightPositions[1] = {hx - 0.15f, 1.0f, -hz - 0.05f};
    parts.headLamps = LampBoxes({{{-hx + 0.38f, 0.72f, hz + 0.01f}, {0.42f, 0.16f, 0.06f}},
                                 {{hx - 0.38f, 0.72f, hz + 0.01f}, {0.42f, 0.16f, 0.06f}}},
                                "BusHeadLamps");
    parts.rearLamps = LampBoxes({{{-hx + 0.15f, 1.0f, -hz - 0.01f}, {0.16f, 0.55f, 0.05f}},
                                 {{hx - 0.15f, 1.0f, -hz - 0.01f}, {0.16f, 0.55f, 0.05f}}},
                                "BusRearLamps");
    // At the rear corners the lamps are stacked without touching: brake 0.54…0.70, rear
    // 0.725…1.275, indicator 1.34…1.50. The third brake lamp sits in the middle below the roof.
    parts.brakeLamps =
        LampBoxes({{{-hx + 0.15f, 0.62f, -hz - 0.01f}, {0.16f, 0.16f, 0.05f}},
                   {{hx - 0.15f, 0.62f, -hz - 0.01f}, {0.16f, 0.16f, 0.05f}},
                   {{0.0f, s.heightMetres - 0.3f, -hz - 0.01f}, {0.5f, 0.06f, 0.05f}}},
                  "BusBrakeLamps");
    // `side` mirrors the x values, so one description serves both sides: a lamp at the front, one
    // at the rear and a small one on the flank.
    const auto indicators = [&](float side, const char* name) {
        return LampBoxes({{{side * (hx - 0.1f), 0.72f, hz + 0.01f}, {0.14f, 0.14f, 0.06f}},
                          {{side * (hx - 0.15f), 1.42f, -hz - 0.01f}, {0.16f, 0.16f, 0.05f}},
                          {{side * (hx + 0.01f), 0.85f, hz - 0.6f}, {0.03f, 0.08f, 0.2f}}},
                         name);
    };
    parts.indicatorsLeft = indicators(-1.0f, "BusIndicatorsLeft");
    parts.indicatorsRight = indicators(1.0f, "BusIndicatorsRight");

    // `track` is the distance from the centre line to a wheel, not from wheel to wheel. The
    // centres lie one radius up, so the wheels rest on y = 0; the order is front left, front
    // right, rear left, rear right.
    const float r = s.wheelRadiusMetres, track = hx - 0.3f;
    parts.wheel = CarGeometry::BuildWheel(r, 0.34f);
    parts.wheelPositions = {
        {-track, r, l.zf}, {track, r, l.zf}, {-track, r, l.zr}, {track, r, l.zr}};

    // The 0.02 taken off is the gap under the leaf, which the hinge height adds back. A floor at
    // 0.35 gives 2.23, and 0.37 + 2.23 ends at kDoorTop.
    const float doorHeight = kDoorTop - s.floorHeightMetres - 0.02f;
    for (const Span& d : l.doors) {
        const float half = (d.second - d.first) * 0.5f;
        // A door has two leaves of half its width, hinged at the opposite edges and meeting in the
        // middle when closed. They extend in opposite directions, so the opposite yaw signs swing
        // them both to the same side of the wall.
        BusDoorLeaf front = BuildLeaf(half, doorHeight, -1.0f);
        front.hinge = glm::vec3(hx, s.floorHeightMetres + 0.02f, d.second);
        front.openYawDegrees = -90.0f;
        BusDoorLeaf back = BuildLeaf(half, doorHeight, 1.0f);
        back.hinge = glm::vec3(hx, s.floorHeightMetres + 0.02f, d.first);
        back.openYawDegrees = 90.0f;
        parts.doorLeaves.push_back(front);
        parts.doorLeaves.push_back(back);
    }

    MeshBuilder ramp;
    ramp.SetColor(glm::vec4(0.45f, 0.46f, 0.47f, 1.0f));
    // The ramp starts at x = 0 and its top is at y = 0, so its origin is the inner edge level with
    // the floor.
    ramp.AddBox(glm::vec3(0.5f, -0.02f, 0.0f), glm::vec3(1.0f, 0.04f, 0.9f));
    ramp.SetColor(glm::vec4(0.95f, 0.8f, 0.1f, 1.0f));
    ramp.AddBox(glm::vec3(0.5f, 0.002f, 0.42f), glm::vec3(1.0f, 0.01f, 0.06f));
    ramp.AddBox(glm::vec3(0.5f, 0.002f, -0.42f), glm::vec3(1.0f, 0.01f, 0.06f));
    parts.platform = ramp.Build("WheelchairPlatform");
    // Without a valid door index the hinge keeps its default, although the platform mesh is still
    // built.
    if (s.platformDoor >= 0 && s.platformDoor < static_cast<int>(l.doors.size())) {
        const Span d = l.doors[static_cast<std::size_t>(s.platformDoor)];
        parts.platformHinge =
            glm::vec3(hx - 0.02f, s.floorHeightMetres, (d.first + d.second) * 0.5f);
    }

    // The steering wheel: a rim on three spokes in the x–y plane, its
    // column along +z (towards the dashboard).
    MeshBuilder wheel;
    wheel.SetColor(glm::vec4(0.16f, 0.16f, 0.17f, 1.0f));
    constexpr int kRim = 18;
    constexpr float kRadius = 0.23f;
    const auto rim = [](int i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(kRim);
        return glm::vec3(std::cos(a) * kRadius, std::sin(a) * kRadius, 0.0f);
    };
    // Eighteen bars of 20° each; the last one ends at rim(18), a full turn, which meets rim(0) and
    // closes the ring.
    for (int i = 0; i < kRim; ++i)
        wheel.AddCylinderBetween(rim(i), rim(i + 1), 0.018f, 5);
    for (float a : {0.0f, 2.094f, 4.189f}) {
        // Taking off a quarter turn points the first spoke straight down; the others follow at
        // 120° and 240°.
        const glm::vec3 end(std::cos(a - 1.5708f) * kRadius, std::sin(a - 1.5708f) * kRadius, 0.0f);
        wheel.AddCylinderBetween(glm::vec3(0.0f), end, 0.012f, 4);
    }
    wheel.AddCylinderBetween(glm::vec3(0, 0, -0.02f), glm::vec3(0, 0, 0.3f), 0.04f, 8);
    parts.steeringWheel = wheel.Build("SteeringWheel");
    return parts;
}
