/*
 * Turns a city's stop and line descriptions, together with baked stop-to-stop legs, into a tree of
 * scene objects. CreateLinesForPlay is the full path: it reads the descriptions, has ReadBakedLegs
 * load and check the legs, and only then calls CreateLines. Stops are created first, in the order
 * of the description, because legs and lines refer to them by index into that list. The same legs
 * are used twice, once as the routes of each stop and once as the chain of routes of each line.
 */
#include "busline/LineSceneBuilder.h"

#include "busline/BakedBusStops.h"
#include "busline/BusLine.h"
#include "busline/BusManager.h"
#include "busline/BusStop.h"
#include "busline/BusStopMark.h"
#include "busline/CityLines.h"
#include "busline/LinesManager.h"
#include "busline/TerminalStopMark.h"
#include "busline/TruckCheckpoint.h"
#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Scene.h"
#include "roads/BakedCityFile.h"
#include "roads/OrvRoadManager.h"

namespace {

/// The bay's frame is the stop's turned a quarter right: x then points
/// against the traffic.
constexpr float kBayYawDegrees = 90.0f;
/// Where the marking's pieces start (the model-1 bay) and the trigger size
/// before a bus shapes the bay: length along the road, height, width.
constexpr float kTopX = 1.923695f;
constexpr float kBottomX = -12.77873f;
constexpr glm::vec3 kTriggerSize{5.5f, 4.0f, 1.7f};

void SetLayer(GameObject& object, const char* layerName) {
    // A negative index means the name is unknown; the object then keeps the layer it had.
    if (const int layer = Layers::NameToLayer(layerName); layer >= 0) object.layer = layer;
}

GameObject* Child(Transform& parent, const std::string& name, const glm::vec3& position) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetLocalPosition(position);
    return object;
}

// A template because the same steps fill either kind of mark; a Mark needs `top`, `middle`,
// `bottom` and `collider`.
template <class Mark>
void CreateMarkPieces(GameObject& bay, const CityLines::Stop& s, Mark& mark) {
    mark.top = Child(bay.transform(), "Top", {kTopX, 0.0f, 0.0f});
    // Halfway between the ends: 0.5 * (1.923695 - 12.77873) is about -5.43.
    mark.middle = Child(bay.transform(), "Middle", {0.5f * (kTopX + kBottomX), 0.0f, 0.0f});
    mark.bottom = Child(bay.transform(), "Bottom", {kBottomX, 0.0f, 0.0f});
    GameObject* trigger = Child(bay.transform(), "Trigger", s.triggerPosition);
    trigger->tag = TruckCheckpoint::kBayTag;
    SetLayer(*trigger, "Trigger");
    auto* box = trigger->AddComponent<BoxCollider>();
    box->SetSize(kTriggerSize);
    box->SetTrigger(true);
    mark.collider = box;
}

GameObject* CreateBay(Transform& stop, const CityLines::Stop& s) {
    GameObject* bay = Child(stop, "Bay", s.bayPosition);
    bay->transform().SetLocalRotation(Rotations::Euler(0.0f, kBayYawDegrees, 0.0f));
    if (s.terminal) {
        CreateMarkPieces(*bay, s, *bay->AddComponent<TerminalStopMark>());
    } else {
        CreateMarkPieces(*bay, s, *bay->AddComponent<BusStopMark>());
    }
    // Switched off last, once the mark and its pieces are in place.
    bay->SetActive(false);
    return bay;
}

void CreateWaitingPoints(BusStop& stop, const CityLines::Stop& s) {
    Transform& folder = GameObject::Create("SpawnPoints", stop.transform())->transform();
    for (std::size_t i = 0; i < s.spawnPoints.size(); ++i)
        stop.spawnPoints.emplace_back(Child(folder, "Spawn" + std::to_string(i), s.spawnPoints[i]));
    for (const glm::vec3& point : s.leavePoints)
        stop.leavePoints.push_back(stop.transform().TransformPoint(point));
}

BusStop* CreateStop(Transform& parent, const CityLines::Stop& s) {
    GameObject* object = GameObject::Create(s.name, parent);
    object->transform().SetPosition(s.position);
    object->transform().SetRotation(Rotations::Euler(0.0f, s.yaw, 0.0f));
    BusStop* stop = object->AddComponent<BusStop>();
    stop->busStopName = s.name;
    stop->isTerminal = s.terminal;
    stop->isBusStop = !s.terminal;
    // Despite the field's name this is the whole bay object; the box collider itself is kept by
    // the mark.
    stop->collider = CreateBay(object->transform(), s);
    // A terminal gets neither waiting points nor a map icon, so its `mapMark` is not set here.
    if (s.terminal) return stop;
    CreateWaitingPoints(*stop, s);
    GameObject* mark = Child(object->transform(), "MapMark", s.mapMarkPosition);
    mark->transform().SetLocalScale(s.mapMarkScale);
    SetLayer(*mark, "Map");
    mark->SetActive(false);
    stop->mapMark = mark;
    return stop;
}

/// The baked leg as the stops and lines keep it: positions and curves.
void FillLeg(const BakedBusStops::Leg& leg, const OrvRoadManager& roads, float& distance,
             std::vector<glm::vec3>& points, std::vector<OrvBezier>& beziers) {
    // Points and curves are appended, not replaced, so pass a route that is still empty.
    distance = leg.distance;
    for (int point : leg.points)
        points.push_back(roads.Point(point).position);
    for (int route : leg.routes)
        beziers.push_back(roads.MakeBezier(roads.Route(route)));
}

void AddStopLegs(const std::vector<BusStop*>& stops, const BakedBusStops& legs,
                 const OrvRoadManager& roads) {
    // Entry `from` of the baked data belongs to stop `from`, and `leg.to` indexes the same list.
    // This holds only for legs baked from the same stops in the same order, which ReadBakedLegs
    // checks.
    for (std::size_t from = 0; from < legs.stops.size() && from < stops.size(); ++from) {
        for (const BakedBusStops::Leg& leg : legs.stops[from].legs) {
            BusStop::BusRoute route;
            route.busStop = stops[static_cast<std::size_t>(leg.to)];
            FillLeg(leg, roads, route.distance, route.points, route.beziers);
            stops[from]->_busStops.push_back(std::move(route));
        }
    }
}

void SetLineFields(BusLine& line, const CityLines::Line& l) {
    line.busName = l.name;
    line.ticketPrice = l.ticketPrice;
    line.metersPerMinute = l.metersPerMinute;
    line.levelReq = l.levelReq;
    line.passengersReq = l.passengersReq;
    line.dayCycle = l.dayCycle;
    line.elderlyPassengers = l.elderlyPassengers;
    line.disabledPassengers = l.disabledPassengers;
}

BusLine* CreateLine(Transform& parent, const CityLines::Line& l, const std::vector<BusStop*>& stops,
                    const BakedBusStops& legs, const OrvRoadManager& roads) {
    BusLine* line = GameObject::Create(l.name, parent)->AddComponent<BusLine>();
    SetLineFields(*line, l);
    // Each leg starts where the last one ended. With terminal 0 and stops 3, 5, 0 the legs are 0
    // to 3, 3 to 5 and 5 to 0.
    int from = l.terminal;
    for (int to : l.BusStops()) {
        BusLine::BusLineRoute route;
        route.fromBusStop = stops[static_cast<std::size_t>(from)];
        route.toBusStop = stops[static_cast<std::size_t>(to)];
        if (const BakedBusStops::Leg* leg = legs.Find(from, to)) {
            FillLeg(*leg, roads, route.distance, route.points, route.beziers);
        } else {
            // The route is still added, without points or curves, so `busStops` and
            // `busLineRoutes` keep equal lengths and matching indices.
            Debug::LogWarning("Line " + l.name + ": no baked leg to " + stops[to]->busStopName);
        }
        line->busStops.emplace_back(stops[static_cast<std::size_t>(to)]);
        line->busLineRoutes.push_back(std::move(route));
        from = to;
    }
    return line;
}

/// Whether every leg follows the network: each route leaves its point and
/// reaches the next one.
bool LegsFollowTheRoads(const BakedBusStops& legs, const OrvRoadManager& roads) {
    for (const BakedBusStops::Stop& stop : legs.stops) {
        for (const BakedBusStops::Leg& leg : stop.legs) {
            for (std::size_t i = 0; i < leg.routes.size(); ++i) {
                // A leg has one more point than it has routes. For points 4, 9, 7 and routes 12,
                // 20, route 12 must be among those of point 4 and end at 9, and route 20 must lead
                // from 9 to 7. A leg without routes passes.
                const OrvRoadManager::NavigationPoint& point = roads.Point(leg.points[i]);
                const int route = leg.routes[i];
                if (route < point.firstRoute || route >= point.firstRoute + point.routeCount ||
                    roads.Route(route).toPoint != leg.points[i + 1])
                    return false;
            }
        }
    }
    return true;
}

}  // namespace

LinesManager& LineSceneBuilder::CreateLines(Scene& scene, const CityLines& lines,
                                            const BakedBusStops& legs,
                                            const OrvRoadManager& roads) {
    AwakeDeferral deferral;
    GameObject* root = scene.CreateGameObject("Lines");
    LinesManager* manager = root->AddComponent<LinesManager>();
    Transform& stopFolder = GameObject::Create("Stops", root->transform())->transform();
    std::vector<BusStop*> stops;
    for (const CityLines::Stop& s : lines.stops)
        stops.push_back(CreateStop(stopFolder, s));
    // Needs every stop to exist, since a leg may point to a stop later in the list.
    AddStopLegs(stops, legs, roads);
    Transform& lineFolder = GameObject::Create("BusLines", root->transform())->transform();
    for (const CityLines::Line& l : lines.lines)
        manager->lines.emplace_back(CreateLine(lineFolder, l, stops, legs, roads));
    return *manager;
}

bool LineSceneBuilder::ReadBakedLegs(const std::string& bakedPath, const CityLines& lines,
                                     const OrvRoadManager& roads, BakedBusStops& out,
                                     std::string& error) {
    BakedCityFile file;
    if (!file.Load(bakedPath, error)) return false;
    const BakedJson* section = file.Section(BusManager::kSection);
    if (!section) {
        error = bakedPath + ": has no \"" + BusManager::kSection + "\" section; run citybus bake";
        return false;
    }
    // Filled and checked apart from `out`, which is assigned only after the last check.
    BakedBusStops read;
    std::string problem;
    if (!BakedBusStops::Read(*section, BusManager::kSection, roads.PointCount(), roads.RouteCount(),
                             read, problem)) {
        error = bakedPath + ": " + problem;
        return false;
    }
    // The sizes are compared first; a mismatch clears `matches` and keeps the loop below from
    // indexing past the shorter list.
    bool matches = read.stops.size() == lines.stops.size() && LegsFollowTheRoads(read, roads);
    for (std::size_t i = 0; matches && i < read.stops.size(); ++i)
        matches = read.stops[i].name == lines.stops[i].name;
    if (!matches) {
        error = bakedPath +
                ": its bus stops were baked from another version of the city; run "
                "citybus bake on the city file";
        return false;
    }
    out = std::move(read);
    return true;
}

LinesManager* LineSceneBuilder::CreateLinesForPlay(Scene& scene, const CityFile::City& city,
                                                   const std::string& bakedPath,
                                                   const OrvRoadManager& roads,
                                                   std::string& error) {
    CityLines lines;
    if (!CityLines::Read(city, city.name, lines, error)) return nullptr;
    BakedBusStops legs;
    if (!ReadBakedLegs(bakedPath, lines, roads, legs, error)) return nullptr;
    // Reached only when both reads have succeeded, so a failure adds nothing to the scene.
    return &CreateLines(scene, lines, legs, roads);
}
