#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "services/autopilot/DrivePath.h"

class OrvRoadManager;

/// Plans the bus's way to a stop bay over the city's navigation points.
///
/// How it works. The bus is located on the lane route it drives along (the
/// route curve nearest to it among those heading its way); the bay on the
/// lane route that passes beside it. The road manager's path search
/// (`OrvRoadManager::Calculate`) finds the points between the two, and the
/// path follows the curve samples of the routes linking them: the rest of
/// the bus's route, the routes of the path, the bay's route up to the bay.
/// Turns through nodes are drawn from the lanes' own directions and corners
/// are rounded off for a bus. Short of the bay the path leaves the lane in an S-curve and
/// runs straight along the kerb for `settleMetres` into the bay, so the bus stands straight with
/// both stop sensors inside; it goes on straight past the bay for the steering to look ahead.
class RoutePlanner {
public:
    /// A bay to drive into: the centre where the bus is to stand and the
    /// direction of the traffic there (ground plane).
    struct Bay {
        glm::vec2 center{0.0f};
        glm::vec2 forward{0.0f, 1.0f};
    };

    /// Length of the S-curve from the lane to the kerb, metres.
    static constexpr float kMergeMetres = 16.0f;
    /// How far the path runs on past the bay, metres.
    static constexpr float kRunOutMetres = 30.0f;
    /// A route counts as the bus's when it heads within this angle of the
    /// bus's heading, degrees.
    static constexpr float kHeadingToleranceDegrees = 50.0f;
    /// The lanes' sharp corners through the nodes are rounded off by this
    /// many passes of neighbour averaging (about ±√n metres of influence),
    /// so the bus turns on a radius it can steer.
    static constexpr int kSmoothingPasses = 40;
    /// Handles of a turn through a node, as a share of its chord.
    static constexpr float kTurnHandleShare = 0.45f;
    /// Lanes this much further than the nearest are tried too when the
    /// nearest leads nowhere (a lane that only goes straight on), metres.
    static constexpr float kLaneChoiceMetres = 3.0f;
    /// A bay further than this from every lane of its direction is beside
    /// none; a bus further than this is off the roads, metres.
    static constexpr float kBayToLaneMetres = 12.0f;
    static constexpr float kBusToLaneMetres = 30.0f;

    explicit RoutePlanner(OrvRoadManager& roads);

    /// The path from a bus at `position` heading `forward` into `bay`, with
    /// straight kerb running `settleMetres` before the bay; nothing, with
    /// `error` set, when the bus or the bay is off the roads or no way leads
    /// there.
    std::optional<DrivePath> PlanToBay(const glm::vec2& position, const glm::vec2& forward,
                                       const Bay& bay, float settleMetres, std::string& error);
    /// The same way planned from the map's route line instead of the path
    /// search: at each node the lane that keeps nearest `routeLine` (the
    /// map's "GPSTrack", from the bus to the next stop) is taken. Nothing,
    /// with `error` set, when the line leads where no lane goes.
    std::optional<DrivePath> PlanAlongLine(const glm::vec2& position, const glm::vec2& forward,
                                           const std::vector<glm::vec3>& routeLine, const Bay& bay,
                                           float settleMetres, std::string& error);

    /// A lane further than this from the route line on average is not the
    /// line's, metres; at most this many lanes are followed to a bay.
    static constexpr float kOffLineMetres = 12.0f;
    static constexpr int kMostRoutesAlongLine = 400;

private:
    /// A place on a route: the route, the segment of its samples and the
    /// fraction along that segment.
    struct OnRoute {
        int route = -1;
        int segment = 0;
        float t = 0.0f;
    };

    /// The routes passing near `position` heading along `forward`, nearest
    /// first: the nearest, and those within `kLaneChoiceMetres` of it.
    std::vector<OnRoute> Locate(const glm::vec2& position, const glm::vec2& forward,
                                float mostMetres) const;
    /// Whether `route`'s curve may come within `metres` of `position` (the
    /// box of its control points does); those that cannot are not measured.
    bool CurveMayComeWithin(int route, const glm::vec2& position, float metres) const;
    bool LanePath(const OnRoute& bus, const OnRoute& target, DrivePath& lanes, std::string& error);
    std::optional<std::vector<int>> RoutesBetween(int fromRoute, int toRoute, std::string& error);
    std::optional<std::vector<int>> RoutesAlong(int fromRoute, int toRoute, std::string& error);
    /// Mean distance of a route's samples from the route line, metres.
    float DistanceFromLine(int route) const;
    int RouteLinking(int fromPoint, int toPoint) const;
    /// The route runs through a node (it leaves an IN point).
    bool IsThroughNode(int route) const;
    /// A turn through a node from the lane the path arrives on into `next`'s
    /// lane, in the directions of both lanes (a baked turn may swing into the
    /// other lanes).
    void AddTurn(DrivePath& lanes, int route, int next) const;
    void AddSamples(DrivePath& path, int route, int fromSegment, float fromT, int toSegment,
                    float toT) const;
    static DrivePath Smoothed(const DrivePath& lanes);
    static void AddBayApproach(DrivePath& lanes, const Bay& bay, float settleMetres,
                               DrivePath& out);

    OrvRoadManager& roads_;
    /// The route line the way follows (`PlanAlongLine`), or none.
    const std::vector<glm::vec3>* routeLine_ = nullptr;
    /// The point each route leaves from.
    std::vector<int> routeFrom_;
};
