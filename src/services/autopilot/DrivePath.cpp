/*
 * Measures a polyline by the distance along it: points_ and distances_ grow together in Add, and
 * the lookups go from a distance to a segment, or from a point back to its nearest distance.
 * Lookups by distance rest on SegmentAt, which needs at least two vertices, so its callers deal
 * with shorter paths first.
 */
#include "services/autopilot/DrivePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Keeps segments from having zero length, by which PointAt, TangentAt and Project divide.
constexpr float kMinVertexSpacingMetres = 0.01f;

float Cross(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}
}  // namespace

void DrivePath::Add(const glm::vec2& point) {
    if (!points_.empty()) {
        const float step = glm::length(point - points_.back());
        if (step < kMinVertexSpacingMetres) return;
        distances_.push_back(distances_.back() + step);
    } else {
        distances_.push_back(0.0f);
    }
    points_.push_back(point);
}

// With vertices at 0, 1 and 2 m, s = 1 gives segment 1; s = 2 gives index 2, clamped to 1, the
// last segment.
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
    // From (0, 1) to (1, 0) the cross product is -1 and turn is 1.57, so 4 m of span give 0.39 per
    // metre.
    return turn / (2.0f * halfSpanMetres);
}

float DrivePath::Project(const glm::vec2& point, float nearS, float windowMetres) const {
    if (points_.size() < 2) return 0.0f;
    int first = 0;
    int last = static_cast<int>(points_.size()) - 2;
    // The window keeps the result from jumping to another stretch that passes close by; whole
    // segments are searched, so it can land slightly outside.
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
