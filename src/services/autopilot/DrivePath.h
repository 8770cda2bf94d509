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

    /// The ground around the stretch a windowed `Project` looks at, for
    /// sorting out cheaply the many points that cannot project close beside
    /// the path. A point whose projection `at = Project(point, nearS,
    /// windowMetres)` has |LateralOffset(point, at)| <= `lateralMetres` is
    /// always `MayLieBeside`; most others are not.
    ///
    /// Why it holds: where the nearest point of the stretch lies inside a
    /// segment, the point's distance from the path is its lateral offset;
    /// at a vertex where the path turns by an angle φ, the distance is at
    /// most the offset / cos φ; at the stretch's two ends the point lies in
    /// a strip before the first or beyond the last segment. A stretch that
    /// turns by a right angle or more at one vertex bounds nothing.
    class Stretch {
    public:
        bool MayLieBeside(const glm::vec2& point, float lateralMetres) const;

    private:
        friend class DrivePath;
        /// Whether `point` lies in the strip beyond an end of the stretch:
        /// `outward` points away from the stretch there, `sides` are the
        /// directions (unit) the offset may be measured along.
        static bool InEndStrip(const glm::vec2& point, const glm::vec2& end,
                               const glm::vec2& outward, const glm::vec2& sideA,
                               const glm::vec2& sideB, float lateralMetres);

        glm::vec2 min_{0.0f};
        glm::vec2 max_{0.0f};
        /// Distance from the stretch per metre of lateral offset (1 / cos φ).
        float reachPerMetre_ = 1.0f;
        bool bounded_ = true;
        glm::vec2 first_{0.0f}, firstBack_{0.0f, -1.0f}, firstSide_{1.0f, 0.0f};
        glm::vec2 last_{0.0f}, lastOn_{0.0f, 1.0f}, lastSide_{1.0f, 0.0f}, afterSide_{1.0f, 0.0f};
    };
    /// The stretch `Project(point, nearS, windowMetres)` looks at (windowMetres >= 0).
    Stretch StretchAround(float nearS, float windowMetres) const;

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
