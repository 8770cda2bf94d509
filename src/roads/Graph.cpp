/*
 * Finds shortest ways over a plain list of cities, re-sorting the unvisited ones at each step
 * instead of keeping a heap. Links run one way: a road usable in both directions needs an entry at
 * both cities. Cities are compared by pointer and never dereferenced or owned here.
 */
#include "roads/Graph.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

// Keeps one entry per city, which shortest_path relies on when it stops at the first match.
void Graph::add_vertex(GameCity* name, Edges edges) {
    for (auto& vertex : vertices) {
        if (vertex.first == name) {
            vertex.second = std::move(edges);
            return;
        }
    }
    vertices.emplace_back(name, std::move(edges));
}

std::optional<std::vector<GameCity*>> Graph::shortest_path(GameCity* start,
                                                           GameCity* finish) const {
    constexpr int kUnreached = std::numeric_limits<int>::max();
    std::map<GameCity*, int> distances;
    std::map<GameCity*, GameCity*> previous;
    std::vector<GameCity*> unvisited;
    for (const auto& vertex : vertices) {
        distances[vertex.first] = vertex.first == start ? 0 : kUnreached;
        unvisited.push_back(vertex.first);
    }
    while (!unvisited.empty()) {
        // A stable sort keeps the order of equally distant cities fixed.
        std::stable_sort(unvisited.begin(), unvisited.end(),
                         [&](GameCity* a, GameCity* b) { return distances[a] < distances[b]; });
        GameCity* smallest = unvisited.front();
        unvisited.erase(unvisited.begin());
        // An unreachable finish is no way at all, not an empty one.
        if (distances[smallest] == kUnreached) return std::nullopt;
        // With no negative weights, the nearest unvisited city has its final distance. A start
        // equal to finish gives an empty path.
        if (smallest == finish) {
            std::vector<GameCity*> path;
            // The start has no predecessor, which ends the walk: A to C through B gives {C, B}.
            for (auto at = previous.find(smallest); at != previous.end();
                 at = previous.find(smallest)) {
                path.push_back(smallest);
                smallest = at->second;
            }
            return path;
        }
        for (const auto& vertex : vertices) {
            if (vertex.first != smallest) continue;
            for (const auto& [neighbour, weight] : vertex.second) {
                auto known = distances.find(neighbour);
                if (known == distances.end()) continue;
                // Summed in 64 bits, as 2,000,000,000 twice overflows an int.
                const std::int64_t through =
                    static_cast<std::int64_t>(distances[smallest]) + weight;
                // Strict, so among equally long ways the first one found stays.
                if (through < known->second) {
                    known->second =
                        static_cast<int>(std::min<std::int64_t>(through, kUnreached - 1));
                    previous[neighbour] = smallest;
                }
            }
            break;
        }
    }
    return std::nullopt;
}
