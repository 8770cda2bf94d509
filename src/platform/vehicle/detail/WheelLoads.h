#pragma once
#include <vector>

#include <glm/glm.hpp>

/// How a vehicle's weight shares out over its wheels at rest.
class WheelLoads {
public:
    /// Loads (N) on wheels mounted at `points` (body frame) that carry
    /// `weight` (N) with the centre of mass at `centre`: the smallest set of
    /// loads that balances the weight and its moments about the x and z
    /// axes (the lever rule for two axles). Every wheel carries at least a
    /// tenth of an even share.
    static std::vector<float> Share(const std::vector<glm::vec3>& points, const glm::vec3& centre,
                                    float weight);
};
