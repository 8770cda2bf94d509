#pragma once
#include <vector>

#include "platform/runtime/Component.h"

/// An authoring marker for traffic placement. Its visuals are wire spheres
/// of `spawnRange` and of `kOuterRange` around it and, with a road manager,
/// solid spheres of `kPointMarkerRadius` on the AI-enabled navigation
/// points nearest to the place `spawnRange` ahead of it. It does nothing
/// in play.
class AISpawn : public Component {
public:
    /// Radius of the inner sphere and distance of the look-ahead place, metres.
    float spawnRange = 10.0f;

    static constexpr float kOuterRange = 90.0f;
    static constexpr float kPointMarkerRadius = 2.0f;
    static constexpr int kMarkedPoints = 4;

    /// The navigation points the visuals mark: up to 4 AI-enabled points
    /// nearest to the place `spawnRange` ahead (empty without a road manager).
    std::vector<int> MarkedPoints() const;
};
