/*
 * Runs a stop's time on show: marker and map mark on, passengers borrowed from the pool, revealed
 * one by one, then given back. The list npcs links these steps: PlacePassengers fills it,
 * RandomAnim walks it across several frames, and Hide empties it. The marker's components are
 * pointed at this stop so that whatever enters the bay can find it. Route lookups and the map
 * mark's scaling stand apart from that cycle.
 */
#include "busline/BusStop.h"

#include "busline/BusNPC.h"
#include "busline/BusNPCManager.h"
#include "busline/BusStopMark.h"
#include "busline/TerminalStopMark.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Waits.h"

void BusStop::Awake() {
    if (isTerminal) SetMarkerStop(this);
}

void BusStop::OnEnable() {
    // A terminal subscribes to neither event, so its map mark is never rescaled from here.
    if (!isBusStop) return;
    connections_.Connect(GameEvents::OnBusLineSelected, this, &BusStop::HandleOnBusLineSelected);
    connections_.Connect(GameEvents::OnVehicleSelected, this, &BusStop::HandleOnVehicleSelected);
}

void BusStop::OnDisable() {
    connections_.DisconnectAll();
}

void BusStop::SetMarkerStop(BusStop* stop) const {
    GameObject* marker = collider.Get();
    if (!marker) return;
    if (auto* mark = marker->GetComponent<BusStopMark>()) mark->busStop = stop;
    if (auto* mark = marker->GetComponent<TerminalStopMark>()) mark->busStop = stop;
}

void BusStop::Show() {
    if (!isBusStop) {
        SetMarkerStop(this);
        ShowTerminal();
        return;
    }
    if (GameObject* marker = collider.Get()) marker->SetActive(true);
    if (GameObject* mark = mapMark.Get()) mark->SetActive(true);
    SetMarkerStop(this);
    // The last stop has its bay and map mark but takes nobody from the pool, so lineMaxPassangers
    // does not grow here either.
    if (isLast) return;
    PlacePassengers();
    StartRoutine("RandomAnim", RandomAnim());
}

namespace {

/// Active, in use, not in the bus, not entering: waiting at the stop.
void SetWaiting(BusNPC& passenger) {
    passenger._isActive = true;
    passenger.IsInUse = true;
    passenger.isInBus = false;
    passenger.IsEntering = false;
}

void Release(BusNPC& passenger) {
    passenger._isActive = false;
    passenger.IsInUse = false;
}

}  // namespace

void BusStop::PlacePassengers() {
    npcs.clear();
    BusNPCManager* pool = BusNPCManager::getInstance();
    if (!pool) return;
    const glm::quat rotation = transform().Rotation();
    for (BusNPC* passenger : pool->GetNPCs()) {
        // Read before the passenger is added, so the first one gets index 0 and spawnPoints[0].
        // With three spawn points and five passengers, the last two stand at the stop's own
        // position.
        const std::size_t i = npcs.size();
        npcs.emplace_back(passenger);
        if (GameController* game = GameController::GetInstance()) ++game->lineMaxPassangers;
        // The passenger counts as waiting from here on, although its object is switched on only
        // later, by RandomAnim.
        SetWaiting(*passenger);
        const GameObject* spot = i < spawnPoints.size() ? spawnPoints[i].Get() : nullptr;
        const glm::vec3 position = spot ? spot->transform().Position() : transform().Position();
        passenger->transform().SetPositionAndRotation(position, rotation);
    }
}

Routine BusStop::RandomAnim() {
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        // The wait comes before each passenger, the first included: five passengers appear 0.2,
        // 0.4, 0.6, 0.8 and 1.0 s after the start.
        co_await WaitForSeconds(kAppearSeconds);
        // The list can shrink during the wait, so the index is tested again before it is used.
        if (i >= npcs.size()) break;
        if (BusNPC* passenger = npcs[i].Get()) passenger->gameObject()->SetActive(true);
    }
}

void BusStop::Hide() {
    if (!isBusStop) {
        if (GameObject* marker = collider.Get()) marker->SetActive(false);
        return;
    }
    // Stopped before the list is emptied, so that no passenger is switched on after the stop is
    // hidden.
    StopRoutine("RandomAnim");
    SetMarkerStop(nullptr);
    if (GameObject* marker = collider.Get()) marker->SetActive(false);
    if (GameObject* mark = mapMark.Get()) mark->SetActive(false);
    // A released passenger belongs to the pool again and may wait at the next
    // stop, so the stop forgets it: a later Hide must not send it away.
    std::vector<ObjectPtr<BusNPC>> assigned;
    assigned.swap(npcs);
    for (const ObjectPtr<BusNPC>& handle : assigned) {
        BusNPC* passenger = handle.Get();
        // A passenger in the bus keeps its in-use flag, so the pool cannot hand it to another stop
        // while it rides.
        if (!passenger || passenger->isInBus) continue;
        passenger->transform().SetPosition(glm::vec3(0.0f));
        Release(*passenger);
    }
}

void BusStop::ShowTerminal() {
    if (GameObject* marker = collider.Get()) marker->SetActive(true);
}

void BusStop::Spawn() {
    for (const ObjectPtr<BusNPC>& handle : npcs) {
        if (BusNPC* passenger = handle.Get()) SetWaiting(*passenger);
    }
}

// Unlike Hide, this keeps the list and the positions, so a later Spawn makes the same passengers
// wait again.
void BusStop::StopSpawn() {
    for (const ObjectPtr<BusNPC>& handle : npcs) {
        if (BusNPC* passenger = handle.Get()) Release(*passenger);
    }
}

const BusStop::BusRoute* BusStop::RouteTo(const BusStop* busStop) const {
    for (const BusRoute& route : _busStops) {
        // Without the null test, a null argument could match a route whose own destination handle
        // is empty.
        if (busStop && route.busStop == busStop) return &route;
    }
    return nullptr;
}

std::vector<glm::vec3> BusStop::GetPoints(const BusStop* busStop) const {
    const BusRoute* route = RouteTo(busStop);
    return route ? route->points : std::vector<glm::vec3>{};
}

float BusStop::GetDistance(const BusStop* busStop) const {
    const BusRoute* route = RouteTo(busStop);
    return route ? route->distance : 0.0f;
}

void BusStop::HandleOnBusLineSelected(BusLine*) {
    // Divides the remembered scale, not the current one, so selecting a line twice does not shrink
    // the mark twice: 3.0 gives 1.0 both times.
    if (GameObject* mark = mapMark.Get())
        mark->transform().SetLocalScale(initScale / kDrivingMarkShrink);
}

void BusStop::HandleOnVehicleSelected(Vehicle*) {
    GameObject* mark = mapMark.Get();
    if (!mark) return;
    // Zero means not taken yet. Taking the scale only once keeps the shrunken size from being
    // mistaken for the authored one when a vehicle is selected again.
    if (initScale == glm::vec3(0.0f)) initScale = mark->transform().LocalScale();
    mark->transform().SetLocalScale(initScale);
}
