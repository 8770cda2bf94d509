#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "roads/BakeLookups.h"

namespace RoadDetail {

/// The game's bake lookups: streets by their node pair, points in a hashed
/// one-metre grid. Same answers as scanning the lists in order.
class IndexedBakeLookups : public BakeLookups {
public:
    void ResetStreets(const std::vector<OrvStreet*>& streets) override;
    OrvStreet* FindStreet(const OrvNode& a, const OrvNode& b) const override;
    void AddStreet(OrvStreet& street) override;

    void ResetPoints() override;
    int FindPoint(const glm::vec3& position) const override;
    void AddPoint(int index, const glm::vec3& position) override;

private:
    struct PairHash {
        std::size_t operator()(const std::pair<std::uint64_t, std::uint64_t>& key) const {
            return std::hash<std::uint64_t>()(key.first * 0x9E3779B97F4A7C15ULL ^ key.second);
        }
    };
    using NodePair = std::pair<std::uint64_t, std::uint64_t>;
    static std::uint64_t CellKey(std::int64_t x, std::int64_t y, std::int64_t z);

    std::unordered_set<const OrvStreet*> listed_;
    std::unordered_map<NodePair, OrvStreet*, PairHash> byPair_;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
    std::vector<glm::vec3> positions_;
};

}  // namespace RoadDetail
