/*
 * Turns the drawn road layout into trigger boxes over the pavements. Build trims both ends off
 * each street's centre line, StraightPieces reduces what remains to corner points, and AddBand
 * lays one box per side along each pair of neighbouring corners. Offsets are metres to the right
 * of the centre line, so the left side is negative. Bends and headings are worked out in the
 * horizontal plane, ignoring slope.
 */
#include "roads/KerbColliders.h"

#include <cmath>
#include <vector>

#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Polyline.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "roads/view/detail/CityPlanning.h"

namespace {

using RoadViewDetail::RoadLayout;
using RoadViewDetail::StreetShape;

constexpr const char* kKerbLayer = "Kerb";
/// A street shorter than this between its end gaps gets no band, metres.
constexpr float kShortestMetres = 1.0f;

float DistanceToChord(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec2 ab(b.x - a.x, b.z - a.z);
    const glm::vec2 ap(p.x - a.x, p.z - a.z);
    const float length = glm::length(ab);
    // The ends of a chord can coincide, as on a closed loop; the distance to that point then
    // avoids a division by zero.
    if (length < 1e-4f) return glm::length(ap);
    return std::fabs(ab.x * ap.y - ab.y * ap.x) / length;
}

/// The corners of `points` where a straight piece ends: the first and last
/// point, and each point after which the line bends off the chord.
std::vector<glm::vec3> StraightPieces(const std::vector<glm::vec3>& points) {
    std::vector<glm::vec3> corners = {points.front()};
    std::size_t start = 0;
    for (std::size_t end = 2; end < points.size(); ++end) {
        bool straight = true;
        // Every skipped point is tested again, since the chord turns as `end` advances. For (x, z)
        // points (0,0), (0,10), (0,20), (10,20), the last chord misses (0,10) by about 4.5 m, so
        // (0,20) becomes a corner.
        for (std::size_t k = start + 1; k < end && straight; ++k)
            straight = DistanceToChord(points[k], points[start], points[end]) <=
                       KerbColliders::kStraightWithinMetres;
        if (straight) continue;
        start = end - 1;
        corners.push_back(points[start]);
    }
    corners.push_back(points.back());
    return corners;
}

/// A band along the chord a → b, from `inner` to `outer` metres right of it
/// (negative: left).
void AddBand(Transform& parent, const glm::vec3& a, const glm::vec3& b, float inner, float outer,
             int layer) {
    const glm::vec3 along(b.x - a.x, 0.0f, b.z - a.z);
    const float length = glm::length(along);
    if (length < 1e-3f) return;
    const glm::vec3 forward = along / length;
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    // Averaging the two offsets centres the band: 6.7 and 8.7 put it 7.7 m right of the chord.
    const glm::vec3 middle = (a + b) * 0.5f + right * ((inner + outer) * 0.5f);
    GameObject* band = GameObject::Create("Kerb", parent);
    if (layer >= 0) band->layer = layer;
    const float yaw = glm::degrees(std::atan2(forward.x, forward.z));
    band->transform().SetPositionAndRotation(glm::vec3(middle.x, a.y, middle.z),
                                             Rotations::Euler(0.0f, yaw, 0.0f));
    auto* box = band->AddComponent<BoxCollider>();
    // Local z runs along the street after the yaw, so length goes last; `fabs` is needed because
    // left bands have `outer` below `inner`.
    box->SetSize(glm::vec3(std::fabs(outer - inner), 2.0f * KerbColliders::kDepthMetres, length));
    box->SetTrigger(true);
}

}  // namespace

int KerbColliders::Build(const OrvRoadManager& roads, Transform* parent) {
    const RoadLayout layout = RoadViewDetail::CityPlanning::LayoutOf(roads);
    GameObject* root = parent ? GameObject::Create("Kerbs", *parent) : GameObject::Create("Kerbs");
    // Returns after "Kerbs" is created, so such a city still has the empty object.
    if (layout.drivenLaneWidthMetres + 1e-3f < layout.laneWidthMetres) return 0;
    const int layer = Layers::NameToLayer(kKerbLayer);
    int boxes = 0;
    for (const StreetShape& street : layout.streets) {
        const Polyline full(street.centre);
        // With 2 m gaps and a 1 m minimum, streets under 5 m are skipped, which also keeps the
        // slice's start before its end.
        if (full.Length() < 2.0f * kEndGapMetres + kShortestMetres) continue;
        const std::vector<glm::vec3> corners =
            StraightPieces(full.Slice(kEndGapMetres, full.Length() - kEndGapMetres));
        const float lane = street.style.laneWidthMetres;
        const float pavement = street.style.pavementWidthMetres;
        const float right = lane * static_cast<float>(street.style.lanesForward) + kSetbackMetres;
        // Mirrors the right side: one 3 m lane gives -3.7, and a 2 m pavement then reaches out to
        // -5.7.
        const float left = -lane * static_cast<float>(street.style.lanesBackward) - kSetbackMetres;
        for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
            if (street.style.pavementRight) {
                AddBand(root->transform(), corners[i], corners[i + 1], right, right + pavement,
                        layer);
                ++boxes;
            }
            if (street.style.pavementLeft) {
                AddBand(root->transform(), corners[i], corners[i + 1], left, left - pavement,
                        layer);
                ++boxes;
            }
        }
    }
    return boxes;
}
