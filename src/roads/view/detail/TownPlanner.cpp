#include "roads/view/detail/TownPlanner.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Polyline.h"
#include "roads/view/detail/AreaGrid.h"
#include "roads/view/detail/AsphaltIndex.h"
#include "roads/view/detail/RoadLayout.h"

namespace RoadViewDetail {
namespace {

/// Grass beyond the town on every side, metres.
constexpr float kCountryMetres = 600.0f;
constexpr float kGrassHeight = -0.05f;
/// Street furniture spacing along a street, metres.
constexpr float kLampSpacingMetres = 32.0f;
/// Buildings keep this far behind the pavement and from each other, metres.
constexpr float kBuildingSetbackMetres = 1.0f;
constexpr float kBuildingGapMetres = 0.6f;
/// Buildings keep this far from a bus stop: the bay of the longest bus and
/// room to swing into it, metres.
constexpr float kStopClearanceMetres = 16.0f;
/// Open ground is sampled for trees on a grid this fine, metres; only
/// ground near the streets gets trees (AsphaltIndex::kTownReachMetres).
constexpr float kTreeGridMetres = 22.0f;
/// The widest margin asked of the road lookup: the pavement and the trees'
/// keep-off distance, metres.
constexpr float kMostRoadClearanceMetres = kPavementWidthMetres + 2.5f;
/// Cells of the house and stop lookups, metres.
constexpr float kLookupCellMetres = 32.0f;
/// Houses are filed under a circle this much wider than their half
/// diagonal (times 1.5, then plus this), which holds every point a margin
/// of up to 2.5 m or a neighbour's overlap test can reach, metres.
constexpr float kFootprintFilingMetres = 4.0f;

/// The planner's own generator, so planning never moves the game's.
struct Dice {
    std::uint32_t state;
    float Unit() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits over 2 to the 24th: a float holds such a value exactly, so the result is
        // at least 0 and stays below 1.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Between(float a, float b) { return a + (b - a) * Unit(); }
};

/// A building's footprint: centre, unit axes along and across the street,
/// half sizes.
struct Footprint {
    glm::vec2 centre;
    glm::vec2 along;
    glm::vec2 across;
    glm::vec2 half;

    glm::vec2 Corner(float a, float c) const {
        return centre + along * (a * half.x) + across * (c * half.y);
    }
    bool Contains(const glm::vec2& p, float margin) const {
        const glm::vec2 d = p - centre;
        return std::fabs(glm::dot(d, along)) < half.x + margin &&
               std::fabs(glm::dot(d, across)) < half.y + margin;
    }
};

// Two rectangles are apart as soon as one axis shows a gap wider than their reaches plus the
// margin. Two aligned houses 10 m wide need centres more than 10.6 m apart along the street for a
// margin of 0.6. The axes must be unit vectors for these lengths to hold.
bool Overlap(const Footprint& a, const Footprint& b, float margin) {
    // Separating axes: the two axes of each rectangle.
    for (const glm::vec2& axis : {a.along, a.across, b.along, b.across}) {
        const auto reach = [&axis](const Footprint& f) {
            return std::fabs(glm::dot(f.along, axis)) * f.half.x +
                   std::fabs(glm::dot(f.across, axis)) * f.half.y;
        };
        const float gap = std::fabs(glm::dot(b.centre - a.centre, axis));
        if (gap > reach(a) + reach(b) + margin) return false;
    }
    return true;
}

glm::vec3 At(const glm::vec2& p, float y) {
    return glm::vec3(p.x, y, p.y);
}
glm::vec2 Xz(const glm::vec3& p) {
    return glm::vec2(p.x, p.z);
}

float YawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

/// Where a house of half size `half` centred on `centre` is filed.
glm::vec2 FilingRadius(const glm::vec2& half) {
    return glm::vec2(1.5f * glm::length(half) + kFootprintFilingMetres);
}

struct Planner {
    const RoadLayout& layout;
    const std::vector<glm::vec3>& stops;
    Dice dice;
    CityPlan plan;
    std::vector<Footprint> footprints;
    glm::vec2 middle;
    float radius;
    AsphaltIndex asphalt{layout, kMostRoadClearanceMetres};
    AreaGrid houses{kLookupCellMetres};
    AreaGrid stopAreas{kLookupCellMetres};

    void FileStops() {
        const glm::vec2 reach(kStopClearanceMetres + 1.0f);
        for (std::size_t i = 0; i < stops.size(); ++i)
            stopAreas.Insert(static_cast<int>(i), Xz(stops[i]) - reach, Xz(stops[i]) + reach);
    }
    void FileHouse(const Footprint& f) {
        footprints.push_back(f);
        const glm::vec2 reach = FilingRadius(f.half);
        houses.Insert(static_cast<int>(footprints.size() - 1), f.centre - reach, f.centre + reach);
    }

    bool ClearOfRoads(const glm::vec2& p, float margin) const {
        return asphalt.Clear(At(p, 0.0f), kPavementWidthMetres + margin);
    }
    bool ClearOfStops(const glm::vec2& p) const {
        return !stopAreas.Any(p, [&](int i) {
            return glm::distance(p, Xz(stops[static_cast<std::size_t>(i)])) < kStopClearanceMetres;
        });
    }
    bool ClearOfBuildings(const glm::vec2& p, float margin) const {
        return !houses.Any(
            p, [&](int i) { return footprints[static_cast<std::size_t>(i)].Contains(p, margin); });
    }

    bool Fits(const Footprint& f) const {
        // Sampled every couple of metres over the whole footprint, so a bend
        // of a street cannot pass between the samples of a wide house.
        const int alongSteps = std::max(2, static_cast<int>(std::ceil(f.half.x)));
        const int acrossSteps = std::max(2, static_cast<int>(std::ceil(f.half.y)));
        for (int i = 0; i <= alongSteps; ++i) {
            for (int j = 0; j <= acrossSteps; ++j) {
                const float a =
                    -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(alongSteps);
                const float c =
                    -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(acrossSteps);
                const glm::vec2 p = f.Corner(a, c);
                if (!ClearOfRoads(p, kBuildingSetbackMetres - 0.2f) || !ClearOfStops(p))
                    return false;
            }
        }
        const glm::vec2 reach = FilingRadius(f.half);
        return !houses.Any(f.centre - reach, f.centre + reach, [&](int i) {
            return Overlap(f, footprints[static_cast<std::size_t>(i)], kBuildingGapMetres);
        });
    }

    /// Taller buildings towards the middle of the town.
    float HeightFor(const glm::vec2& p) {
        // 1 in the middle, 0 at the radius and beyond. Halfway out the tallest house is 9 + 11 =
        // 20 m; at the edge the range is 7 to 9 m.
        const float centrality = 1.0f - std::min(glm::distance(p, middle) / radius, 1.0f);
        const float top = 9.0f + 22.0f * centrality;
        return dice.Between(7.0f, std::max(top, 9.0f));
    }

    BuildingStyle StyleFor(const glm::vec3& size) {
        BuildingStyle style;
        style.size = size;
        style.seed = static_cast<std::uint32_t>(dice.Unit() * 1e6f) + 1u;
        style.wallColor = BuildingGeometry::PaletteWall(style.seed);
        style.shopFront = dice.Unit() < 0.6f;
        const glm::vec4 awnings[] = {{0.7f, 0.15f, 0.12f, 1},
                                     {0.15f, 0.35f, 0.6f, 1},
                                     {0.2f, 0.45f, 0.25f, 1},
                                     {0.8f, 0.6f, 0.15f, 1}};
        // The factor 3.99 keeps the index from 0 to 3, inside the four colours.
        style.awningColor = awnings[static_cast<std::size_t>(dice.Unit() * 3.99f)];
        style.litWindowShare = dice.Between(0.3f, 0.6f);
        return style;
    }

    void AddStreetSide(const StreetShape& s, float side) {
        const Polyline line(s.centre);
        const float lw = s.style.laneWidthMetres;
        const float half = side > 0 ? lw * static_cast<float>(s.style.lanesForward)
                                    : lw * static_cast<float>(s.style.lanesBackward);
        AddFurniture(line, side, half);
        const float front = half + kPavementWidthMetres + kBuildingSetbackMetres;
        for (float at = 2.0f; at < line.Length() - 6.0f;) {
            const float width = dice.Between(11.0f, 22.0f);
            const float depth = dice.Between(10.0f, 17.0f);
            const float mid = at + width * 0.5f;
            const int index = std::min(static_cast<int>(mid / std::max(line.Length(), 1.0f) *
                                                        static_cast<float>(line.PointCount() - 1)),
                                       line.PointCount() - 1);
            const glm::vec3 right = line.RightAt(index) * side;
            const glm::vec3 direction = line.DirectionAt(mid);
            Footprint f{Xz(line.PointAt(mid) + right * (front + depth * 0.5f)),
                        glm::normalize(Xz(direction)), glm::normalize(Xz(right)),
                        glm::vec2(width * 0.5f, depth * 0.5f)};
            if (!Fits(f)) {
                at += 4.0f;
                continue;
            }
            FileHouse(f);
            CityPlan::Building b;
            b.groundCenter = At(f.centre, 0.0f);
            b.yawDegrees = YawOf(-right);
            b.style = StyleFor(glm::vec3(width, HeightFor(f.centre), depth));
            plan.buildings.push_back(b);
            at += width + dice.Between(0.0f, 4.0f);
        }
    }

    void AddFurniture(const Polyline& line, float side, float half) {
        for (float at = 8.0f; at < line.Length() - 4.0f; at += kLampSpacingMetres) {
            const glm::vec3 right =
                glm::normalize(glm::cross(glm::vec3(0, 1, 0), line.DirectionAt(at))) * side;
            const glm::vec3 lamp = line.PointAt(at) + right * (half + 0.5f);
            if (asphalt.Clear(lamp, 0.3f)) {
                plan.lamps.push_back({lamp + glm::vec3(0, kKerbHeightMetres, 0), YawOf(-right)});
            }
            const float treeAt = at + kLampSpacingMetres * 0.5f;
            if (treeAt >= line.Length() - 4.0f) continue;
            const glm::vec3 tree =
                line.PointAt(treeAt) + right * (half + kPavementWidthMetres - 1.0f);
            if (asphalt.Clear(tree, 1.0f)) AddTree(tree + glm::vec3(0, kKerbHeightMetres, 0));
        }
    }

    void AddTree(const glm::vec3& base) {
        CityPlan::Tree t;
        t.base = base;
        t.style.seed = static_cast<std::uint32_t>(dice.Unit() * 1e6f) + 1u;
        t.style.heightMetres = dice.Between(5.5f, 10.0f);
        t.style.crownRadiusMetres = dice.Between(1.8f, 3.2f);
        t.style.leafColor = glm::vec4(dice.Between(0.2f, 0.34f), dice.Between(0.4f, 0.52f),
                                      dice.Between(0.16f, 0.24f), 1.0f);
        plan.trees.push_back(t);
    }

    void ScatterTrees() {
        const glm::vec2 from = layout.min - 60.0f, to = layout.max + 60.0f;
        for (float x = from.x; x < to.x; x += kTreeGridMetres) {
            for (float z = from.y; z < to.y; z += kTreeGridMetres) {
                const glm::vec2 p(x + dice.Between(-8.0f, 8.0f), z + dice.Between(-8.0f, 8.0f));
                if (dice.Unit() > 0.55f) continue;
                if (!asphalt.NearStreets(p)) continue;
                if (!ClearOfRoads(p, 2.5f) || !ClearOfBuildings(p, 2.5f)) continue;
                AddTree(At(p, 0.0f));
            }
        }
    }
};

}  // namespace

CityPlan TownPlanner::Plan(const RoadLayout& layout, std::uint32_t seed,
                           const std::vector<glm::vec3>& stops) {
    Planner p{layout,
              stops,
              Dice{seed * 2654435761u + 12345u},
              {},
              {},
              (layout.min + layout.max) * 0.5f,
              std::max(glm::length(layout.max - layout.min) * 0.5f, 50.0f)};
    p.FileStops();
    p.plan.grounds.push_back({layout.min - kCountryMetres, layout.max + kCountryMetres,
                              CityPlan::Surface::Grass, kGrassHeight});
    for (const StreetShape& s : layout.streets) {
        p.AddStreetSide(s, 1.0f);
        p.AddStreetSide(s, -1.0f);
    }
    p.ScatterTrees();
    return p.plan;
}

}  // namespace RoadViewDetail
