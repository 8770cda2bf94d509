/*
 * Treats the road network as a directed graph of navigation points and finds where cars get stuck
 * or never come. The constructor first builds the arcs, then their reverse, then the largest
 * strongly connected set. Two floods follow: one runs backwards from the places where a trip may
 * end, the other forwards from those where it may begin. What the first misses is a trap, what the
 * second misses is unreachable. The arcs and positions are kept for later `Reaches` and `PointAt`
 * calls.
 */
#include "scenes/detail/NetworkReach.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace ContentDetail {

namespace {

using Key = std::tuple<float, float, float>;

// Points, routes and exits are matched by exactly equal coordinates, with no tolerance, so the
// baked data must repeat a position bit for bit.
Key KeyOf(const glm::vec3& p) {
    return {p.x, p.y, p.z};
}

/// Positions of the points of dead-end nodes, by exit type.
void DeadEnds(const OrvRoadManager::BakedNetwork& network, std::set<Key>& ins,
              std::set<Key>& outs) {
    for (const OrvRoadManager::BakedNode& node : network.nodes) {
        std::set<std::string> neighbours;
        for (const OrvRoadManager::BakedExit& exit : node.exits)
            neighbours.insert(exit.toward);
        // Counts distinct neighbours, not exits: a junction with four lanes all toward one
        // neighbour is a dead end, while a node without exits is not.
        if (neighbours.size() != 1) continue;
        for (const OrvRoadManager::BakedExit& exit : node.exits)
            (exit.nodeType == OrvRoadManager::NodeType::IN ? ins : outs)
                .insert(KeyOf(exit.position));
    }
}

// Marks every point that can be reached from the seeds, the seeds included. `seeds` is a copy that
// doubles as the visited set: a point is marked when pushed, so it is pushed once and cycles come
// to an end.
std::vector<bool> Flood(const std::vector<std::vector<int>>& next, std::vector<bool> seeds) {
    std::vector<int> stack;
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        if (seeds[i]) stack.push_back(static_cast<int>(i));
    }
    while (!stack.empty()) {
        const int point = stack.back();
        stack.pop_back();
        for (int to : next[static_cast<std::size_t>(point)]) {
            if (!seeds[static_cast<std::size_t>(to)]) {
                seeds[static_cast<std::size_t>(to)] = true;
                stack.push_back(to);
            }
        }
    }
    return seeds;
}

}  // namespace

std::vector<std::vector<int>> NetworkReach::Successors(
    const OrvRoadManager::BakedNetwork& network) const {
    std::map<Key, int> byPosition;
    // `emplace` keeps the first point at a position, so arcs to a shared position lead to the
    // lowest index, the same one `PointAt` returns.
    for (std::size_t i = 0; i < network.points.size(); ++i)
        byPosition.emplace(KeyOf(network.points[i].position), static_cast<int>(i));
    std::vector<std::vector<int>> next(network.points.size());
    for (std::size_t i = 0; i < network.points.size(); ++i) {
        const OrvRoadManager::NavigationPoint& point = network.points[i];
        for (int r = point.firstRoute; r < point.firstRoute + point.routeCount; ++r) {
            if (r < 0 || r >= static_cast<int>(network.routes.size())) continue;
            const auto found =
                byPosition.find(KeyOf(network.routes[static_cast<std::size_t>(r)].to));
            // A route that ends where there is no point adds no arc.
            if (found != byPosition.end()) next[i].push_back(found->second);
        }
    }
    return next;
}

std::vector<bool> NetworkReach::MainComponent(const std::vector<std::vector<int>>& next) const {
    // Iterative Tarjan: the largest strongly connected set of points.
    const int count = static_cast<int>(next.size());
    std::vector<int> index(next.size(), -1), low(next.size(), 0), stack;
    std::vector<bool> onStack(next.size(), false);
    std::vector<int> best;
    int counter = 0;
    for (int root = 0; root < count; ++root) {
        if (index[static_cast<std::size_t>(root)] >= 0) continue;
        // Each frame holds a point and the next of its arcs to follow, in place of a recursive
        // call, so a long road cannot exhaust the call stack.
        std::vector<std::pair<int, std::size_t>> frames{{root, 0}};
        while (!frames.empty()) {
            auto& [v, edge] = frames.back();
            const auto sv = static_cast<std::size_t>(v);
            if (edge == 0 && index[sv] < 0) {
                index[sv] = low[sv] = counter++;
                stack.push_back(v);
                onStack[sv] = true;
            }
            if (edge < next[sv].size()) {
                const int w = next[sv][edge++];
                const auto sw = static_cast<std::size_t>(w);
                if (index[sw] < 0)
                    frames.push_back({w, 0});
                else if (onStack[sw])
                    low[sv] = std::min(low[sv], index[sw]);
                continue;
            }
            // `v` is the first visited point of its component, whose members are all above it on
            // the stack. With arcs 0→1, 1→0 and 1→2, point 2 closes alone first; 1 has low 0 and
            // waits, then 0 closes with 1 and {1, 0} becomes the best. On equal sizes the earlier
            // component stays.
            if (low[sv] == index[sv]) {
                std::vector<int> component;
                int w = -1;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[static_cast<std::size_t>(w)] = false;
                    component.push_back(w);
                } while (w != v);
                if (component.size() > best.size()) best = std::move(component);
            }
            // Copied because `v` refers into the frame that `pop_back` removes.
            const int finished = v;
            frames.pop_back();
            if (!frames.empty()) {
                const auto parent = static_cast<std::size_t>(frames.back().first);
                low[parent] = std::min(low[parent], low[static_cast<std::size_t>(finished)]);
            }
        }
    }
    std::vector<bool> inMain(next.size(), false);
    for (int point : best)
        inMain[static_cast<std::size_t>(point)] = true;
    return inMain;
}

int NetworkReach::PointAt(const glm::vec3& position) const {
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        if (positions_[i] == position) return static_cast<int>(i);
    }
    return -1;
}

// A point reaches itself. The -1 that `PointAt` gives for an unknown position is answered with
// false; other indices must be below the number of points. Each call floods the graph anew.
bool NetworkReach::Reaches(int from, int to) const {
    if (from < 0 || to < 0) return false;
    std::vector<bool> seeds(next_.size(), false);
    seeds[static_cast<std::size_t>(from)] = true;
    return Flood(next_, seeds)[static_cast<std::size_t>(to)];
}

NetworkReach::NetworkReach(const OrvRoadManager::BakedNetwork& network) {
    next_ = Successors(network);
    const std::vector<std::vector<int>>& next = next_;
    for (const OrvRoadManager::NavigationPoint& point : network.points)
        positions_.push_back(point.position);
    std::vector<std::vector<int>> previous(next.size());
    for (std::size_t i = 0; i < next.size(); ++i) {
        for (int to : next[i])
            previous[static_cast<std::size_t>(to)].push_back(static_cast<int>(i));
    }
    inMain_ = MainComponent(next);
    std::set<Key> deadEndIns, deadEndOuts;
    DeadEnds(network, deadEndIns, deadEndOuts);
    // A trip may end in the main network or on an IN point of a dead end, and begin in the main
    // network or on a dead end's other points. The two sets differ, so one point can be
    // unreachable without being a trap.
    std::vector<bool> exits = inMain_, entries = inMain_;
    for (std::size_t i = 0; i < network.points.size(); ++i) {
        const Key key = KeyOf(network.points[i].position);
        if (deadEndIns.count(key)) exits[i] = true;
        if (deadEndOuts.count(key)) entries[i] = true;
    }
    // Flooding the reversed arcs from the exits finds, in one pass, all points that can drive to
    // some exit.
    const std::vector<bool> canLeave = Flood(previous, exits);
    const std::vector<bool> reached = Flood(next, entries);
    for (std::size_t i = 0; i < network.points.size(); ++i) {
        if (!canLeave[i]) traps_.push_back(static_cast<int>(i));
        if (!reached[i]) unreachable_.push_back(static_cast<int>(i));
    }
}

}  // namespace ContentDetail
