#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

/// A polyline measured along its length (metres): the curve samples a road
/// is built from, a route line, a dashed marking. Consecutive duplicate
/// points are dropped on construction, so every segment has a length.
class Polyline {
public:
    Polyline() = default;
    explicit Polyline(std::span<const glm::vec3> points);

    const std::vector<glm::vec3>& Points() const { return points_; }
    int PointCount() const { return static_cast<int>(points_.size()); }
    float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    /// Distance along the line of point `index`.
    float DistanceAt(int index) const { return cumulative_[static_cast<std::size_t>(index)]; }

    /// The point `distance` metres along the line (clamped to its ends).
    glm::vec3 PointAt(float distance) const;
    /// Unit direction of travel at `distance` (the segment's direction).
    glm::vec3 DirectionAt(float distance) const;
    /// The part between two distances, both ends included.
    std::vector<glm::vec3> Slice(float from, float to) const;

    /// Horizontal unit vector pointing to the right of travel at point
    /// `index` (world frame: right = up × forward), averaged over the two
    /// segments meeting there.
    glm::vec3 RightAt(int index) const;
    /// How much a sideways offset must be stretched at point `index` so
    /// that a strip keeps its width through the bend (1 on straights,
    /// capped at 2 for sharp corners).
    float MiterScaleAt(int index) const;

private:
    int SegmentAt(float distance) const;

    std::vector<glm::vec3> points_;
    std::vector<float> cumulative_;
};
