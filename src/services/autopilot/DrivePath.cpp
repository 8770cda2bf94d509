/*
 * Keeps a polyline with the running distance of each vertex and answers questions about it by
 * distance along the path. Add grows both arrays in step; SegmentAt turns a distance into a
 * segment, on which the point, tangent, curvature and lateral offset rest. Project goes the other
 * way, from a point to a distance, and StretchAround gathers a box and two end strips that rule
 * out far points without that costlier search.
 */
#include "services/autopilot/DrivePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kMinVertexSpacingMetres = 0.01f;
/// Rounding slack of the stretch tests, metres.
constexpr float kStretchSlackMetres = 0.1f;
/// A turn sharper than this (cosine) at one vertex leaves a stretch unbounded.
constexpr float kSharpestBoundedTurnCosine = 0.05f;

float Cross(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

void DrivePath::Add(const glm::vec2& point) {
    if (!points_.empty()) {
        const float step = glm::length(point - points_.back());
        // Dropping near-duplicates keeps out zero-length segments, whose length PointAt, TangentAt
        // and Project would otherwise divide by.
        if (step < kMinVertexSpacingMetres) return;
        distances_.push_back(distances_.back() + step);
    } else {
        distances_.push_back(0.0f);
    }
    points_.push_back(point);
}

// Needs at least two vertices, which the callers check first. With distances 0, 1 and 2, s = 1
// gives segment 1, the one that starts there; s = 2 and beyond are clamped back to segment 1, and
// a negative s to segment 0.
int DrivePath::SegmentAt(float s) const {
    const auto at = std::upper_bound(distances_.begin(), distances_.end(), s);
    const int index = static_cast<int>(at - distances_.begin()) - 1;
    return std::clamp(index, 0, static_cast<int>(points_.size()) - 2);
}

glm::vec2 DrivePath::PointAt(float s) const {
    if (points_.empty()) return glm::vec2(0.0f);
    if (points_.size() == 1) return points_[0];
    const int i = SegmentAt(s);
    const float length = distances_[i + 1] - distances_[i];
    const float t = std::clamp((s - distances_[i]) / length, 0.0f, 1.0f);
    return glm::mix(points_[i], points_[i + 1], t);
}

glm::vec2 DrivePath::TangentAt(float s) const {
    if (points_.size() < 2) return {0.0f, 1.0f};
    const int i = SegmentAt(s);
    return glm::normalize(points_[i + 1] - points_[i]);
}

float DrivePath::CurvatureAt(float s, float halfSpanMetres) const {
    const glm::vec2 before = TangentAt(s - halfSpanMetres);
    const glm::vec2 after = TangentAt(s + halfSpanMetres);
    // Seen from above with x right and z forward, a right turn turns the
    // direction clockwise: a negative cross product.
    const float turn = std::atan2(-Cross(before, after), glm::dot(before, after));
    return turn / (2.0f * halfSpanMetres);
}

float DrivePath::Project(const glm::vec2& point, float nearS, float windowMetres) const {
    if (points_.size() < 2) return 0.0f;
    int first = 0;
    int last = static_cast<int>(points_.size()) - 2;
    if (windowMetres >= 0.0f) {
        first = SegmentAt(nearS - windowMetres);
        last = SegmentAt(nearS + windowMetres);
    }
    float best = std::numeric_limits<float>::max();
    float bestS = distances_[first];
    for (int i = first; i <= last; ++i) {
        const glm::vec2 a = points_[i];
        const glm::vec2 ab = points_[i + 1] - a;
        const float t = std::clamp(glm::dot(point - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        const float d = glm::length(point - (a + ab * t));
        // The strict comparison keeps the earliest place when two are equally near, as where the
        // path crosses itself.
        if (d < best) {
            best = d;
            bestS = distances_[i] + t * (distances_[i + 1] - distances_[i]);
        }
    }
    return bestS;
}

float DrivePath::LateralOffset(const glm::vec2& point, float s) const {
    return glm::dot(point - PointAt(s), RightOf(TangentAt(s)));
}

DrivePath::Stretch DrivePath::StretchAround(float nearS, float windowMetres) const {
    Stretch stretch;
    if (points_.size() < 2) {
        stretch.bounded_ = false;
        return stretch;
    }
    const int first = SegmentAt(nearS - windowMetres);
    const int last = SegmentAt(nearS + windowMetres);
    const int lastVertex = static_cast<int>(points_.size()) - 1;
    stretch.min_ = stretch.max_ = points_[first];
    float leastTurnCosine = 1.0f;
    // The vertex that ends the last segment is included: a point projected onto it is measured
    // against the following segment, because SegmentAt picks the one that starts there. afterSide_
    // is kept for the same reason.
    for (int k = first + 1; k <= last + 1; ++k) {
        stretch.min_ = glm::min(stretch.min_, points_[k]);
        stretch.max_ = glm::max(stretch.max_, points_[k]);
        if (k < lastVertex) {
            const glm::vec2 before = glm::normalize(points_[k] - points_[k - 1]);
            const glm::vec2 after = glm::normalize(points_[k + 1] - points_[k]);
            leastTurnCosine = std::min(leastTurnCosine, glm::dot(before, after));
        }
    }
    stretch.bounded_ = leastTurnCosine > kSharpestBoundedTurnCosine;
    // A sharpest turn of 60 degrees has a cosine of 0.5, so each metre of lateral offset allows 2
    // m of distance from the stretch.
    stretch.reachPerMetre_ = stretch.bounded_ ? 1.0f / leastTurnCosine : 1.0f;
    const glm::vec2 firstOn = glm::normalize(points_[first + 1] - points_[first]);
    stretch.first_ = points_[first];
    stretch.firstBack_ = -firstOn;
    stretch.firstSide_ = RightOf(firstOn);
    stretch.last_ = points_[last + 1];
    stretch.lastOn_ = glm::normalize(points_[last + 1] - points_[last]);
    stretch.lastSide_ = RightOf(stretch.lastOn_);
    stretch.afterSide_ = last + 1 < lastVertex
                             ? RightOf(glm::normalize(points_[last + 2] - points_[last + 1]))
                             : stretch.lastSide_;
    return stretch;
}

bool DrivePath::Stretch::InEndStrip(const glm::vec2& point, const glm::vec2& end,
                                    const glm::vec2& outward, const glm::vec2& sideA,
                                    const glm::vec2& sideB, float lateralMetres) {
    const glm::vec2 offset = point - end;
    if (glm::dot(offset, outward) < -kStretchSlackMetres) return false;
    const float reach = lateralMetres + kStretchSlackMetres;
    return std::fabs(glm::dot(offset, sideA)) <= reach ||
           std::fabs(glm::dot(offset, sideB)) <= reach;
}

bool DrivePath::Stretch::MayLieBeside(const glm::vec2& point, float lateralMetres) const {
    if (!bounded_) return true;
    // Each axis is zero while the point is within the box and otherwise the gap to the nearer
    // edge, so gaps of 3 m and 4 m make a distance of 5 m.
    const glm::vec2 outside = glm::max(glm::max(min_ - point, point - max_), glm::vec2(0.0f));
    const float reach = lateralMetres * reachPerMetre_ + kStretchSlackMetres;
    if (glm::dot(outside, outside) <= reach * reach) return true;
    return InEndStrip(point, first_, firstBack_, firstSide_, firstSide_, lateralMetres) ||
           InEndStrip(point, last_, lastOn_, lastSide_, afterSide_, lateralMetres);
}
