/*
 * Keeps one list of cars per route, indexed by route number, and rebuilds lists and geometry
 * together when the road network changes. Prepare must run before Enter, as routes outside the
 * lists are silently ignored.
 */
#include "roads/detail/TrafficLanes.h"

#include <algorithm>

#include "roads/OrvRoadManager.h"
#include "roads/VehicleAIControl.h"
#include "roads/VehicleAIControlHigh.h"

namespace TrafficDetail {

template <class Car>
void TrafficLanesOf<Car>::Prepare(const OrvRoadManager& roads) {
    // A changed route count on the same manager also forces a rebuild; otherwise this returns at
    // once.
    if (roads_ == &roads && static_cast<int>(cars_.size()) == roads.RouteCount() &&
        !geometry_.Empty())
        return;
    roads_ = &roads;
    geometry_.Build(roads);
    cars_.assign(static_cast<std::size_t>(roads.RouteCount()), {});
    ++generation_;
}

template <class Car>
void TrafficLanesOf<Car>::Enter(int route, Car& car) {
    if (route < 0 || route >= static_cast<int>(cars_.size())) return;
    std::vector<ObjectPtr<Car>>& list = cars_[static_cast<std::size_t>(route)];
    // Entries of cars that are gone go first.
    std::erase_if(list, [](const ObjectPtr<Car>& entry) { return !entry; });
    // Entering twice keeps the car's first place in the list.
    if (std::find(list.begin(), list.end(), &car) == list.end()) list.emplace_back(&car);
}

template <class Car>
void TrafficLanesOf<Car>::Leave(int route, Car& car) {
    if (route < 0 || route >= static_cast<int>(cars_.size())) return;
    std::vector<ObjectPtr<Car>>& list = cars_[static_cast<std::size_t>(route)];
    const auto found = std::find(list.begin(), list.end(), &car);
    if (found != list.end()) list.erase(found);
}

template <class Car>
std::span<const ObjectPtr<Car>> TrafficLanesOf<Car>::CarsOn(int route) const {
    if (route < 0 || route >= static_cast<int>(cars_.size())) return {};
    // The span may hold null entries of cars gone since the last Enter, and Enter or Leave can
    // invalidate it.
    return cars_[static_cast<std::size_t>(route)];
}

// The member bodies are visible only here, so each kind of car needs its instantiation.
template class TrafficLanesOf<VehicleAIControlHigh>;
template class TrafficLanesOf<VehicleAIControl>;

}  // namespace TrafficDetail
