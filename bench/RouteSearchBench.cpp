// The road network's path search side by side with Boost.Graph's A* on the
// same graph: the navigation points of a baked grid city as vertices, its
// routes as edges weighted by the length of their curves, the straight
// distance to the target as both searches' estimate. 1,000 random pairs of
// points, on grid cities of about 20,000 and 200,000 points (36 and 113
// junctions a side, two lanes each way). Dijkstra's search (untimed) gives
// the shortest length of each pair; each side prints its time per query,
// the share of the reachable pairs it found and its paths' length against
// the shortest. Beside them, the memory a city's road network takes at play,
// per navigation point.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>

#include <benchmark/benchmark.h>
#include <boost/graph/astar_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneManager.h"
#include "roads/OrvRoadManager.h"
#include "roads/RoadSceneBuilder.h"
#include "support/BenchCities.h"
#include "support/BenchMain.h"

namespace {

constexpr int kPairs = 1000;
constexpr unsigned kPairSeed = 9;

struct EdgeLength {
    double metres = 0.0;
};
using Graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, EdgeLength>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

/// Stops a Boost search at its target.
struct Arrived {};
struct StopAt : boost::default_astar_visitor {
    Vertex target;
    template <class G>
    void examine_vertex(Vertex v, const G&) const {
        if (v == target) throw Arrived{};
    }
};
struct StopDijkstraAt : boost::default_dijkstra_visitor {
    Vertex target;
    template <class G>
    void examine_vertex(Vertex v, const G&) const {
        if (v == target) throw Arrived{};
    }
};

/// The straight distance to the target, metres.
class StraightDistance : public boost::astar_heuristic<Graph, double> {
public:
    StraightDistance(const std::vector<glm::dvec3>& positions, Vertex target)
        : positions_(&positions), target_((*positions_)[target]) {}
    double operator()(Vertex v) const { return glm::distance((*positions_)[v], target_); }

private:
    const std::vector<glm::dvec3>* positions_;
    glm::dvec3 target_;
};

/// What one side's searches came to.
struct Tally {
    int found = 0;
    double worstRatio = 0.0;
    double ratioSum = 0.0;
    void Add(double length, double shortest) {
        ++found;
        const double ratio = shortest > 0.0 ? length / shortest : 1.0;
        worstRatio = std::max(worstRatio, ratio);
        ratioSum += ratio;
    }
};

/// One grid city, its graph for Boost and the pairs with their shortest lengths.
class City {
public:
    explicit City(int size) {
        GridCityGenerator::Options options;
        options.size = size;
        options.lanes = 2;
        roads_ = &BakedGridCity(SceneManager::CreateScene("Bench"), options);
        MeasurePlayNetwork(GridCityGenerator::Generate(options));
        BuildGraph();
        std::mt19937 random(kPairSeed);
        std::uniform_int_distribution<int> point(0, roads_->PointCount() - 1);
        for (int i = 0; i < kPairs; ++i) {
            Pair pair{point(random), point(random), -1.0};
            pair.shortest = Dijkstra(pair.from, pair.to);
            reachable_ += pair.shortest >= 0.0;
            pairs_.push_back(pair);
        }
    }

    int Points() const { return roads_->PointCount(); }
    /// Bytes the road network of the city takes at play, per point.
    double PlayBytesPerPoint() const { return playBytesPerPoint_; }
    int Reachable() const { return reachable_; }

    /// Every pair once with the game's search.
    Tally RunCitybus() {
        Tally tally;
        for (const Pair& pair : pairs_) {
            const std::optional<std::vector<int>> path = roads_->Calculate(pair.from, pair.to);
            if (path && pair.shortest >= 0.0) tally.Add(PathLength(*path), pair.shortest);
        }
        return tally;
    }

    /// Every pair once with Boost's A*.
    Tally RunBoost() {
        Tally tally;
        for (const Pair& pair : pairs_) {
            const double length = BoostAStar(pair.from, pair.to);
            if (length >= 0.0 && pair.shortest >= 0.0) tally.Add(length, pair.shortest);
        }
        return tally;
    }

private:
    struct Pair {
        int from;
        int to;
        /// Metres; negative when no way leads there.
        double shortest;
    };

    /// The resident memory a second road manager holding the baked network
    /// takes, as a city scene at play builds it (nodes, streets, points,
    /// routes, curves, the search's tables), per point.
    void MeasurePlayNetwork(const CityFile::City& city) {
        const long before = ResidentKilobytes();
        OrvRoadManager::BakedNetwork network = roads_->CaptureNetwork();
        OrvRoadManager& play =
            RoadSceneBuilder::CreateRoadManager(SceneManager::CreateScene("Play"), city, &network);
        play.Calculate(0, 0);
        network = {};
        const long after = ResidentKilobytes();
        playBytesPerPoint_ = 1024.0 * static_cast<double>(after - before) / play.PointCount();
    }

    /// The process's resident memory, after handing freed memory back.
    static long ResidentKilobytes() {
        malloc_trim(0);
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
        }
        return 0;
    }

    void BuildGraph() {
        std::vector<std::pair<Vertex, Vertex>> edges;
        std::vector<EdgeLength> lengths;
        for (int p = 0; p < roads_->PointCount(); ++p) {
            const OrvRoadManager::NavigationPoint& point = roads_->Point(p);
            positions_.emplace_back(point.position);
            for (int r = point.firstRoute; r < point.firstRoute + point.routeCount; ++r) {
                const int to = roads_->Route(r).toPoint;
                if (to < 0 || to == p) continue;
                edges.emplace_back(static_cast<Vertex>(p), static_cast<Vertex>(to));
                lengths.push_back({roads_->RouteLength(r)});
            }
        }
        graph_ = std::make_unique<Graph>(boost::edges_are_unsorted_multi_pass, edges.begin(),
                                         edges.end(), lengths.begin(),
                                         static_cast<std::size_t>(roads_->PointCount()));
        distances_.resize(positions_.size());
        costs_.resize(positions_.size());
        previous_.resize(positions_.size());
        colours_.resize(positions_.size());
    }

    /// A vertex property map over `values`.
    template <class T>
    auto Map(std::vector<T>& values) const {
        return boost::make_iterator_property_map(values.begin(),
                                                 boost::get(boost::vertex_index, *graph_));
    }

    /// The shortest length by Dijkstra's search, -1 when unreachable.
    double Dijkstra(int from, int to) {
        StopDijkstraAt visitor;
        visitor.target = static_cast<Vertex>(to);
        std::fill(distances_.begin(), distances_.end(), std::numeric_limits<double>::max());
        try {
            boost::dijkstra_shortest_paths(
                *graph_, static_cast<Vertex>(from),
                boost::weight_map(boost::get(&EdgeLength::metres, *graph_))
                    .distance_map(Map(distances_))
                    .predecessor_map(Map(previous_))
                    .visitor(visitor));
        } catch (const Arrived&) {
            return distances_[static_cast<std::size_t>(to)];
        }
        return -1.0;
    }

    /// The length of Boost's A* path, -1 when it found none.
    double BoostAStar(int from, int to) {
        StopAt visitor;
        visitor.target = static_cast<Vertex>(to);
        try {
            boost::astar_search(*graph_, static_cast<Vertex>(from),
                                StraightDistance(positions_, static_cast<Vertex>(to)),
                                boost::weight_map(boost::get(&EdgeLength::metres, *graph_))
                                    .distance_map(Map(distances_))
                                    .rank_map(Map(costs_))
                                    .predecessor_map(Map(previous_))
                                    .color_map(Map(colours_))
                                    .visitor(visitor));
        } catch (const Arrived&) {
            return distances_[static_cast<std::size_t>(to)];
        }
        return -1.0;
    }

    /// The length of a path as Calculate returns it (target first), metres.
    double PathLength(const std::vector<int>& path) const {
        double length = 0.0;
        for (std::size_t i = path.size() - 1; i > 0; --i) {
            double shortestRoute = -1.0;
            const OrvRoadManager::NavigationPoint& point = roads_->Point(path[i]);
            for (int r = point.firstRoute; r < point.firstRoute + point.routeCount; ++r) {
                if (roads_->Route(r).toPoint != path[i - 1]) continue;
                const double route = roads_->RouteLength(r);
                if (shortestRoute < 0.0 || route < shortestRoute) shortestRoute = route;
            }
            length += shortestRoute;
        }
        return length;
    }

    OrvRoadManager* roads_ = nullptr;
    std::vector<glm::dvec3> positions_;
    std::unique_ptr<Graph> graph_;
    std::vector<double> distances_;
    std::vector<double> costs_;
    std::vector<Vertex> previous_;
    std::vector<boost::default_color_type> colours_;
    std::vector<Pair> pairs_;
    int reachable_ = 0;
    double playBytesPerPoint_ = 0.0;
};

/// The cities, built on first use (the larger takes a while to bake).
City& CityOf(int size) {
    static Engine engine;
    static std::map<int, std::unique_ptr<City>> cities;
    std::unique_ptr<City>& city = cities[size];
    if (!city) city = std::make_unique<City>(size);
    return *city;
}

void Search(benchmark::State& state, bool boost) {
    City& city = CityOf(static_cast<int>(state.range(0)));
    Tally tally;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tally = boost ? city.RunBoost() : city.RunCitybus();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["points"] = city.Points();
    state.counters["us_per_query"] =
        1e6 * seconds / static_cast<double>(state.iterations() * kPairs);
    state.counters["found_pct"] = 100.0 * tally.found / std::max(1, city.Reachable());
    state.counters["reachable_pct"] = 100.0 * city.Reachable() / kPairs;
    state.counters["length_mean"] = tally.found ? tally.ratioSum / tally.found : 0.0;
    state.counters["length_worst"] = tally.worstRatio;
    if (!boost) state.counters["play_bytes_per_point"] = city.PlayBytesPerPoint();
}

}  // namespace

BENCHMARK_CAPTURE(Search, citybus, false)
    ->Name("RouteSearch1000Pairs/citybus")
    ->Arg(36)
    ->Arg(113)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(Search, boost, true)
    ->Name("RouteSearch1000Pairs/boost")
    ->Arg(36)
    ->Arg(113)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char** argv) {
    return BenchMain(argc, argv, {{"boost", "citybus"}});
}
