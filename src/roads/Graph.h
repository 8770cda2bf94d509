#pragma once
#include <optional>
#include <utility>
#include <vector>

class GameCity;

/// Shortest way between cities over weighted links (Dijkstra). Kept for the
/// city tools; nothing in the game calls it.
class Graph {
public:
    /// A city and its links: neighbour → weight, in the order added.
    using Edges = std::vector<std::pair<GameCity*, int>>;

    /// Plain records of the data model; nothing uses them.
    struct Vertex {
        GameCity* p = nullptr;
        int ident = 0;
        int dist = 0;
    };
    struct Edge {
        int from = 0;
        int to = 0;
        double weight = 0.0;
    };

    /// The cities in the order added, each with its links.
    std::vector<std::pair<GameCity*, Edges>> vertices;

    /// Adds `name` with `edges`, or replaces the links of a city already there.
    void add_vertex(GameCity* name, Edges edges);
    /// The cities from `finish` back along the way to `start` (`start`
    /// itself left out); nothing when `finish` cannot be reached. Links to
    /// cities that are not vertices are ignored.
    std::optional<std::vector<GameCity*>> shortest_path(GameCity* start, GameCity* finish) const;
};
