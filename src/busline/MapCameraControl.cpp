#include "busline/MapCameraControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "platform/math/Rotations.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/VectorLine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Waits.h"
#include "roads/OrvRoadManager.h"
#include "vehicle/Vehicle.h"

namespace {

constexpr const char* kAnimateRoutine = "AnimatePlayer";
/// Route points the bus is about to drive towards: looked for this far
/// ahead and round, degrees and points.
constexpr float kAheadDegrees = 60.0f;
constexpr int kAheadLimit = 20;
constexpr float kSuggestionTolerance = 1.0f;
/// The player icon runs this far over the line, metres.
constexpr float kIconLift = 1.0f;
/// Angles are measured this much short of exact (a bend of 10° stays one).
constexpr float kAngleSlackDegrees = 1e-3f;
/// The angle past which a point lies behind the bus, degrees.
constexpr float kBehindDegrees = 90.0f;
/// The compass: its place in the view (a share of the view's half size
/// from the middle), its size as a share of it, and how far below the
/// camera it hangs, metres.
constexpr float kCompassPlace = 0.8f;
constexpr float kCompassSize = 0.1f;
constexpr float kCompassDepthMetres = 40.0f;
/// Two positions of the network's points are the same within this.
constexpr float kSamePointMetres = 0.01f;

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

float AngleDegrees(const glm::vec3& u, const glm::vec3& v) {
    const float lengths = glm::length(u) * glm::length(v);
    if (lengths <= 1e-9f) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(u, v) / lengths, -1.0f, 1.0f)));
}

glm::vec3 AtHeight(glm::vec3 p, float height) {
    p.y = height;
    return p;
}

/// The network point at a position of the search's answer (heights differ).
int PointAt(const OrvRoadManager& roads, const glm::vec3& position) {
    const std::vector<int> nearest = roads.GetNearestPoints(AtHeight(position, 0.0f), 1);
    if (nearest.empty()) return -1;
    const int point = nearest.front();
    return FlatDistance(roads.Point(point).position, position) < kSamePointMetres ? point : -1;
}

/// The route from `from` to `to`, or -1.
int RouteBetween(const OrvRoadManager& roads, int from, int to) {
    const std::span<const OrvRoadManager::NavigationRoute> next = roads.Next(from);
    for (const OrvRoadManager::NavigationRoute& r : next) {
        if (r.toPoint == to || FlatDistance(r.to, roads.Point(to).position) < kSamePointMetres)
            return roads.RouteIndex(r);
    }
    return -1;
}

/// The samples of the route into `point` that passes nearest the bus, from
/// the one nearest the bus on (the street the bus drives along).
std::vector<glm::vec3> LeadIn(const OrvRoadManager& roads, const glm::vec3& bus, int point) {
    std::vector<glm::vec3> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (int r = 0; r < roads.RouteCount(); ++r) {
        const OrvRoadManager::NavigationRoute& route = roads.Route(r);
        if (route.toPoint != point) continue;
        const OrvRoadManager::CurveSamples samples = roads.Samples(route);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float d = FlatDistance(samples[i], bus);
            if (d >= bestDistance) continue;
            bestDistance = d;
            best.assign(samples.begin() + static_cast<std::ptrdiff_t>(i), samples.end());
        }
    }
    return best;
}

/// The search's way (driving order) laid along the streets: the rest of
/// the bus's street, then the curve of every route between two points of
/// the way; a pair no route links is joined straight.
std::vector<glm::vec3> AlongTheStreets(const OrvRoadManager& roads, const glm::vec3& bus,
                                       const std::vector<glm::vec3>& way) {
    std::vector<glm::vec3> out;
    std::vector<int> ids;
    for (const glm::vec3& p : way)
        ids.push_back(PointAt(roads, p));
    if (!ids.empty() && ids.front() >= 0) out = LeadIn(roads, bus, ids.front());
    for (std::size_t i = 0; i + 1 < way.size(); ++i) {
        const int route =
            ids[i] >= 0 && ids[i + 1] >= 0 ? RouteBetween(roads, ids[i], ids[i + 1]) : -1;
        if (route < 0) {
            out.push_back(way[i]);
            continue;
        }
        const OrvRoadManager::CurveSamples samples = roads.Samples(roads.Route(route));
        out.insert(out.end(), samples.begin(), samples.end());
    }
    if (!way.empty()) out.push_back(way.back());
    for (glm::vec3& p : out)
        p.y = MapCameraControl::kLineHeightMetres;
    return out;
}

}  // namespace

MapCameraControl::MapCameraControl() = default;
MapCameraControl::~MapCameraControl() = default;

Camera* MapCameraControl::MapCamera() const {
    return GetComponent<Camera>();
}

// --- the line ------------------------------------------------------------------

std::vector<glm::vec3> MapCameraControl::Thinned(const std::vector<glm::vec3>& input) {
    std::vector<glm::vec3> out;
    if (input.empty()) return out;
    int straight = 0;
    for (std::size_t b = 0; b + 3 < input.size(); ++b) {
        const glm::vec3 u = input[b + 1] - input[b];
        const glm::vec3 v = input[b + 2] - input[b + 1];
        if (AngleDegrees(u, v) + kAngleSlackDegrees >= kBendDegrees) {
            out.push_back(input[b]);
            continue;
        }
        if (++straight > kStraightRun) {
            out.push_back(input[b]);
            straight = 0;
        }
    }
    out.push_back(input.back());
    return out;
}

void MapCameraControl::EnableRouteLine(const std::vector<glm::vec3>& input, float width) {
    mPoints.clear();
    const Vehicle* bus = Bus();
    mPoints.push_back(
        AtHeight(bus ? bus->transform().Position() : glm::vec3(0.0f), kBusPointHeightMetres));
    if (input.empty()) mPoints.clear();
    for (const glm::vec3& p : Thinned(input))
        mPoints.push_back(p);
    lineWidth_ = width;
    ++lineVersion;
    if (!mRouteLine) {
        VectorLine::SetCamera3D(MapCamera());
        mRouteLine =
            std::make_unique<VectorLine>(kLineName, mPoints, lineTexture, width,
                                         VectorLine::LineType::Continuous, VectorLine::Joins::Fill);
        mRouteLine->layer = std::max(0, Layers::NameToLayer(kMapLayer));
        mRouteLine->textureScale = 1.0f;
        mRouteLine->SetColor(lineColor);
        mRouteLine->Draw3D();
    }
    mRouteLine->SetWidth(width);
    Redraw();
    if (!isTruckMapActive) FrameLine();
    ShowLine(true);
}

bool MapCameraControl::LineReady() const {
    if (awaitingRoute_ || legPending_ || mPoints.size() < 2) return false;
    const float next = FlatDistance(mPoints[0], mPoints[1]);
    return next <= (mPoints.size() == 2 ? kTwoPointMetres : kStrayMetres);
}

void MapCameraControl::ShowLine(bool shown) {
    if (mRouteLine) mRouteLine->active = shown;
}

void MapCameraControl::Redraw() {
    if (mRouteLine) mRouteLine->points3 = mPoints;
}

void MapCameraControl::SetSize(float size) {
    viewSize_ = size;
    if (Camera* camera = MapCamera()) camera->orthographicSize = size * zoom;
}

void MapCameraControl::FrameLine() {
    Camera* camera = MapCamera();
    if (!camera || mPoints.empty()) return;
    // The extent along the camera's own axes, so a turned map fits too.
    const glm::quat turn = camera->transform().Rotation();
    const glm::vec3 right = turn * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = turn * glm::vec3(0.0f, 1.0f, 0.0f);
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(-std::numeric_limits<float>::max());
    glm::vec2 lowXZ(std::numeric_limits<float>::max());
    glm::vec2 highXZ(-std::numeric_limits<float>::max());
    for (const glm::vec3& p : mPoints) {
        const glm::vec2 a(glm::dot(p, right), glm::dot(p, up));
        low = glm::min(low, a);
        high = glm::max(high, a);
        lowXZ = glm::min(lowXZ, glm::vec2(p.x, p.z));
        highXZ = glm::max(highXZ, glm::vec2(p.x, p.z));
    }
    const glm::vec2 middle = (lowXZ + highXZ) * 0.5f;
    const glm::vec3 at = camera->transform().Position();
    camera->transform().SetPosition({middle.x, at.y, middle.y});
    const glm::vec2 extent = high - low;
    const float aspect = std::max(camera->aspect(), 1e-3f);
    SetSize((std::max(extent.y, extent.x / aspect) + kPreviewMarginMetres) * 0.5f);
}

// --- events --------------------------------------------------------------------

void MapCameraControl::Awake() {
    if (Camera* camera = MapCamera()) viewSize_ = camera->orthographicSize;
}

void MapCameraControl::OnEnable() {
    auto& c = connections_;
    c.Connect(GameEvents::OnVehicleSelected, this, &MapCameraControl::HandleOnVehicleSelected);
    c.Connect(GameEvents::OnBusLineSelected, this, &MapCameraControl::HandleOnBusLineSelected);
    c.Connect(GameEvents::OnBusLineFocus, this, &MapCameraControl::HandleOnBusLineFocus);
    c.Connect(GameEvents::OnBusLineFinish, this, &MapCameraControl::HandleOnBusLineFinish);
    c.Connect(GameEvents::OnBusStopDone, this, &MapCameraControl::HandleOnBusStopDone);
    c.Connect(GameEvents::OnVehicleCameraChange, this,
              &MapCameraControl::GameEvents_OnVehicleCameraChange);
    c.Connect(OrvRoadManager::OnNavigationUpdate, this, &MapCameraControl::ExtendRouteLine);
}

void MapCameraControl::OnDisable() {
    connections_.DisconnectAll();
}

Vehicle* MapCameraControl::Bus() const {
    const GameController* game = GameController::GetInstance();
    return game ? game->currentVehicle.Get() : nullptr;
}

void MapCameraControl::BuildRoute(BusLine& line) {
    points.clear();
    route.clear();
    for (const BusLine::BusLineRoute& leg : line.busLineRoutes) {
        if (!leg.fromBusStop) continue;
        std::vector<glm::vec3> polyline;
        for (const OrvBezier& curve : leg.beziers) {
            for (const glm::vec3& p : curve.points)
                polyline.push_back(AtHeight(p, kLineHeightMetres));
        }
        points.insert(points.end(), polyline.begin(), polyline.end());
        route.push_back(std::move(polyline));
    }
}

void MapCameraControl::HandleOnBusLineFocus(BusLine* line) {
    // A line is driven: the lines panel is closed, and a focus arriving late
    // (its delayed focus) must not turn the driven line into a preview.
    if (isTruckMapActive) return;
    busLineFocus = line;
    isPreviewMapActive = true;
    ShowLine(false);
    if (!line) return;
    BuildRoute(*line);
    EnableRouteLine(points, kPreviewWidth);
    if (GameObject* icon = playerIcon.Get()) icon->SetActive(true);
    StopRoutine(kAnimateRoutine);
    StartRoutine(kAnimateRoutine, AnimatePlayer());
}

Routine MapCameraControl::AnimatePlayer() {
    std::size_t next = 0;
    while (true) {
        GameObject* icon = playerIcon.Get();
        if (icon && !points.empty()) {
            if (next >= points.size()) next = 0;
            icon->transform().SetPosition(points[next++] + glm::vec3(0.0f, kIconLift, 0.0f));
        }
        co_await NextFrame();
    }
}

void MapCameraControl::HandleOnBusLineSelected(BusLine* line) {
    isTruckMapActive = true;
    isPreviewMapActive = false;
    SetSize(kDrivingSize);
    StopRoutine(kAnimateRoutine);
    if (line) BuildRoute(*line);
    ShowLine(false);
    awaitingRoute_ = routeFailed_ = legPending_ = false;
    if (!route.empty()) EnableRouteLine(route[0], kLegWidth);
    if (GameObject* icon = playerIcon.Get()) icon->SetActive(false);
}

void MapCameraControl::HandleOnBusStopDone(float, int) {
    ShowLine(false);
    // The line moves on to its next stop in the same event, maybe after
    // this handler: the leg is taken once it has.
    legPending_ = true;
}

void MapCameraControl::StartLeg() {
    legPending_ = false;
    const GameController* game = GameController::GetInstance();
    const BusLine* line = game ? game->currentLine.Get() : nullptr;
    if (!line) return;
    awaitingRoute_ = routeFailed_ = false;
    // The leg that starts at the stop just served; none after the last.
    const int leg = line->currentBusStop;
    if (leg >= 0 && leg < static_cast<int>(route.size()))
        EnableRouteLine(route[static_cast<std::size_t>(leg)], kLegWidth);
}

void MapCameraControl::HandleOnVehicleSelected(Vehicle*) {
    isTruckMapActive = false;
    isPreviewMapActive = true;
    const GameObject* configuration = GameObject::Find(kConfigurationObject);
    const Vehicle* bus = Bus();
    if (!configuration || !bus) return;
    const float heading = bus->transform().EulerAngles().y;
    transform().SetPositionAndRotation(configuration->transform().Position(),
                                       Rotations::Euler(90.0f, heading, 0.0f));
    SetSize(kGarageSize);
}

void MapCameraControl::GameEvents_OnVehicleCameraChange(bool isInside) {
    SetSize(isInside ? kInsideSize : kDrivingSize);
    lineWidth_ = isInside ? kInsideWidth : kOutsideWidth;
    if (mRouteLine) {
        mRouteLine->SetWidth(lineWidth_);
        Redraw();
    }
}

void MapCameraControl::ExtendRouteLine(const std::vector<glm::vec3>* path) {
    awaitingRoute_ = false;
    if (!mRouteLine || !mRouteLine->active || !path || path->empty() || mPoints.size() < 2) return;
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    std::vector<glm::vec3> way(path->rbegin(), path->rend());
    const glm::vec3 bus = mPoints.front();
    const glm::vec3 destination = mPoints.back();
    // Laid along the streets, so the line bends where the streets do and
    // its points stay close enough together that it is not taken for left.
    std::vector<glm::vec3> along = roads ? AlongTheStreets(*roads, bus, way) : way;
    along.push_back(destination);
    mPoints.assign(1, bus);
    for (const glm::vec3& p : Thinned(along))
        mPoints.push_back(p);
    ++lineVersion;
    Redraw();
}

// --- every frame ---------------------------------------------------------------

void MapCameraControl::Update() {
    DrawWhenShown();
    if (legPending_) StartLeg();
    Vehicle* bus = Bus();
    if (isTruckMapActive && bus) FollowBus(*bus);
    // A previewed line is the whole line: only a driven one follows the bus
    // (tracked in a preview, the line would be cut to the way from wherever
    // the bus stands to the line's end).
    if (!isTruckMapActive || !mRouteLine || !mRouteLine->active || !bus ||
        !bus->gameObject()->ActiveInHierarchy())
        return;
    TrackBus(*bus);
    Redraw();
}

void MapCameraControl::DrawWhenShown() {
    Camera* camera = MapCamera();
    if (!camera) return;
    const bool shown =
        std::any_of(shownOn.begin(), shownOn.end(),
                    [](const ObjectPtr<GameObject>& o) { return o && o->ActiveInHierarchy(); });
    if (camera->IsEnabled() != shown) camera->SetEnabled(shown);
    camera->orthographicSize = viewSize_ * zoom;
    PlaceCompass();
}

void MapCameraControl::PlaceCompass() {
    GameObject* needle = compass.Get();
    const Camera* camera = MapCamera();
    if (!needle || !camera) return;
    const float half = camera->orthographicSize;
    const float aspect = std::max(camera->aspect(), 1e-3f);
    needle->transform().SetLocalPosition(
        {half * aspect * kCompassPlace, half * kCompassPlace, kCompassDepthMetres});
    needle->transform().SetLocalScale(glm::vec3(half * kCompassSize));
}

void MapCameraControl::FollowBus(Vehicle& bus) {
    const GameObject* engine = bus.engine ? bus.engine.Get() : bus.gameObject();
    const glm::vec3 at = engine->transform().Position();
    transform().SetPositionAndRotation(
        {at.x, kCameraHeightMetres, at.z},
        Rotations::Euler(90.0f, engine->transform().EulerAngles().y, 0.0f));
}

void MapCameraControl::TrackBus(Vehicle& bus) {
    if (selectedBus.Get() != &bus) {
        selectedBus = &bus;
        Rigidbody* body = bus.GetComponent<Rigidbody>();
        busRig = body ? body : bus.GetComponentInChildren<Rigidbody>();
    }
    const Rigidbody* body = busRig.Get();
    const glm::vec3 at = body ? body->transform().Position() : bus.transform().Position();
    if (mPoints.empty()) return;
    mPoints[0] = AtHeight(at, kLineHeightMetres);
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    const bool searching = roads && roads->isCalculating();
    if (awaitingRoute_ && !searching) {
        // The search ended without an answer: no way leads there from here.
        awaitingRoute_ = false;
        routeFailed_ = true;
    }
    if (mPoints.size() > 2) {
        const float d = FlatDistance(mPoints[0], mPoints[1]);
        const glm::vec3 forward = bus.transform().Forward();
        const glm::vec3 toNext = mPoints[1] - mPoints[0];
        const glm::vec3 flatForward(forward.x, 0.0f, forward.z);
        const glm::vec3 flatToNext(toNext.x, 0.0f, toNext.z);
        if (d < kPassedMetres && AngleDegrees(flatForward, flatToNext) > kBehindDegrees) {
            mPoints.erase(mPoints.begin() + 1);
        } else if (d > kStrayMetres && !searching && !awaitingRoute_) {
            mPoints = {mPoints.front(), mPoints.back()};
            RequestRoute(bus);
        }
        return;
    }
    if (mPoints.size() == 2 && FlatDistance(mPoints[0], mPoints[1]) > kTwoPointMetres &&
        !searching && !awaitingRoute_) {
        // A way not found is asked again only once the bus has moved on.
        if (routeFailed_ && FlatDistance(at, askedAt_) < kRetryMetres) return;
        RequestRoute(bus);
    }
}

void MapCameraControl::RequestRoute(Vehicle& bus) {
    OrvRoadManager* roads = OrvRoadManager::GetInstance();
    if (!roads || mPoints.size() < 2) return;
    const glm::vec3 at = AtHeight(mPoints[0], bus.transform().Position().y);
    const int from =
        roads->GetNearestPointByWeight(at, bus.transform().Forward(), kAheadDegrees, kAheadDegrees,
                                       kAheadLimit, {}, {}, kSuggestionTolerance);
    const std::vector<int> to = roads->GetNearestPoints(AtHeight(mPoints[1], 0.0f), 1);
    if (to.empty()) return;
    ++replanCount;
    askedAt_ = at;
    awaitingRoute_ = true;
    routeFailed_ = false;
    roads->GetRoute(from, to.front());
    // The search ends without an answer when no way leads there.
    if (!roads->isCalculating() && awaitingRoute_) {
        awaitingRoute_ = false;
        routeFailed_ = true;
    }
}
