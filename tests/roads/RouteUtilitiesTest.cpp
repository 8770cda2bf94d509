/*
 * Tests two route finders: a graph of cities joined by weighted one-way links, and a process that
 * runs as a routine on the road manager, collects the possible ways and keeps the shortest. Both
 * give their result from the finish back. The process leaves done flags and results in its fields,
 * to be read once the flag is set.
 */
#include "persistence/GameCity.h"
#include "platform/runtime/GameObject.h"
#include "roads/Graph.h"
#include "roads/RoadTestSupport.h"
#include "roads/RouteProcess.h"

namespace {

TEST(GraphTest, ShortestWayBetweenCitiesFromTheFinishBack) {
    GameCity a, b, c, d, lonely;
    Graph graph;
    graph.add_vertex(&a, {{&b, 7}, {&c, 2}});
    graph.add_vertex(&b, {{&a, 7}, {&d, 1}});
    graph.add_vertex(&c, {{&a, 2}, {&b, 3}});
    graph.add_vertex(&d, {{&b, 1}});
    graph.add_vertex(&lonely, {});
    // a-c-b-d costs 2 + 3 + 1 = 6 against 7 + 1 = 8 through b alone. The start is left out of the
    // result, so a to a gives an empty list, not nullopt.
    EXPECT_EQ(graph.shortest_path(&a, &d), (std::vector<GameCity*>{&d, &b, &c}));
    EXPECT_EQ(graph.shortest_path(&a, &a), std::vector<GameCity*>{});
    EXPECT_EQ(graph.shortest_path(&a, &lonely), std::nullopt);
    graph.add_vertex(&c, {{&a, 2}});
    EXPECT_EQ(graph.shortest_path(&a, &d), (std::vector<GameCity*>{&d, &b})) << "links replaced";
}

class RouteProcessTest : public RoadTest {};

TEST_F(RouteProcessTest, SearchesEveryWayAndKeepsTheShortest) {
    // 0 → 1 → 3 is shorter than 0 → 2 → 3; 3 → 0 closes a loop the search must not follow.
    NetworkBuilder b;
    b.Point({0, 0, 0});
    b.Point({0, 0, 10});
    b.Point({30, 0, 10});
    b.Point({0, 0, 20});
    // The longer way, about 63.2 against 20, is added first, so keeping the first one found would
    // fail.
    b.Route(0, 2);
    b.Route(0, 1);
    b.Route(2, 3);
    b.Route(1, 3);
    b.Route(3, 0);
    OrvRoadManager& roads = ManagerWith(b.Build());
    RouteProcess process(roads, &roads);
    roads.StartRoutine(process.getShortestPath({0}, 3, 1000, 1000));
    ASSERT_TRUE(process.getAllPathsIsDone);
    EXPECT_EQ(process.getAllPathsCount, 2);
    EXPECT_EQ(process.getShortestPathResult, (std::vector<int>{3, 1, 0}));

    // With no start the process ends as done, and the earlier result is replaced by nullopt.
    roads.StartRoutine(process.getShortestPath({}, 3, 10, 10));
    EXPECT_TRUE(process.getAllPathsIsDone);
    EXPECT_EQ(process.getShortestPathResult, std::nullopt);

    roads.StartRoutine(process.getShortestWay({{0, 2, 3}, {0, 1, 3}}, true));
    EXPECT_TRUE(process.getShortestWayIsDone);
    EXPECT_EQ(process.getShortestWayResult, (std::vector<int>{3, 1, 0}));
}

TEST_F(RouteProcessTest, LongSearchesWaitForFrames) {
    NetworkBuilder b;
    for (int i = 0; i < 30; ++i)
        b.Point(glm::vec3(0, 0, static_cast<float>(i)));
    for (int i = 0; i + 1 < 30; ++i)
        b.Route(i, i + 1);
    OrvRoadManager& roads = ManagerWith(b.Build());
    RouteProcess process(roads, &roads);
    // With 10 here in place of 1000, a chain of 30 points doesn't finish inside StartRoutine.
    roads.StartRoutine(process.getShortestPath({0}, 29, 10, 1000));
    EXPECT_FALSE(process.getAllPathsIsDone);
    for (int i = 0; i < 10 && !process.getAllPathsIsDone; ++i)
        engine.Frame(0.02f);
    EXPECT_TRUE(process.getAllPathsIsDone);
    ASSERT_TRUE(process.getShortestPathResult);
    EXPECT_EQ(process.getShortestPathResult->size(), 30u);
}

}  // namespace
