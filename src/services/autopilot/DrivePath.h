#pragma once
#include <vector>

#include <glm/glm.hpp>

/// A path on the ground plane for the bus to follow: a polyline in (x, z)
/// metres with the distance along it of every vertex, and where along it
/// the bus is to come to a stand (a bay), if anywhere.
///
/// Made by `RoutePlanner` from the road network's curve samples (about one
/// vertex per metre); read every frame by the steering law and the speed
/// planner.
class DrivePath {
public:
    /// Appends a vertex; one closer than 1 cm to the last is dropped.
    void Add(const glm::vec2& point);
    bool Empty() const { return points_.size() < 2; }
    /// Length in metres.
    float Length() const { return distances_.empty() ? 0.0f : distances_.back(); }
    const std::vector<glm::vec2>& Points() const { return points_; }
    /// The distance along the path of each vertex, metres.
    const std::vector<float>& Distances() const { return distances_; }

    /// The point `s` metres along (clamped to the ends).
    glm::vec2 PointAt(float s) const;
    /// The unit direction at `s`.
    glm::vec2 TangentAt(float s) const;
    /// Heading change per metre around `s` (over ±`halfSpanMetres`), 1/m,
    /// positive turning right.
    float CurvatureAt(float s, float halfSpanMetres = 2.0f) const;
    /// The distance along the path of the point nearest to `point`, looking
    /// only within `windowMetres` of `nearS` (the whole path when negative).
    float Project(const glm::vec2& point, float nearS = 0.0f, float windowMetres = -1.0f) const;
    /// Signed distance of `point` from the path at `s`, metres, positive to
    /// the right of its direction.
    float LateralOffset(const glm::vec2& point, float s) const;

    /// The right-hand side of a ground-plane direction (x right, z forward).
    static glm::vec2 RightOf(const glm::vec2& direction) { return {direction.y, -direction.x}; }

    /// Where the bus's centre is to stand still, metres along; negative when
    /// the path ends in no stop.
    float stopAtMetres = -1.0f;

private:
    int SegmentAt(float s) const;

    std::vector<glm::vec2> points_;
    std::vector<float> distances_;
};
