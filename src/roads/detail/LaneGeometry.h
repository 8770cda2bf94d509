#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

class OrvRoadManager;

namespace TrafficDetail {

/// What the AI traffic needs to know about the lanes of a road network,
/// worked out once from the baked points and routes: where each route
/// starts, how long it is, which routes through a crossroad cross or merge
/// with which, where routes leaving one point part, and how far a car must
/// drive past a crossroad's exit to be out of its box.
///
/// Arc positions ("metres along a route") are measured along the route's
/// samples from its first one. Two routes through a crossroad conflict when
/// they end at the same point (a merge), or when a car on one could touch a
/// car on the other: a footprint of `kCarHalfLength` by `kCarHalfWidth`
/// laid along either curve (and the last metres of the lanes leading to it
/// and the first of those leaving it), with `kConflictMarginMetres` to
/// spare, overlaps the other's somewhere (turning cars swing their corners wider than their
/// width, so a plain distance between the curves does not do). Routes that
/// start at the same point never conflict: cars from one lane follow each
/// other instead. Routes are named by their index in the road manager's
/// route array.
class LaneGeometry {
public:
    /// Two curves nearer than this hold cars that may touch side by side: a
    /// car's width (up to 2 m) and half a metre to spare. Where two routes
    /// from one point are farther apart, they have parted.
    static constexpr float kConflictMetres = 2.5f;
    /// The footprint the conflict test lays along the curves: the largest
    /// car's half size, metres, and the room kept between two footprints.
    static constexpr float kCarHalfLength = 2.5f;
    static constexpr float kCarHalfWidth = 1.0f;
    static constexpr float kConflictMarginMetres = 0.4f;

    /// The kind of way a route is, as the junction rules rank it.
    enum class Turn : std::uint8_t { Straight, Left, Right };

    struct RouteInfo {
        /// The point the route leaves from, and the (first) point at its end.
        int from = -1;
        int to = -1;
        /// Metres along the samples.
        float length = 0.0f;
        /// Index of the route's first sample's arc position in the arc table.
        int firstArc = 0;
        int sampleCount = 0;
        /// A route through a node (IN → OUT); street routes are OUT → IN.
        bool throughNode = false;
        /// A street route into the other lane.
        bool lineChange = false;
        /// The crossing whose box the route runs through (-1: none).
        int crossing = -1;
        /// Index of the route among its crossing's routes (-1: none).
        int slot = -1;
        Turn turn = Turn::Straight;
        /// Who goes first at a crossroad, 0 first: straight and right turns
        /// on the main road, its left turns, then the side roads' (lights
        /// decide between the roads, so there only the turn counts).
        int rank = 0;
        /// For a lane change: the route of the same street that changes the
        /// other way (-1: none) and the one that keeps the lane.
        int oppositeChange = -1;
        int keepLane = -1;
        /// Metres past the end of a route through a crossroad before a car's
        /// back is out of the box, for a car of zero length.
        float boxExitMetres = 0.0f;
        /// For a street route ending at a crossroad: metres short of its end
        /// where the box begins (cars stop before it).
        float boxEntryMetres = 0.0f;
    };

    /// Works everything out for `roads`; cheap to call again for the same
    /// network (nothing is redone unless the network changed).
    void Build(const OrvRoadManager& roads);
    bool Empty() const { return routes_.empty(); }

    const RouteInfo& Info(int route) const { return routes_[static_cast<std::size_t>(route)]; }
    int RouteCount() const { return static_cast<int>(routes_.size()); }
    /// Routes leaving, respectively arriving at, a point (route indices).
    std::span<const int> RoutesFrom(int point) const;
    std::span<const int> RoutesInto(int point) const;
    /// Metres along `route` at its sample `sample` (clamped to the route).
    float ArcAt(int route, int sample) const;
    /// The first sample at or past `metres` along `route`.
    int SampleAt(int route, float metres) const;
    /// Whether two routes through the same crossroad conflict.
    bool Conflict(int a, int b) const;
    /// For two conflicting routes: metres along `a` (past its length on the
    /// lane leading out) beyond which a car's centre on `a` is clear of any
    /// car on `b`; infinite for merging routes.
    float ClearAfterMetres(int a, int b) const;
    /// Routes of a crossing (those that run through its box).
    std::span<const int> CrossingRoutes(int crossing) const;
    /// For two routes leaving the same point: metres along `a` after which
    /// a car on it is clear of a car on `b` (their curves are more than
    /// `kConflictMetres` apart from there on); the length of `a` when they
    /// never part.
    float PartingMetres(int a, int b) const;

private:
    struct CrossingData {
        std::vector<int> routes;
        /// routes.size()² flags, row-major.
        std::vector<std::uint8_t> conflicts;
        /// Per ordered pair (i, j): ClearAfterMetres(routes[i], routes[j]).
        std::vector<float> clearAfter;
    };

    void Clear();
    void BuildRoutes(const OrvRoadManager& roads);
    void BuildPointIndex(const OrvRoadManager& roads);
    void BuildCrossings(const OrvRoadManager& roads);
    void RankCrossing(const OrvRoadManager& roads, int crossing);
    void PairLaneChanges(const OrvRoadManager& roads);
    void BuildPartings();
    float CurveGap(int a, int b) const;
    bool FootprintsMeet(int a, int b, float& clearA, float& clearB) const;
    float DistanceToCurve(const glm::vec3& p, int route) const;

    const OrvRoadManager* builtFor_ = nullptr;
    int builtRoutes_ = -1;
    std::vector<RouteInfo> routes_;
    std::vector<float> arcs_;
    /// Samples copied per route (arc table order), for the geometry checks.
    std::vector<glm::vec3> samples_;
    std::vector<int> fromIndex_, fromRoutes_, intoIndex_, intoRoutes_;
    std::vector<CrossingData> crossings_;
    /// Per route, [partIndex_[r], partIndex_[r + 1]) in partings_: the
    /// routes leaving its point and where it parts from each.
    std::vector<int> partIndex_;
    std::vector<std::pair<int, float>> partings_;
};

}  // namespace TrafficDetail
