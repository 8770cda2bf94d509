#pragma once
#include <vector>

#include "roads/OrvRoadManager.h"

namespace ContentDetail {

/// Which lanes of a baked network can be left and which reached. The main
/// network is the largest set of points that all reach each other; a dead
/// end (a junction with one neighbour) is a legal end of a road, where AI
/// cars leave the city, and a legal start.
class NetworkReach {
public:
    explicit NetworkReach(const OrvRoadManager::BakedNetwork& network);

    /// Points from which neither the main network nor a dead end can be
    /// reached: a car there drives round for ever or is stuck.
    const std::vector<int>& Traps() const { return traps_; }
    /// Points that neither the main network nor a dead end leads to.
    const std::vector<int>& Unreachable() const { return unreachable_; }
    /// Points of the main network.
    const std::vector<bool>& InMain() const { return inMain_; }
    /// The point at `position`, or -1.
    int PointAt(const glm::vec3& position) const;
    /// Whether a car at point `from` can drive to point `to`.
    bool Reaches(int from, int to) const;

private:
    std::vector<std::vector<int>> Successors(const OrvRoadManager::BakedNetwork& network) const;
    std::vector<bool> MainComponent(const std::vector<std::vector<int>>& next) const;

    std::vector<std::vector<int>> next_;
    std::vector<glm::vec3> positions_;
    std::vector<bool> inMain_;
    std::vector<int> traps_;
    std::vector<int> unreachable_;
};

}  // namespace ContentDetail
