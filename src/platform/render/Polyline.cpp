/*
 * Measures a path of 3D points by arc length. The constructor fills two parallel arrays, the kept
 * points and the running distance to each, and the distance queries find their segment in them
 * through SegmentAt. RightAt and MiterScaleAt go by point index instead and ignore height, which
 * lets a flat strip of constant width follow the line.
 */
#include "platform/render/Polyline.h"

#include <algorithm>

namespace {
constexpr float kMinSegmentMetres = 1e-4f;
constexpr float kMaxMiterScale = 2.0f;

// A vertical or zero vector has no heading and falls back to +z, so RightOf gets a horizontal unit
// vector and its cross product cannot vanish.
glm::vec3 Flat(const glm::vec3& v) {
    const glm::vec3 flat(v.x, 0.0f, v.z);
    const float length = glm::length(flat);
    return length > 1e-6f ? flat / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 RightOf(const glm::vec3& forward) {
    return glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
}
}  // namespace

Polyline::Polyline(std::span<const glm::vec3> points) {
    for (const glm::vec3& p : points) {
        // Compares with the last kept point, not the previous input, so a run of tiny steps is
        // dropped until it has moved 0.1 mm in total.
        if (!points_.empty() && glm::distance(points_.back(), p) < kMinSegmentMetres) continue;
        // Must come before the push into points_, while back() is still the previous point.
        cumulative_.push_back(
            points_.empty() ? 0.0f : cumulative_.back() + glm::distance(points_.back(), p));
        points_.push_back(p);
    }
}

int Polyline::SegmentAt(float distance) const {
    if (points_.size() < 2) return 0;
    // A distance exactly on a point belongs to the segment that starts there. With distances 0, 5,
    // 8, the value 5 gives segment 1; 8 would give 2 and is clamped to 1.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    const int upper = static_cast<int>(it - cumulative_.begin());
    return std::clamp(upper - 1, 0, static_cast<int>(points_.size()) - 2);
}

glm::vec3 Polyline::PointAt(float distance) const {
    if (points_.empty()) return glm::vec3(0.0f);
    if (points_.size() == 1) return points_.front();
    const float d = std::clamp(distance, 0.0f, Length());
    const int s = SegmentAt(d);
    const float a = cumulative_[static_cast<std::size_t>(s)];
    const float b = cumulative_[static_cast<std::size_t>(s) + 1];
    const float t = b > a ? (d - a) / (b - a) : 0.0f;
    return glm::mix(points_[static_cast<std::size_t>(s)], points_[static_cast<std::size_t>(s) + 1],
                    t);
}

glm::vec3 Polyline::DirectionAt(float distance) const {
    if (points_.size() < 2) return glm::vec3(0.0f, 0.0f, 1.0f);
    const int s = SegmentAt(std::clamp(distance, 0.0f, Length()));
    return glm::normalize(points_[static_cast<std::size_t>(s) + 1] -
                          points_[static_cast<std::size_t>(s)]);
}

std::vector<glm::vec3> Polyline::Slice(float from, float to) const {
    std::vector<glm::vec3> out;
    if (points_.empty() || to <= from) return out;
    from = std::clamp(from, 0.0f, Length());
    to = std::clamp(to, 0.0f, Length());
    out.push_back(PointAt(from));
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // Points within 0.1 mm of a cut are skipped, since the interpolated ends already stand
        // there.
        if (cumulative_[i] > from + kMinSegmentMetres && cumulative_[i] < to - kMinSegmentMetres) {
            out.push_back(points_[i]);
        }
    }
    out.push_back(PointAt(to));
    return out;
}

glm::vec3 Polyline::RightAt(int index) const {
    const int count = PointCount();
    if (count < 2) return glm::vec3(1.0f, 0.0f, 0.0f);
    const auto i = static_cast<std::size_t>(index);
    glm::vec3 forward;
    if (index == 0) {
        forward = Flat(points_[1] - points_[0]);
    } else if (index == count - 1) {
        forward = Flat(points_[i] - points_[i - 1]);
    } else {
        // Flattening each segment first gives both equal weight whatever their lengths.
        forward = Flat(Flat(points_[i] - points_[i - 1]) + Flat(points_[i + 1] - points_[i]));
    }
    return RightOf(forward);
}

float Polyline::MiterScaleAt(int index) const {
    const int count = PointCount();
    if (index <= 0 || index >= count - 1) return 1.0f;
    const auto i = static_cast<std::size_t>(index);
    const glm::vec3 segmentRight = RightOf(Flat(points_[i + 1] - points_[i]));
    // This is the cosine of half the bend. A 90° corner gives 0.707 and a scale of 1.41; from 120°
    // on the cap of 2 applies.
    const float cosine = glm::dot(segmentRight, RightAt(index));
    return cosine > 1.0f / kMaxMiterScale ? 1.0f / cosine : kMaxMiterScale;
}
