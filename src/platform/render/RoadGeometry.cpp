/*
 * Turns centre lines into road meshes: flat strips for asphalt and paint, short walls for kerbs,
 * and rectangles for crossings, stop lines and lettering. AddRoad trims the line, lays the
 * asphalt, then the markings, then the pavements, while the junction, bay and crossing methods add
 * their pieces to the same builder. The builder's current sub-mesh and colour are the state they
 * share. Methods that change the colour put it back, but a sub-mesh they select stays selected, so
 * a caller must select its own before adding markings.
 */
#include "platform/render/RoadGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Polyline.h"

namespace {
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

struct Glyph {
    char c;
    // Each row needs three characters, since AddRoadText reads columns 0 to 2 of it; '#' is paint
    // and anything else is left bare.
    const char* rows[5];
};

// Road lettering, three columns by five rows, read from the top row.
constexpr Glyph kGlyphs[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}}, {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "##.", "#.#", ".#."}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {".#.", "#.#", ".#.", "#.#", ".#."}}, {'9', {".#.", "#.#", ".##", "..#", "##."}},
};

// Matches without regard to case. Null means there is no shape, as for a space, and AddRoadText
// then leaves a gap one letter wide.
const Glyph* FindGlyph(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs) {
        if (g.c == upper) return &g;
    }
    return nullptr;
}

// Level unit vector to the right: heading +z gives +x, and heading +x gives -z. A vertical or zero
// direction has no level part to normalize, so it counts as heading +z.
glm::vec3 RightOf(const glm::vec3& direction) {
    glm::vec3 flat(direction.x, 0.0f, direction.z);
    flat = glm::length(flat) > 1e-6f ? glm::normalize(flat) : glm::vec3(0, 0, 1);
    return glm::normalize(glm::cross(kUp, flat));
}

glm::vec3 FlatForward(const glm::vec3& direction) {
    glm::vec3 flat(direction.x, 0.0f, direction.z);
    return glm::length(flat) > 1e-6f ? glm::normalize(flat) : glm::vec3(0, 0, 1);
}

/// A flat rectangle on the ground from `origin`, `across` metres to the
/// right and `along` metres forward.
void AddFlatRect(MeshBuilder& b, const glm::vec3& origin, const glm::vec3& right,
                 const glm::vec3& forward, float across, float along) {
    b.AddQuadFacing(origin, origin + forward * along, origin + forward * along + right * across,
                    origin + right * across, kUp);
}

// Cuts the trims off both ends, so 100 m with trims of 5 and 8 keeps 5 to 92.
Polyline Trimmed(std::span<const glm::vec3> centre, const RoadStyle& style) {
    const Polyline full(centre);
    if (style.trimStartMetres <= 0.0f && style.trimEndMetres <= 0.0f) return full;
    const std::vector<glm::vec3> part =
        full.Slice(style.trimStartMetres, full.Length() - style.trimEndMetres);
    return Polyline(part);
}
}  // namespace

const glm::vec4 RoadGeometry::kWhite{0.95f, 0.95f, 0.92f, 1.0f};
const glm::vec4 RoadGeometry::kYellow{0.98f, 0.78f, 0.12f, 1.0f};
const glm::vec4 RoadGeometry::kKerb{0.62f, 0.62f, 0.6f, 1.0f};

float RoadGeometry::CarriagewayWidth(const RoadStyle& style) {
    return style.laneWidthMetres * static_cast<float>(style.lanesForward + style.lanesBackward);
}

void RoadGeometry::AddRoad(MeshBuilder& b, std::span<const glm::vec3> centre,
                           const RoadStyle& style) {
    const Polyline line = Trimmed(centre, style);
    if (line.PointCount() < 2) return;
    // Offsets are negative to the left of the centre line: one 3.3 m lane each way spans -3.3 to
    // 3.3, while two forward and none backward span 0 to 6.6.
    const float left = -style.laneWidthMetres * static_cast<float>(style.lanesBackward);
    const float right = style.laneWidthMetres * static_cast<float>(style.lanesForward);
    const glm::vec4 keep = b.Color();

    b.SetSubMesh(kRoadAsphaltSubMesh);
    b.SetColor(glm::vec4(1.0f));
    b.AddStrip(line, left, right, 0.0f);

    b.SetSubMesh(kRoadMarkingSubMesh);
    b.SetColor(kWhite);
    const float w = style.markingWidthMetres;
    const Polyline full = line;
    const Polyline marked =
        style.markingGapMetres > 0.0f
            ? Polyline(full.Slice(style.markingGapMetres, full.Length() - style.markingGapMetres))
            : full;
    // A gap that eats up the whole line drops the markings alone; asphalt and pavements still run
    // its full length.
    if (marked.PointCount() >= 2) {
        if (style.edgeLines) {
            AddSolidLine(b, marked, left + 0.3f, w);
            AddSolidLine(b, marked, right - 0.3f, w);
        }
        if (style.lanesBackward > 0 && style.lanesForward > 0) {
            if (style.centre == RoadStyle::Centre::Dashed) {
                AddDashedLine(b, marked, 0.0f, w, style.dashMetres, style.gapMetres);
            } else if (style.centre == RoadStyle::Centre::DoubleSolid) {
                // Centres two widths apart leave one width bare between them: at 0.15 m, paint
                // covers -0.225 to -0.075 and 0.075 to 0.225.
                AddSolidLine(b, marked, -w, w);
                AddSolidLine(b, marked, w, w);
            }
        }
        // Starts at 1 as lane 0 begins at the centre line, so three lanes get two dividers and a
        // single lane none.
        for (int i = 1; i < style.lanesForward; ++i) {
            AddDashedLine(b, marked, style.laneWidthMetres * static_cast<float>(i), w,
                          style.dashMetres, style.gapMetres);
        }
        for (int i = 1; i < style.lanesBackward; ++i) {
            AddDashedLine(b, marked, -style.laneWidthMetres * static_cast<float>(i), w,
                          style.dashMetres, style.gapMetres);
        }
    }

    b.SetSubMesh(kRoadPavementSubMesh);
    if (style.pavementRight)
        AddPavement(b, line, right, right + style.pavementWidthMetres, style.kerbHeightMetres);
    if (style.pavementLeft)
        AddPavement(b, line, left, left - style.pavementWidthMetres, style.kerbHeightMetres);
    b.SetColor(keep);
}

std::shared_ptr<Mesh> RoadGeometry::BuildRoad(std::span<const glm::vec3> centre,
                                              const RoadStyle& style, std::string name) {
    MeshBuilder b;
    AddRoad(b, centre, style);
    // AddRoad returns before it selects any sub-mesh when fewer than two points are left, so the
    // last one is selected here in either case.
    b.SetSubMesh(kRoadPavementSubMesh);
    return b.Build(std::move(name));
}

void RoadGeometry::AddSolidLine(MeshBuilder& b, const Polyline& line, float offset, float width) {
    b.AddStrip(line, offset - width * 0.5f, offset + width * 0.5f, kMarkingLiftMetres);
}

void RoadGeometry::AddDashedLine(MeshBuilder& b, const Polyline& line, float offset, float width,
                                 float dashMetres, float gapMetres) {
    // The lower limit keeps the loop below moving and the division valid when dash and gap are
    // both zero.
    const float period = std::max(dashMetres + gapMetres, 0.1f);
    // Dashes centred on the line's length, so both ends look alike.
    const float count = std::floor((line.Length() + gapMetres) / period);
    // With 3 m dashes and 6 m gaps, 25 m holds floor(31 / 9) = 3 dashes covering 21 m, so they
    // start at 2, 11 and 20 with 2 m left over at each end. A line shorter than one dash gets
    // none, and the small tolerance saves a last dash that rounding pushes just past the end.
    float start = (line.Length() - (count * period - gapMetres)) * 0.5f;
    for (; start + dashMetres <= line.Length() + 1e-3f; start += period) {
        const std::vector<glm::vec3> piece = line.Slice(start, start + dashMetres);
        if (piece.size() >= 2) AddSolidLine(b, Polyline(piece), offset, width);
    }
}

void RoadGeometry::AddZebraCrossing(MeshBuilder& b, const glm::vec3& center,
                                    const glm::vec3& roadDirection, float roadWidth,
                                    float depthMetres) {
    constexpr float kBar = 0.5f, kGap = 0.5f;
    const glm::vec3 forward = FlatForward(roadDirection);
    const glm::vec3 right = RightOf(forward);
    // Bars and gaps are half a metre each, with 0.6 m of the width kept free. A 6.6 m road gets 6
    // bars spanning 5.5 m, from -2.75 to 2.75 across; a very narrow one still gets one bar.
    const int bars = std::max(1, static_cast<int>((roadWidth - 0.6f + kGap) / (kBar + kGap)));
    const float span = static_cast<float>(bars) * (kBar + kGap) - kGap;
    const glm::vec3 lift(0.0f, kMarkingLiftMetres, 0.0f);
    for (int i = 0; i < bars; ++i) {
        const float across = -span * 0.5f + static_cast<float>(i) * (kBar + kGap);
        const glm::vec3 origin = center + lift + right * across - forward * (depthMetres * 0.5f);
        AddFlatRect(b, origin, right, forward, kBar, depthMetres);
    }
}

void RoadGeometry::AddStopLine(MeshBuilder& b, const glm::vec3& from, const glm::vec3& to,
                               float widthMetres) {
    const glm::vec3 across = to - from;
    const float length = glm::length(across);
    if (length < 1e-3f) return;
    const glm::vec3 right = across / length;
    const glm::vec3 forward = glm::normalize(glm::cross(right, kUp));
    const glm::vec3 origin =
        from + glm::vec3(0, kMarkingLiftMetres, 0) - forward * (widthMetres * 0.5f);
    AddFlatRect(b, origin, right, forward, length, widthMetres);
}

void RoadGeometry::AddRoadText(MeshBuilder& b, std::string_view text, const glm::vec3& start,
                               const glm::vec3& direction, float heightMetres) {
    const glm::vec3 forward = FlatForward(direction);
    const glm::vec3 right = RightOf(forward);
    // Five rows fill the height, and a cell is 0.45 times as wide as it is long. At 2.5 m a cell
    // is 0.5 by 0.225 m, a letter 0.675 m wide, and the next one starts 0.9 m to the right.
    const float cellAlong = heightMetres / 5.0f;
    const float cellAcross = cellAlong * 0.45f;
    const glm::vec3 lift(0.0f, kMarkingLiftMetres, 0.0f);
    float column = 0.0f;
    for (char c : text) {
        if (const Glyph* g = FindGlyph(c)) {
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 3; ++col) {
                    if (g->rows[row][col] != '#') continue;
                    // The top row lies farthest along the way, so it reads upright on approach.
                    const glm::vec3 origin =
                        start + lift + right * ((column + static_cast<float>(col)) * cellAcross) +
                        forward * (static_cast<float>(4 - row) * cellAlong);
                    AddFlatRect(b, origin, right, forward, cellAcross, cellAlong);
                }
            }
        }
        // Three columns of letter and one of space, also for characters without a shape.
        column += 4.0f;
    }
}

void RoadGeometry::AddStopBay(MeshBuilder& b, const Polyline& laneCentre, float fromMetres,
                              float toMetres, float widthMetres) {
    const std::vector<glm::vec3> part = laneCentre.Slice(fromMetres, toMetres);
    if (part.size() < 2) return;
    const Polyline bay(part);
    const glm::vec4 keep = b.Color();
    b.SetSubMesh(kRoadMarkingSubMesh);
    b.SetColor(kYellow);
    const float half = widthMetres * 0.5f, line = 0.2f;
    // Inset by half the line's own width, so the paint's outer edge falls on the bay's edge: a 3.1
    // m bay has its lines centred at 1.45 m and painted out to 1.55.
    AddSolidLine(b, bay, -half + line * 0.5f, line);
    AddSolidLine(b, bay, half - line * 0.5f, line);
    const glm::vec3 startRight = bay.RightAt(0), endRight = bay.RightAt(bay.PointCount() - 1);
    AddStopLine(b, bay.Points().front() - startRight * half,
                bay.Points().front() + startRight * half, line);
    AddStopLine(b, bay.Points().back() - endRight * half, bay.Points().back() + endRight * half,
                line);
    // "BUS" nearer the arriving driver, "STOP" beyond it, centred in the bay.
    // Letters as tall as fits: the longer word keeps within the bay's width.
    const float fitWidth = 0.85f * widthMetres * 5.0f / (15.0f * 0.45f);
    // STOP is 15 columns wide, four letters of four less the last space. A 3.1 m bay 26 m long
    // allows 2.6, 4.16 and about 1.95 m, so the width decides.
    const float letters = std::min({2.6f, bay.Length() * 0.16f, fitWidth});
    const float mid = bay.Length() * 0.5f;
    const auto word = [&](std::string_view w, float at) {
        const glm::vec3 dir = bay.DirectionAt(at);
        const float widthOfWord =
            (static_cast<float>(w.size()) * 4.0f - 1.0f) * letters / 5.0f * 0.45f;
        AddRoadText(b, w, bay.PointAt(at) - RightOf(dir) * (widthOfWord * 0.5f), dir, letters);
    };
    // Each word starts at its distance and runs forward by the letter height, so BUS ends 0.6 m
    // before the middle and STOP begins 0.6 m after it.
    word("BUS", mid - letters - 0.6f);
    word("STOP", mid + 0.6f);
    b.SetColor(keep);
}

void RoadGeometry::AddPavement(MeshBuilder& b, const Polyline& line, float innerOffset,
                               float outerOffset, float kerbHeight) {
    const glm::vec4 keep = b.Color();
    b.SetColor(glm::vec4(1.0f));
    b.AddStrip(line, std::min(innerOffset, outerOffset), std::max(innerOffset, outerOffset),
               kerbHeight);
    b.SetColor(kKerb);
    // The kerb faces the road: to the left when the pavement is on the right.
    b.AddStripWall(line, innerOffset, 0.0f, kerbHeight, outerOffset < innerOffset);
    b.SetColor(keep);
}

void RoadGeometry::AddJunction(MeshBuilder& b, const glm::vec3& center, const glm::vec2& halfSize,
                               float pavementWidth, float kerbHeight) {
    const glm::vec4 keep = b.Color();
    b.SetSubMesh(kRoadAsphaltSubMesh);
    b.SetColor(glm::vec4(1.0f));
    AddGround(b, glm::vec2(center.x, center.z) - halfSize, glm::vec2(center.x, center.z) + halfSize,
              center.y);
    b.SetSubMesh(kRoadPavementSubMesh);
    for (int sx = -1; sx <= 1; sx += 2) {
        for (int sz = -1; sz <= 1; sz += 2) {
            // Each corner square starts where the asphalt ends and reaches from road level up to
            // the kerb height, so its centre lies half a pavement width out and half a kerb up.
            const glm::vec3 corner =
                center + glm::vec3(static_cast<float>(sx) * (halfSize.x + pavementWidth * 0.5f),
                                   kerbHeight * 0.5f,
                                   static_cast<float>(sz) * (halfSize.y + pavementWidth * 0.5f));
            const glm::vec3 size(pavementWidth, kerbHeight, pavementWidth);
            // Faces by bit: 0 +x, 1 -x, 2 +y, 3 -y, 4 +z, 5 -z. Only the top
            // (paving) and the two faces towards the junction (kerbs) show.
            const unsigned kerbX = sx > 0 ? 2u : 1u, kerbZ = sz > 0 ? 32u : 16u;
            b.SetColor(glm::vec4(1.0f));
            b.AddBox(corner, size, 63u & ~4u);
            b.SetColor(kKerb);
            // The mask lists the faces to leave out, and paving and kerb need a box call each as
            // they differ in colour. At the +x, +z corner it is 63 less 2 and 32, or 29, which
            // keeps -x and -z.
            b.AddBox(corner, size, 63u & ~(kerbX | kerbZ));
        }
    }
    b.SetColor(keep);
}

void RoadGeometry::AddAsphaltPatch(MeshBuilder& b, std::span<const glm::vec3> outline) {
    // Uses the builder's current colour and leaves the asphalt sub-mesh selected.
    b.SetSubMesh(kRoadAsphaltSubMesh);
    b.AddConvexPolygon(outline, kUp);
}

void RoadGeometry::AddGround(MeshBuilder& b, const glm::vec2& min, const glm::vec2& max,
                             float height) {
    // The y of `min` and `max` is world z.
    b.AddQuadFacing(glm::vec3(min.x, height, min.y), glm::vec3(min.x, height, max.y),
                    glm::vec3(max.x, height, max.y), glm::vec3(max.x, height, min.y), kUp);
}
