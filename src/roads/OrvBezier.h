#pragma once
#include <vector>

#include <glm/glm.hpp>

/// A cubic Bézier curve of the road network with its sampled points (about
/// one per metre). Lane links and street lines are made of these while
/// baking; routes keep the samples, and the bus lines keep copies of them for
/// their legs. A plain record: copy it freely.
class OrvBezier {
public:
    /// No operation reads it; kept as authored data.
    static inline int divisions = 30;

    glm::vec3 startPoint{0.0f};
    glm::vec3 endPoint{0.0f};
    glm::vec3 ctrlPoint1{0.0f};
    glm::vec3 ctrlPoint2{0.0f};
    /// The sampled curve (see UpdatePoints); empty until sampled.
    std::vector<glm::vec3> points;

    /// A new, sampled curve from `startPoint` to `endPoint`. With `middle`
    /// both control points sit halfway (a straight segment); otherwise at a
    /// quarter and three quarters of the way.
    static OrvBezier Create(const glm::vec3& startPoint, const glm::vec3& endPoint, bool middle);

    /// A new, unsampled curve that leaves `startPoint` along `dir`. With
    /// `middle` both control points lie on the way from the start towards
    /// start + dir·d (d the start–end distance), at most d /
    /// `turnBezierStrength` metres from the start; otherwise the quarter and
    /// three-quarter placement. The caller samples it with UpdatePoints.
    static OrvBezier Create(const glm::vec3& startPoint, const glm::vec3& endPoint,
                            const glm::vec3& dir, bool middle, float turnBezierStrength);

    /// Resamples `points`: n = the start–end distance truncated, at least 3,
    /// samples at t = (i+1)/n, so the start is not a sample and the end is
    /// the last one.
    void UpdatePoints();

    /// The point at `t` (clamped to [0, 1]) of the cubic p1 → p4 with control
    /// points p2, p3.
    static glm::vec3 GetCubicCurvePoint(const glm::vec3& p1, const glm::vec3& p2,
                                        const glm::vec3& p3, const glm::vec3& p4, float t);

    /// Sets the ends and puts both control points at their midpoint; does
    /// not resample.
    void Update(const glm::vec3& sp, const glm::vec3& ep);

    /// The sample nearest to `p` (the first of equals); zero without samples.
    glm::vec3 GetNearestPoint(const glm::vec3& p) const;
};
