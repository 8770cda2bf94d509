/*
 * Turns a previewed or driven line into marker objects over the city. Event handlers and the
 * per-frame check go through Show, which tears down the old icons before it builds new ones, so
 * the icons, their kinds, the line and the driving flag change together. LateUpdate compares the
 * stop last shown with the line's current one to know when to rebuild.
 */
#include "busline/MapStopIcons.h"

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "hubs/GameEvents.h"
#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "roads/MapIcon.h"
#include "roads/view/MapIconGeometry.h"

namespace {

using Kind = MapIconGeometry::Kind;

/// Where a stop shows: its bay when it has one, else the stop.
glm::vec3 PlaceOf(const BusStop& stop) {
    const GameObject* bay = stop.collider.Get();
    const Transform* trigger = bay ? bay->transform().Find("Trigger") : nullptr;
    return trigger ? trigger->Position() : stop.transform().Position();
}

// The last stop is tested first, so it is the terminal in preview and drive alike. Driving 5 stops
// with current 2: 0 and 1 are served, 2 is next, 3 is later, 4 is the terminal.
Kind KindFor(int index, int current, int count, bool driving) {
    if (index == count - 1) return Kind::Terminal;
    if (!driving) return Kind::LaterStop;
    if (index < current) return Kind::ServedStop;
    return index == current ? Kind::NextStop : Kind::LaterStop;
}

}  // namespace

void MapStopIcons::OnEnable() {
    auto& c = connections_;
    c.Connect(GameEvents::OnBusLineFocus, this, &MapStopIcons::HandleOnBusLineFocus);
    c.Connect(GameEvents::OnBusLineSelected, this, &MapStopIcons::HandleOnBusLineSelected);
    c.Connect(GameEvents::OnBusLineFinish, this, &MapStopIcons::HandleOnBusLineFinish);
    c.Connect(GameEvents::OnVehicleSelected, this, &MapStopIcons::HandleOnVehicleSelected);
}

void MapStopIcons::OnDisable() {
    connections_.DisconnectAll();
}

void MapStopIcons::HandleOnBusLineFocus(BusLine* line) {
    Show(line, false);
}

void MapStopIcons::HandleOnBusLineSelected(BusLine* line) {
    Show(line, true);
}

void MapStopIcons::HandleOnBusLineFinish(BusLine* line) {
    if (driving_ && line == line_.Get()) Show(line, true);
}

// A preview stays up; only a driven line's icons go.
void MapStopIcons::HandleOnVehicleSelected(Vehicle*) {
    if (driving_) Hide();
}

int MapStopIcons::KindOf(int index) const {
    return index >= 0 && index < static_cast<int>(kinds_.size())
               ? kinds_[static_cast<std::size_t>(index)]
               : -1;
}

void MapStopIcons::Hide() {
    for (const ObjectPtr<GameObject>& icon : icons_) {
        if (GameObject* o = icon.Get()) GameObject::Destroy(o);
    }
    icons_.clear();
    kinds_.clear();
    line_ = nullptr;
    driving_ = false;
}

void MapStopIcons::Show(BusLine* line, bool driving) {
    // Hide clears `line_`, but `line` is a separate pointer, so a rebuild from LateUpdate keeps
    // its line.
    Hide();
    if (!line) return;
    line_ = line;
    driving_ = driving;
    const int count = static_cast<int>(line->busStops.size());
    // At the end of the line only the terminal is left to drive to.
    const int current = line->currentBusStop;
    shownStop_ = current;
    for (int i = 0; i < count; ++i) {
        const BusStop* stop = line->busStops[static_cast<std::size_t>(i)].Get();
        if (!stop) continue;
        Kind kind = KindFor(i, current, count, driving);
        if (driving && i == count - 1 && current >= count - 1) kind = Kind::NextStop;
        GameObject* icon = GameObject::Create("StopIcon", transform());
        glm::vec3 at = PlaceOf(*stop);
        // The next stop stands at 482 m against 480 m for the others, above any icon it overlaps.
        at.y = kHeightMetres + static_cast<float>(kind == Kind::NextStop ? 2 : 0);
        // Detached, so the icon keeps its place over the city while the map camera's object moves.
        icon->transform().SetParent(nullptr);
        icon->transform().SetPosition(at);
        icon->AddComponent<MapIcon>();
        MapIconGeometry::Add(icon->transform(), kind, 1.0f);
        icons_.emplace_back(icon);
        kinds_.push_back(static_cast<int>(kind));
    }
}

void MapStopIcons::LateUpdate() {
    if (driving_ && line_ && line_->currentBusStop != shownStop_) Show(line_.Get(), true);
    const Camera* camera = GetComponent<Camera>();
    if (!camera || icons_.empty()) return;
    // The scale serves as the radius because icons are built with size 1: a view size of 200 gives
    // 9.
    const float radius = camera->orthographicSize * kRadiusShare;
    for (const ObjectPtr<GameObject>& icon : icons_) {
        if (GameObject* o = icon.Get()) o->transform().SetLocalScale(glm::vec3(radius));
    }
}
