#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "roads/BakeLookups.h"

class OrvRoadManager;
class OrvStreet;

/// The road network's searches written the plain way: every query scans the
/// whole point list, and the bake scans its lists. The
/// benchmarks time the game's versions against these and check that both
/// give the same answers.
namespace LinearReference {

std::vector<int> GetNearestPoints(const OrvRoadManager& roads, const glm::vec3& point, int limit);

std::vector<int> GetNearestPoint(const OrvRoadManager& roads, const glm::vec3& point, int limit,
                                 bool requireAiEnabled, std::span<const int> notPoints);

int GetNearestPointByWeight(const OrvRoadManager& roads, const glm::vec3& position,
                            const glm::vec3& direction, float acceptedRoadDirectionAngle, int limit,
                            std::span<const int> notPoints, std::span<const int> suggestedRoad,
                            float tolerance);

/// Bake lookups that scan the street and point lists in order.
class LinearBakeLookups : public BakeLookups {
public:
    void ResetStreets(const std::vector<OrvStreet*>& streets) override;
    OrvStreet* FindStreet(const OrvNode& a, const OrvNode& b) const override;
    void AddStreet(OrvStreet& street) override;
    void ResetPoints() override;
    int FindPoint(const glm::vec3& position) const override;
    void AddPoint(int index, const glm::vec3& position) override;

private:
    std::vector<OrvStreet*> streets_;
    std::vector<glm::vec3> points_;
};

}  // namespace LinearReference
