#include "roads/view/detail/RoadMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/MeshBuilder.h"
#include "platform/render/RoadGeometry.h"
#include "roads/view/detail/RoadLayout.h"

namespace RoadViewDetail {
namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr int kCornerSegments = 8;
/// A zebra crossing is 3 m deep and starts this far inside the junction
/// from a street's end.
constexpr float kZebraDepthMetres = 3.0f;
constexpr float kZebraInsetMetres = 0.4f;
/// Kerb lines meeting farther than this many cross ranges away make a
/// straight kerb instead of a corner.
constexpr float kFarCornerRanges = 3.0f;

float Cross(const glm::vec3& a, const glm::vec3& b) {
    return a.x * b.z - a.z * b.x;
}

/// Where the line through `p` along `dp` meets the one through `q` along
/// `dq` (ground plane); false when they are (nearly) parallel.
bool Meet(const glm::vec3& p, const glm::vec3& dp, const glm::vec3& q, const glm::vec3& dq,
          glm::vec3& out) {
    const float d = Cross(dp, dq);
    if (std::fabs(d) < 0.05f) return false;
    const float t = Cross(q - p, dq) / d;
    out = p + dp * t;
    out.y = (p.y + q.y) * 0.5f;
    return true;
}

/// The corner line from `p` (along `dp`) round to `q` (along `dq`): a
/// quadratic curve through the lines' meeting point, or straight.
std::vector<glm::vec3> Corner(const glm::vec3& p, const glm::vec3& dp, const glm::vec3& q,
                              const glm::vec3& dq, const glm::vec3& centre, float range) {
    glm::vec3 control;
    const bool curved =
        Meet(p, dp, q, dq, control) && glm::distance(control, centre) < kFarCornerRanges * range;
    std::vector<glm::vec3> points;
    for (int i = 0; i <= kCornerSegments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kCornerSegments);
        points.push_back(curved ? (1 - t) * (1 - t) * p + 2 * (1 - t) * t * control + t * t * q
                                : glm::mix(p, q, t));
    }
    return points;
}

void AddFan(MeshBuilder& b, const glm::vec3& centre, const std::vector<glm::vec3>& ring) {
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const glm::vec3& a = ring[i];
        const glm::vec3& c = ring[(i + 1) % ring.size()];
        if (glm::distance(a, c) < 1e-4f) continue;
        b.AddTriangleFacing(centre, a, c, kUp);
    }
}

/// A raised pavement between a kerb line and an outer line of the same
/// point count, with the kerb's face towards `roadSide`.
void AddCornerPavement(MeshBuilder& b, const std::vector<glm::vec3>& kerb,
                       const std::vector<glm::vec3>& outer, const glm::vec3& roadSide) {
    const glm::vec3 lift(0.0f, kKerbHeightMetres, 0.0f);
    b.SetColor(glm::vec4(1.0f));
    for (std::size_t i = 0; i + 1 < kerb.size(); ++i) {
        b.AddQuadFacing(kerb[i] + lift, kerb[i + 1] + lift, outer[i + 1] + lift, outer[i] + lift,
                        kUp);
    }
    b.SetColor(RoadGeometry::kKerb);
    for (std::size_t i = 0; i + 1 < kerb.size(); ++i) {
        glm::vec3 face = roadSide - (kerb[i] + kerb[i + 1]) * 0.5f;
        face.y = 0.0f;
        b.AddQuadFacing(kerb[i], kerb[i + 1], kerb[i + 1] + lift, kerb[i] + lift, face);
    }
}

void AddDeadEnd(MeshBuilder& b, const StreetEnd& end) {
    const glm::vec3 r = end.Right();
    const glm::vec3 d = end.outward;
    const float pw = kPavementWidthMetres;
    const std::vector<glm::vec3> kerb = {end.centre - r * (end.leftWidth + pw),
                                         end.centre + r * (end.rightWidth + pw)};
    const std::vector<glm::vec3> outer = {kerb[0] - d * pw, kerb[1] - d * pw};
    b.SetSubMesh(kRoadPavementSubMesh);
    AddCornerPavement(b, kerb, outer, end.centre + d);
}

/// Zebra crossings over every street of the junction, where the junction
/// leaves room for them, and stop lines across the lanes that arrive.
void AddCrossingMarkings(MeshBuilder& b, const JunctionShape& j) {
    b.SetSubMesh(kRoadMarkingSubMesh);
    b.SetColor(RoadGeometry::kWhite);
    for (std::size_t i = 0; i < j.ends.size(); ++i) {
        const StreetEnd& end = j.ends[i];
        const glm::vec3 r = end.Right();
        float core = 0.0f;
        for (std::size_t k = 0; k < j.ends.size(); ++k) {
            if (k != i) core = std::max(core, j.ends[k].HalfWidth());
        }
        const glm::vec3 flat(end.centre.x - j.position.x, 0.0f, end.centre.z - j.position.z);
        const float reach = glm::length(flat);
        if (reach - kZebraInsetMetres - kZebraDepthMetres >= core + 0.5f) {
            const glm::vec3 middle = end.centre -
                                     end.outward * (kZebraInsetMetres + kZebraDepthMetres * 0.5f) +
                                     r * ((end.rightWidth - end.leftWidth) * 0.5f);
            RoadGeometry::AddZebraCrossing(b, middle, end.outward, end.leftWidth + end.rightWidth,
                                           kZebraDepthMetres);
        }
        if (end.hasArrivingLanes && end.leftWidth > 0.6f) {
            const glm::vec3 at = end.centre + end.outward * 0.3f;
            RoadGeometry::AddStopLine(b, at - r * 0.2f, at - r * (end.leftWidth - 0.3f));
        }
    }
}

}  // namespace

void AddJunction(MeshBuilder& b, const JunctionShape& j) {
    if (j.ends.empty()) return;
    if (j.ends.size() == 1) {
        AddDeadEnd(b, j.ends.front());
        return;
    }
    std::vector<glm::vec3> ring;
    const float pw = kPavementWidthMetres;
    b.SetSubMesh(kRoadPavementSubMesh);
    for (std::size_t i = 0; i < j.ends.size(); ++i) {
        const StreetEnd& a = j.ends[i];
        const StreetEnd& c = j.ends[(i + 1) % j.ends.size()];
        const std::vector<glm::vec3> kerb =
            Corner(a.RightCorner(), a.outward, c.LeftCorner(), c.outward, j.position, j.crossRange);
        const std::vector<glm::vec3> outer =
            Corner(a.RightCorner() + a.Right() * pw, a.outward, c.LeftCorner() - c.Right() * pw,
                   c.outward, j.position, j.crossRange);
        AddCornerPavement(b, kerb, outer, j.position);
        ring.push_back(a.LeftCorner());
        ring.insert(ring.end(), kerb.begin(), kerb.end() - 1);
    }
    b.SetSubMesh(kRoadAsphaltSubMesh);
    b.SetColor(glm::vec4(1.0f));
    AddFan(b, j.position, ring);
    if (j.ends.size() >= 3) AddCrossingMarkings(b, j);
}

void AddStreet(MeshBuilder& b, const StreetShape& s) {
    RoadStyle style = s.style;
    const bool wide = style.lanesForward > 1 && style.lanesBackward > 1;
    style.centre = wide ? RoadStyle::Centre::DoubleSolid : RoadStyle::Centre::Dashed;
    RoadGeometry::AddRoad(b, s.centre, style);
}

}  // namespace RoadViewDetail
