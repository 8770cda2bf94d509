#include "roads/detail/TrafficLanes.h"

#include <algorithm>

#include "roads/OrvRoadManager.h"
#include "roads/VehicleAIControlHigh.h"

namespace TrafficDetail {

void TrafficLanes::Prepare(const OrvRoadManager& roads) {
    if (roads_ == &roads && static_cast<int>(cars_.size()) == roads.RouteCount() &&
        !geometry_.Empty())
        return;
    roads_ = &roads;
    geometry_.Build(roads);
    cars_.assign(static_cast<std::size_t>(roads.RouteCount()), {});
    ++generation_;
}

void TrafficLanes::Enter(int route, VehicleAIControlHigh& car) {
    if (route < 0 || route >= static_cast<int>(cars_.size())) return;
    std::vector<ObjectPtr<VehicleAIControlHigh>>& list = cars_[static_cast<std::size_t>(route)];
    // Entries of cars that are gone go first.
    std::erase_if(list, [](const ObjectPtr<VehicleAIControlHigh>& entry) { return !entry; });
    if (std::find(list.begin(), list.end(), &car) == list.end()) list.emplace_back(&car);
}

void TrafficLanes::Leave(int route, VehicleAIControlHigh& car) {
    if (route < 0 || route >= static_cast<int>(cars_.size())) return;
    std::vector<ObjectPtr<VehicleAIControlHigh>>& list = cars_[static_cast<std::size_t>(route)];
    const auto found = std::find(list.begin(), list.end(), &car);
    if (found != list.end()) list.erase(found);
}

std::span<const ObjectPtr<VehicleAIControlHigh>> TrafficLanes::CarsOn(int route) const {
    if (route < 0 || route >= static_cast<int>(cars_.size())) return {};
    return cars_[static_cast<std::size_t>(route)];
}

}  // namespace TrafficDetail
