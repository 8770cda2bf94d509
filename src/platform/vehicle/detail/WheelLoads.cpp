/*
 * Splits a vehicle's weight over its wheels by fitting a load that varies linearly with wheel
 * position, then applying a floor.
 */
#include "platform/vehicle/detail/WheelLoads.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMinimumShare = 0.1f;
}

std::vector<float> WheelLoads::Share(const std::vector<glm::vec3>& points, const glm::vec3& centre,
                                     float weight) {
    const std::size_t n = points.size();
    std::vector<float> loads(n, 0.0f);
    if (n == 0) return loads;
    const float even = weight / static_cast<float>(n);
    // Loads L_i = a + b z_i + c x_i (Lagrange multipliers of the three
    // balance conditions); solve the 3 × 3 system by Cramer's rule.
    double s1 = 0, sz = 0, sx = 0, szz = 0, sxx = 0, sxz = 0;
    for (const glm::vec3& p : points) {
        s1 += 1;
        sz += p.z;
        sx += p.x;
        szz += double(p.z) * p.z;
        sxx += double(p.x) * p.x;
        sxz += double(p.x) * p.z;
    }
    const glm::dmat3 m(s1, sz, sx, sz, szz, sxz, sx, sxz, sxx);
    const double det = glm::determinant(m);
    // Fewer than three wheels, or all on one line, leave the system without a unique solution.
    if (std::abs(det) < 1e-9) {
        std::fill(loads.begin(), loads.end(), even);
        return loads;
    }
    const glm::dvec3 rhs(weight, double(weight) * centre.z, double(weight) * centre.x);
    const glm::dvec3 abc = glm::inverse(m) * rhs;
    for (std::size_t i = 0; i < n; ++i) {
        const double load = abc.x + abc.y * points[i].z + abc.z * points[i].x;
        // With wheels at x ±1, z ±3, weight 40000 and centre z 1, front wheels get 13333 and rear
        // 6667. Centre z 4 gives the rear −3333, raised to 1000; the sum then exceeds the weight.
        loads[i] = std::max(static_cast<float>(load), even * kMinimumShare);
    }
    return loads;
}
