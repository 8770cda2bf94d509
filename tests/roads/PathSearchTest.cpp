/*
 * Checks the road manager's route search, both the immediate call that returns point indices and
 * the timed one that runs over engine frames and reports through a static event. Small hand-built
 * networks pin down exact paths, tie breaking, log texts and failures, while larger ones are
 * compared with a separate Dijkstra search written here. Expected lists read from the goal back to
 * the start. Tests of the timed search call Listen before starting it, because a short search can
 * report within the starting call.
 */
#include <algorithm>
#include <functional>
#include <random>

#include "platform/runtime/GameObject.h"
#include "roads/RoadTestSupport.h"

namespace {

class PathSearchTest : public RoadTest {
protected:
    /// Points 0..n-1 along +z, 10 m apart, each routed to the next.
    OrvRoadManager& Chain(int n, bool closeTheLoop = false) {
        NetworkBuilder b;
        for (int i = 0; i < n; ++i)
            b.Point(glm::vec3(0, 0, 10.0f * static_cast<float>(i)));
        for (int i = 0; i + 1 < n; ++i)
            b.Route(i, i + 1);
        if (closeTheLoop) b.Route(n - 1, 0);
        return ManagerWith(b.Build());
    }
    void Listen() {
        // The event is static and outlives the fixture, while the callback holds this; the token
        // is kept so TearDown can remove it.
        token = OrvRoadManager::OnNavigationUpdate.AddListener(
            [this](OrvRoadManager::NavigationUpdate path) {
                ++updates;
                received = path != nullptr;
                if (path) line = *path;
            });
    }
    void TearDown() override {
        if (token) OrvRoadManager::OnNavigationUpdate.RemoveListener(token);
    }
    // Built after the base's engine and destroyed before it, so its log listener is removed while
    // the engine still exists.
    LogCapture log;
    int updates = 0;
    bool received = false;
    std::vector<glm::vec3> line;
    Event<OrvRoadManager::NavigationUpdate>::ListenerToken token = 0;
};

TEST_F(PathSearchTest, FindsTheWayFromTargetBackToStart) {
    OrvRoadManager& roads = Chain(4);
    EXPECT_EQ(roads.Calculate(0, 3), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_TRUE(log.Has("Path found."));
    EXPECT_EQ(roads.Calculate(2, 2), (std::vector<int>{2})) << "a one-point path";
}

TEST_F(PathSearchTest, TakesTheShortestWayAndTheFirstOfEquallyShortOnes) {
    // A diamond 0 → {1, 2} → 3 with both ways equally long: 1's route comes first.
    NetworkBuilder b;
    b.Point({0, 0, 0});
    b.Point({-5, 0, 10});
    b.Point({5, 0, 10});
    b.Point({0, 0, 20});
    b.Route(0, 1);
    b.Route(0, 2);
    b.Route(1, 3);
    b.Route(2, 3);
    OrvRoadManager& roads = ManagerWith(b.Build());
    // Both ways measure 2 × sqrt(125), about 22.36, so the order in which the routes were added
    // decides.
    EXPECT_EQ(roads.Calculate(0, 3), (std::vector<int>{3, 1, 0}));
    // Moving 2 so that its way is shorter makes the search go through it.
    NetworkBuilder c = b;
    // The way through 2 is now about 14.56 + 7.21 = 21.77, below the 22.36 through 1.
    c.At(2).position = glm::vec3(4, 0, 14);
    OrvRoadManager& nearer = ManagerWith(c.Build());
    EXPECT_EQ(nearer.Calculate(0, 3), (std::vector<int>{3, 2, 0}));

    // The way that first heads towards the goal ends in a long loop round;
    // the one that starts off sideways is shorter.
    NetworkBuilder detour;
    detour.Point({0, 0, 0});     // 0 start
    detour.Point({0, 0, 90});    // 1 near the goal, but no route to it
    detour.Point({60, 0, 200});  // 2 far round
    detour.Point({0, 0, 100});   // 3 goal
    detour.Point({-40, 0, 30});  // 4 sideways
    detour.Point({-40, 0, 80});  // 5
    // Through 1 and 2 the way is about 90 + 125.3 + 116.6 = 331.9; through 4 and 5 it is 50 + 50 +
    // 44.7 = 144.7.
    detour.Route(0, 1);
    detour.Route(0, 4);
    detour.Route(1, 2);
    detour.Route(2, 3);
    detour.Route(4, 5);
    detour.Route(5, 3);
    OrvRoadManager& round = ManagerWith(detour.Build());
    EXPECT_EQ(round.Calculate(0, 3), (std::vector<int>{3, 5, 4, 0}));
}

/// The length of the shortest way by Dijkstra's search, or -1.
double ShortestLength(const OrvRoadManager& roads, int from, int to) {
    // -1 marks a point not reached yet; done marks one whose distance is final.
    std::vector<double> best(static_cast<std::size_t>(roads.PointCount()), -1.0);
    std::vector<char> done(best.size(), 0);
    best[static_cast<std::size_t>(from)] = 0.0;
    while (true) {
        int next = -1;
        for (int p = 0; p < roads.PointCount(); ++p) {
            const std::size_t i = static_cast<std::size_t>(p);
            if (!done[i] && best[i] >= 0.0 &&
                (next < 0 || best[i] < best[static_cast<std::size_t>(next)]))
                next = p;
        }
        if (next < 0) return -1.0;
        // Checked when the target is picked, not when it is first reached, since a shorter way may
        // turn up until then. With from equal to to, this returns 0 in the first round.
        if (next == to) return best[static_cast<std::size_t>(to)];
        done[static_cast<std::size_t>(next)] = 1;
        const OrvRoadManager::NavigationPoint& point = roads.Point(next);
        for (int r = point.firstRoute; r < point.firstRoute + point.routeCount; ++r) {
            const std::size_t target = static_cast<std::size_t>(roads.Route(r).toPoint);
            const double way = best[static_cast<std::size_t>(next)] + roads.RouteLength(r);
            if (best[target] < 0.0 || way < best[target]) best[target] = way;
        }
    }
}

/// The length of a path as Calculate returns it (target first).
double PathLength(const OrvRoadManager& roads, const std::vector<int>& path) {
    double length = 0.0;
    // Walks from the last entry, the start, towards the target at index 0. The path must not be
    // empty, as size() - 1 would wrap round; a one-point path gives 0.
    for (std::size_t i = path.size() - 1; i > 0; --i) {
        const OrvRoadManager::NavigationPoint& point = roads.Point(path[i]);
        int route = -1;
        for (int r = point.firstRoute; r < point.firstRoute + point.routeCount; ++r) {
            if (roads.Route(r).toPoint == path[i - 1]) route = r;
        }
        EXPECT_GE(route, 0) << "no route from " << path[i] << " to " << path[i - 1];
        // EXPECT_GE records the failure but doesn't leave the function, so this keeps -1 from
        // being used as a route index.
        if (route < 0) return -1.0;
        length += roads.RouteLength(route);
    }
    return length;
}

TEST_F(PathSearchTest, FindsTheShortestWayWheneverThereIsOne) {
    struct Network {
        const char* what;
        std::function<OrvRoadManager&()> build;
    };
    const Network networks[] = {
        // Hundreds of points open at once: an open list that dropped the
        // oldest lost ways here.
        {"a random tangle of one-way roads",
         [&]() -> OrvRoadManager& {
             // The fixed seed repeats the same links on every run; a point may link to itself or
             // twice to the same target.
             std::mt19937 random(5);
             std::uniform_real_distribution<float> place(0.0f, 1000.0f);
             NetworkBuilder b;
             for (int i = 0; i < 600; ++i)
                 b.Point({place(random), 0.0f, place(random)});
             for (int i = 0; i < 600; ++i) {
                 for (int k = 0; k < 3; ++k)
                     b.Route(i, static_cast<int>(random() % 600));
             }
             return ManagerWith(b.Build());
         }},
        {"a baked grid city of two-lane streets",
         [&]() -> OrvRoadManager& {
             GridCityGenerator::Options options;
             options.size = 9;
             options.lanes = 2;
             options.oneWayEvery = 3;
             return Bake(GridCityGenerator::Generate(options));
         }},
    };
    for (const Network& network : networks) {
        OrvRoadManager& roads = network.build();
        std::mt19937 random(8);
        int found = 0;
        for (int pair = 0; pair < 60; ++pair) {
            const int from = static_cast<int>(random() % static_cast<unsigned>(roads.PointCount()));
            const int to = static_cast<int>(random() % static_cast<unsigned>(roads.PointCount()));
            const double shortest = ShortestLength(roads, from, to);
            const auto path = roads.Calculate(from, to);
            ASSERT_EQ(path.has_value(), shortest >= 0.0)
                << network.what << ": " << from << " to " << to;
            if (!path) continue;
            ++found;
            EXPECT_EQ(path->back(), from);
            EXPECT_EQ(path->front(), to);
            // Lengths are compared instead of indices, since equally short ways may differ. The
            // fixed 1e-6 leaves room when from equals to and the shortest length is 0.
            EXPECT_NEAR(PathLength(roads, *path), shortest, 1e-6 * shortest + 1e-6)
                << network.what << ": " << from << " to " << to;
        }
        // Guards against a pass in which most pairs were unreachable: at least 31 of the 60 must
        // have a way.
        EXPECT_GT(found, 30) << network.what;
    }
}

TEST_F(PathSearchTest, FailuresSayWhy) {
    NetworkBuilder b;
    b.Point({1, 2, 3});
    b.Point({0, 0, 10});
    b.Point({50, 0, 50});  // unreachable
    b.Route(0, 1);
    OrvRoadManager& roads = ManagerWith(b.Build());
    EXPECT_EQ(roads.Calculate(0, 2), std::nullopt);
    // The message gives the number of points searched, here 0 and 1, and the position of the
    // start, not of the last point reached.
    EXPECT_TRUE(log.Has("No nodes. Iteration: 2 (1.0, 2.0, 3.0)"));

    // Two points routed to each other are searched once each.
    NetworkBuilder loop;
    loop.Point({0, 0, 0});
    loop.Point({0, 0, 10});
    loop.Point({50, 0, 50});
    loop.Route(0, 1);
    loop.Route(1, 0);
    OrvRoadManager& circling = ManagerWith(loop.Build());
    log.lines.clear();
    EXPECT_EQ(circling.Calculate(0, 2), std::nullopt);
    EXPECT_TRUE(log.Has("No nodes. Iteration: 2 (0.0, 0.0, 0.0)"));
    EXPECT_EQ(circling.Calculate(-1, 2), std::nullopt);
}

TEST_F(PathSearchTest, TheTimedSearchSpreadsOverFramesAndDrawsHigh) {
    OrvRoadManager& roads = Chain(350);
    Listen();
    roads.GetRoute(0, 349);
    EXPECT_TRUE(roads.isCalculating());
    int frames = 0;
    while (roads.isCalculating() && frames < 100) {
        engine.Frame(0.02f);
        ++frames;
    }
    // The first 101 iterations run inside GetRoute, so three frames bring the total to as many as
    // 404, enough for 350 points; two frames reach just 303.
    EXPECT_EQ(frames, 3) << "101 iterations a frame";
    ASSERT_EQ(updates, 1);
    ASSERT_TRUE(received);
    ASSERT_EQ(line.size(), 350u);
    // Point 349 lies at z = 3490 and comes first; the drawn line is lifted from y = 0 to 220.
    EXPECT_EQ(line.front(), glm::vec3(0, 220, 3490));
    EXPECT_EQ(line.back(), glm::vec3(0, 220, 0));
    for (const glm::vec3& p : line)
        EXPECT_EQ(p.y, 220.0f);
}

TEST_F(PathSearchTest, TheTimedSearchRaisesNothingOnFailureAndNoneWithoutAStart) {
    OrvRoadManager& roads = Chain(5, true);
    Listen();
    roads.GetRoute(3, 0);
    EXPECT_FALSE(roads.isCalculating());
    EXPECT_EQ(updates, 1) << "the loop leads back round";
    updates = 0;
    // Point 4 is four routes away, so a limit of 2 iterations ends the search first. This raises
    // no update, while the missing start below raises one with a null path.
    roads.StartRoutine(roads.getShortestPath(0, 4, 100, 2));
    engine.Frame(0.02f);
    EXPECT_FALSE(roads.isCalculating());
    EXPECT_EQ(updates, 0) << "iteration limit";
    roads.GetRoute(-1, 4);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(received);
    EXPECT_FALSE(roads.isCalculating());
}

TEST_F(PathSearchTest, AStoppedSearchIsNoLongerCalculating) {
    // 2000 points need far more than the first slice of 101 iterations, so the search is still
    // running when it is stopped.
    OrvRoadManager& roads = Chain(2000);
    roads.GetRoute(0, 1999);
    ASSERT_TRUE(roads.isCalculating());
    roads.StopRoutine("getShortestPath");
    EXPECT_FALSE(roads.isCalculating());
}

}  // namespace
