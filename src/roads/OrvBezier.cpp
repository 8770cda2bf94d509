/*
 * Builds and samples the cubic curves that lanes and turns follow. The end and control points
 * define the shape, while points is a separate cache that UpdatePoints fills. The first Create
 * samples at once; the second Create and Update do not, so UpdatePoints must follow them before
 * points or GetNearestPoint reflects the new shape.
 */
#include "roads/OrvBezier.h"

#include <algorithm>

#include "roads/detail/RoadMath.h"

namespace {
// Gives short curves a usable shape and keeps the divisor in UpdatePoints above zero.
constexpr int kMinSamples = 3;
}  // namespace

OrvBezier OrvBezier::Create(const glm::vec3& startPoint, const glm::vec3& endPoint, bool middle) {
    OrvBezier curve;
    curve.startPoint = startPoint;
    curve.endPoint = endPoint;
    const glm::vec3 way = endPoint - startPoint;
    // Both placements lie on the chord, so the curve is straight either way and just the sample
    // spacing differs. Over 10 m the control points sit at 5 m and 5 m, or at 2.5 m and 7.5 m.
    curve.ctrlPoint1 = startPoint + way * (middle ? 0.5f : 0.25f);
    curve.ctrlPoint2 = startPoint + way * (middle ? 0.5f : 0.75f);
    curve.UpdatePoints();
    return curve;
}

OrvBezier OrvBezier::Create(const glm::vec3& startPoint, const glm::vec3& endPoint,
                            const glm::vec3& dir, bool middle, float turnBezierStrength) {
    OrvBezier curve;
    curve.startPoint = startPoint;
    curve.endPoint = endPoint;
    if (middle) {
        const float d = RoadMath::Distance(startPoint, endPoint);
        // With d = 12, strength 3 and a unit dir, both control points lie 4 m along dir. A larger
        // strength pulls them towards the start and bends the curve sooner.
        const glm::vec3 control =
            RoadMath::MoveTowards(startPoint, startPoint + dir * d, d / turnBezierStrength);
        curve.ctrlPoint1 = control;
        curve.ctrlPoint2 = control;
    } else {
        const glm::vec3 way = endPoint - startPoint;
        curve.ctrlPoint1 = startPoint + way * 0.25f;
        curve.ctrlPoint2 = startPoint + way * 0.75f;
    }
    return curve;
}

void OrvBezier::UpdatePoints() {
    // The count comes from the straight distance, not the curve's length: 7.8 m gives 7 samples,
    // and 1.2 m gives the minimum of 3.
    const int n = std::max(kMinSamples, static_cast<int>(RoadMath::Distance(startPoint, endPoint)));
    points.clear();
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i + 1) / static_cast<float>(n);
        points.push_back(GetCubicCurvePoint(startPoint, ctrlPoint1, ctrlPoint2, endPoint, t));
    }
}

glm::vec3 OrvBezier::GetCubicCurvePoint(const glm::vec3& p1, const glm::vec3& p2,
                                        const glm::vec3& p3, const glm::vec3& p4, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return u * u * u * p1 + 3.0f * t * u * u * p2 + 3.0f * t * t * u * p3 + t * t * t * p4;
}

void OrvBezier::Update(const glm::vec3& sp, const glm::vec3& ep) {
    startPoint = sp;
    endPoint = ep;
    ctrlPoint1 = (sp + ep) * 0.5f;
    ctrlPoint2 = ctrlPoint1;
}

glm::vec3 OrvBezier::GetNearestPoint(const glm::vec3& p) const {
    glm::vec3 nearest{0.0f};
    float best = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float d = RoadMath::Distance(points[i], p);
        // The first sample seeds the search, whatever its distance.
        if (i == 0 || d < best) {
            best = d;
            nearest = points[i];
        }
    }
    return nearest;
}
