/*
 * Checks the route search over road points, run at once by Calculate or spread over frames by
 * GetRoute, and the open list behind it. Networks are built by hand from points and routes, so
 * each expected path can be read off the test. Calculate returns point indices from target to
 * start, or nothing on failure. GetRoute reports through the static OnNavigationUpdate event,
 * which Listen records in the fixture. The open list is compared with a simple vector version
 * under random use.
 */
#include <algorithm>
#include <random>

#include "platform/runtime/GameObject.h"
#include "roads/RoadTestSupport.h"
#include "roads/detail/OpenList.h"

namespace {

class PathSearchTest : public RoadTest {
protected:
    /// Points 0..n-1 along +z, 10 m apart, each routed to the next.
    OrvRoadManager& Chain(int n, bool closeTheLoop = false) {
        NetworkBuilder b;
        for (int i = 0; i < n; ++i)
            b.Point(glm::vec3(0, 0, 10.0f * static_cast<float>(i)));
        // Stops one short of the end, since the last point has no successor.
        for (int i = 0; i + 1 < n; ++i)
            b.Route(i, i + 1);
        if (closeTheLoop) b.Route(n - 1, 0);
        return ManagerWith(b.Build());
    }
    void Listen() {
        token = OrvRoadManager::OnNavigationUpdate.AddListener(
            [this](OrvRoadManager::NavigationUpdate path) {
                // Updates with a null path are counted too. For those received turns false and
                // line keeps its former content.
                ++updates;
                received = path != nullptr;
                if (path) line = *path;
            });
    }
    void TearDown() override {
        // The event is static and outlives the fixture, while the listener holds this. Left
        // registered, it would write into a destroyed object. A token of 0 means Listen was never
        // called.
        if (token) OrvRoadManager::OnNavigationUpdate.RemoveListener(token);
    }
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

TEST_F(PathSearchTest, HeadsForTheGoalAndTakesTheFirstOfEqualPriorities) {
    // A diamond 0 → {1, 2} → 3 with 1 and 2 equally far from 3: 1 was added first.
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
    // Points 1 and 2 are both about 11.2 m from the goal.
    EXPECT_EQ(roads.Calculate(0, 3), (std::vector<int>{3, 1, 0}));
    // Moving 2 nearer the goal makes the search go through it.
    NetworkBuilder c = b;
    // Point 2 is now about 7.2 m from the goal against 11.2 m for point 1, so it is taken first
    // although it was added second. The copy leaves the first network as it was.
    c.At(2).position = glm::vec3(4, 0, 14);
    OrvRoadManager& nearer = ManagerWith(c.Build());
    EXPECT_EQ(nearer.Calculate(0, 3), (std::vector<int>{3, 2, 0}));
}

TEST_F(PathSearchTest, FailuresSayWhy) {
    NetworkBuilder b;
    b.Point({1, 2, 3});
    b.Point({0, 0, 10});
    b.Point({50, 0, 50});  // unreachable
    b.Route(0, 1);
    OrvRoadManager& roads = ManagerWith(b.Build());
    EXPECT_EQ(roads.Calculate(0, 2), std::nullopt);
    // Only points 0 and 1 can be reached, so the list is empty by iteration 2. The position in the
    // message is that of the start.
    EXPECT_TRUE(log.Has("No nodes. Iteration: 2 (1.0, 2.0, 3.0)"));

    // Two points routed to each other keep coming back: the search runs out.
    NetworkBuilder loop;
    loop.Point({0, 0, 0});
    loop.Point({0, 0, 10});
    loop.Point({50, 0, 50});
    loop.Route(0, 1);
    loop.Route(1, 0);
    OrvRoadManager& circling = ManagerWith(loop.Build());
    EXPECT_EQ(circling.Calculate(0, 2), std::nullopt);
    EXPECT_TRUE(log.Has("Exceeded."));
    // A negative index yields no path and is not used to look up a point.
    EXPECT_EQ(circling.Calculate(-1, 2), std::nullopt);
}

TEST_F(PathSearchTest, TheTimedSearchSpreadsOverFramesAndDrawsHigh) {
    OrvRoadManager& roads = Chain(350);
    Listen();
    roads.GetRoute(0, 349);
    EXPECT_TRUE(roads.isCalculating());
    int frames = 0;
    // The cap on frames keeps a search that never ends from hanging the test.
    while (roads.isCalculating() && frames < 100) {
        engine.Frame(0.02f);
        ++frames;
    }
    // Three frames alone allow 303 iterations, too few for 350 points. The first batch of 101
    // already runs inside GetRoute, which makes 404.
    EXPECT_EQ(frames, 3) << "101 iterations a frame";
    ASSERT_EQ(updates, 1);
    ASSERT_TRUE(received);
    ASSERT_EQ(line.size(), 350u);
    // The line starts at the goal, 349 * 10 = 3490 m along z, and its height is 220 in place of
    // the road's 0.
    EXPECT_EQ(line.front(), glm::vec3(0, 220, 3490));
    EXPECT_EQ(line.back(), glm::vec3(0, 220, 0));
    for (const glm::vec3& p : line)
        EXPECT_EQ(p.y, 220.0f);
}

TEST_F(PathSearchTest, TheTimedSearchRaisesNothingOnFailureAndNoneWithoutAStart) {
    OrvRoadManager& roads = Chain(5, true);
    Listen();
    // From 3 the way leads over 4 back to 0. That is short enough to finish within the call,
    // without a frame.
    roads.GetRoute(3, 0);
    EXPECT_FALSE(roads.isCalculating());
    EXPECT_EQ(updates, 1) << "the loop leads back round";
    updates = 0;
    // Point 4 is four routes away from point 0, so a limit of 2 ends the search before it arrives.
    roads.StartRoutine(roads.getShortestPath(0, 4, 100, 2));
    engine.Frame(0.02f);
    EXPECT_FALSE(roads.isCalculating());
    EXPECT_EQ(updates, 0) << "iteration limit";
    roads.GetRoute(-1, 4);
    // Without a start the listener is told at once, with a null path; a search that fails on the
    // way stays silent.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(received);
    EXPECT_FALSE(roads.isCalculating());
}

TEST_F(PathSearchTest, AStoppedSearchIsNoLongerCalculating) {
    // At 101 iterations a frame this needs about 20 frames, so the search is still under way when
    // it is stopped.
    OrvRoadManager& roads = Chain(2000);
    roads.GetRoute(0, 1999);
    ASSERT_TRUE(roads.isCalculating());
    roads.StopRoutine("getShortestPath");
    EXPECT_FALSE(roads.isCalculating());
}

/// The open list as a plain list, as the game's rules describe it.
struct PlainOpenList {
    struct Entry {
        int id, point;
        float priority;
    };
    std::vector<Entry> list;
    // Returns the id of the entry and not its index, or -1 for an empty list. The strict
    // comparison keeps the earliest of equal priorities, which is the tie rule the real list has
    // to match.
    int Min() const {
        int best = -1;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (best < 0 || list[i].priority < list[static_cast<std::size_t>(best)].priority)
                best = static_cast<int>(i);
        }
        return best < 0 ? -1 : list[static_cast<std::size_t>(best)].id;
    }
    bool Contains(int point) const {
        return std::any_of(list.begin(), list.end(),
                           [point](const Entry& e) { return e.point == point; });
    }
};

TEST(OpenListTest, BehavesLikeAPlainListUnderRandomUse) {
    // A fixed seed gives the same sequence on each run, so a failing step can be reproduced.
    std::mt19937 random(11);
    RoadDetail::OpenList open;
    PlainOpenList plain;
    // Has to cover the range of points drawn below, 0 to 59.
    open.Clear(60);
    for (int step = 0; step < 20000; ++step) {
        const int action = static_cast<int>(random() % 10);
        // Six in ten actions add, three take the minimum and one trims the list.
        if (action < 6) {
            const int point = static_cast<int>(random() % 60);
            ASSERT_EQ(open.Contains(point), plain.Contains(point));
            // A point may be in the list only once, so a second add is skipped on both sides.
            if (open.Contains(point)) continue;
            const float priority = static_cast<float>(random() % 8);  // many ties
            const int id = open.Add({point, -1, priority});
            // Stores the id given out by the real list, so that both sides can be compared by id.
            plain.list.push_back({id, point, priority});
        } else if (action < 9) {
            const int id = open.Min();
            ASSERT_EQ(id, plain.Min()) << "step " << step;
            if (id < 0) continue;
            open.Remove(id);
            plain.list.erase(std::find_if(plain.list.begin(), plain.list.end(),
                                          [id](const auto& e) { return e.id == id; }));
        } else {
            const int cap = static_cast<int>(random() % 30);
            open.RemoveOldestWhileAbove(cap);
            // Entries are appended and erased in place, so the front is the oldest. With 7 entries
            // and a cap of 4 the first three go, whatever their priority.
            while (static_cast<int>(plain.list.size()) > cap)
                plain.list.erase(plain.list.begin());
        }
        ASSERT_EQ(open.Count(), static_cast<int>(plain.list.size()));
    }
}

}  // namespace
