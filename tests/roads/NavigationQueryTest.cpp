/*
 * Tests the manager's searches over navigation points and routes: nearest points, the point a car
 * should join, the next point along a street, and the choice weighted by heading and a suggested
 * road. Each test builds a tiny network by hand, hands it to a manager and asks for point indices,
 * with -1 meaning that nothing fits. A brute-force scan serves as the reference for the indexed
 * search on a large random network. Random choices use fixed seeds, so results repeat from run to
 * run.
 */
#include <algorithm>
#include <random>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "roads/RoadTestSupport.h"
#include "roads/detail/RoadMath.h"

namespace {

using NodeType = OrvNode::NodeType;

class NavigationQueryTest : public RoadTest {};

TEST_F(NavigationQueryTest, NearestPointKeepsOnlyTheFirstOfEqualDistances) {
    NetworkBuilder b;
    b.Point({1, 0, 0}, NodeType::IN, false);  // 0
    b.Point({-1, 0, 0});                      // 1: same distance as 0
    b.Point({0, 0, 2});                       // 2
    b.Point({0, 0, -2});                      // 3: same distance as 2
    OrvRoadManager& roads = ManagerWith(b.Build());
    const glm::vec3 origin(0.0f);
    // The distances are 1, 1, 2 and 2. This query returns ties in index order, while
    // GetNearestPoint below keeps one point per distance.
    EXPECT_EQ(roads.GetNearestPoints(origin, 10), (std::vector<int>{0, 1, 2, 3})) << "stable";
    EXPECT_EQ(roads.GetNearestPoints(origin, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(roads.GetNearestPoint(origin, 10, false), (std::vector<int>{0, 2}));
    // Skipped points leave their distance free for the next one.
    EXPECT_EQ(roads.GetNearestPoint(origin, 10, true), (std::vector<int>{1, 2}));
    const std::vector<int> notPoints{0, 2};
    // Excluded points are treated like those closed to AI: with 0 and 2 gone, their twins 1 and 3
    // take the free distances.
    EXPECT_EQ(roads.GetNearestPoint(origin, 10, false, notPoints), (std::vector<int>{1, 3}));
    EXPECT_EQ(roads.GetNearestPoint(origin, 1, false), (std::vector<int>{0}));
    EXPECT_TRUE(roads.GetNearestPoint(origin, 0, false).empty());
}

/// The queries' rules, over the whole list.
std::vector<int> PlainNearest(const OrvRoadManager& roads, const glm::vec3& q, int limit,
                              bool requireAi, const std::vector<int>& notPoints) {
    // Points are visited by rising index, so the first to claim a distance is the lowest one. A
    // point that is skipped never enters the list and so cannot block a later one.
    std::vector<std::pair<float, int>> kept;
    for (int p = 0; p < roads.PointCount(); ++p) {
        const float d = RoadMath::Distance(roads.Point(p).position, q);
        if (requireAi && !roads.Point(p).isAIEnabled) continue;
        // Exact float equality is intended: a tie means the very same computed distance, not a
        // nearly equal one.
        if (std::any_of(kept.begin(), kept.end(), [d](const auto& k) { return k.first == d; }))
            continue;
        if (std::find(notPoints.begin(), notPoints.end(), p) != notPoints.end()) continue;
        kept.emplace_back(d, p);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> result;
    // Stops at the number of points kept, so a limit above it returns all of them.
    for (int i = 0; i < limit && i < static_cast<int>(kept.size()); ++i)
        result.push_back(kept[static_cast<std::size_t>(i)].second);
    return result;
}

TEST_F(NavigationQueryTest, IndexedQueriesAnswerLikeTheWholeListOnCrowdedTies) {
    // The generator is seeded with a constant, so a failing query number can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-30, 30);
    NetworkBuilder b;
    for (int i = 0; i < 1500; ++i) {
        // Whole-metre positions and duplicates make many equal distances.
        b.Point(glm::vec3(coordinate(random), 0, coordinate(random)), NodeType::IN,
                random() % 3 != 0);
    }
    OrvRoadManager& roads = ManagerWith(b.Build());
    for (int query = 0; query < 300; ++query) {
        // The factor stretches the range to 45 m either way, so some queries fall outside the 30 m
        // square that holds the points.
        const glm::vec3 q(coordinate(random) * 1.5f, 0.0f, coordinate(random) * 1.5f);
        // The limit runs from 1 to 40, well below the 1500 points, which lets the loop further
        // down index the sorted list without a size check.
        const int limit = 1 + static_cast<int>(random() % 40);
        const bool requireAi = random() % 2 == 0;
        std::vector<int> notPoints;
        for (int k = 0; k < 5; ++k)
            notPoints.push_back(static_cast<int>(random() % 1500));
        ASSERT_EQ(roads.GetNearestPoint(q, limit, requireAi, notPoints),
                  PlainNearest(roads, q, limit, requireAi, notPoints))
            << "query " << query;
        std::vector<std::pair<float, int>> all;
        for (int p = 0; p < roads.PointCount(); ++p)
            all.emplace_back(RoadMath::Distance(roads.Point(p).position, q), p);
        // The sort must be stable to keep equal distances in index order, as GetNearestPoints
        // does.
        std::stable_sort(all.begin(), all.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<int> expected;
        for (int i = 0; i < limit; ++i)
            expected.push_back(all[static_cast<std::size_t>(i)].second);
        ASSERT_EQ(roads.GetNearestPoints(q, limit), expected) << "query " << query;
    }
    // Far outside the points, and asking for all of them.
    const glm::vec3 far(500.0f, 3.0f, -800.0f);
    // The limit exceeds the point count and the position is far from all points, so the search has
    // to reach everything and still stop.
    EXPECT_EQ(roads.GetNearestPoint(far, 5000, false), PlainNearest(roads, far, 5000, false, {}));
}

TEST_F(NavigationQueryTest, ACarJoinsOnlyAPointWithinTwentyDegreesOfItsHeading) {
    NetworkBuilder b;
    const int ahead = b.Point({0, 0, 50});
    const int wide = b.Point({5, 0, 5});      // 45 degrees off, nearer
    const int slight = b.Point({2, 0, 5});    // 21.8 degrees off, nearest acceptable
    b.Point({0, 0, 3}, NodeType::OUT);        // OUT points are never joined
    b.Point({0, 0, 4}, NodeType::IN, false);  // nor points closed to AI
    OrvRoadManager& roads = ManagerWith(b.Build());
    GameObject* car = GameObject::Create("Car");
    // Angles are taken from +Z, the car's starting heading. The point at 21.8 degrees is accepted
    // and the nearer candidates are OUT or closed to AI.
    EXPECT_EQ(roads.GetNearestPoint(car->transform()), slight);
    const std::vector<int> notPoints{slight};
    // The point straight ahead wins at 50 m over the one only 7 m away, because 45 degrees is too
    // far off the heading at any distance.
    EXPECT_EQ(roads.GetNearestPoint(car->transform(), notPoints), ahead);
    (void)wide;
    car->transform().SetForward(glm::vec3(-1, 0, 1));  // 45 degrees left: too far from all
    EXPECT_EQ(roads.GetNearestPoint(car->transform()), -1);
    car->transform().SetForward(glm::vec3(0, 0, -1));
    // Facing the other way, every point lies behind the car.
    EXPECT_EQ(roads.GetNearestPoint(car->transform()), -1);
}

TEST_F(NavigationQueryTest, StreetChoiceDriftsToTheOuterLaneAndSingleRoutesAlwaysWin) {
    NetworkBuilder b;
    const int single = b.Point({0, 0, 0}, NodeType::OUT);
    const int target = b.Point({0, 0, 50});
    const int lanes = b.Point({5, 0, 0}, NodeType::OUT);
    const int inner = b.Point({5, 0, 50});
    const int outer = b.Point({6, 0, 50});
    const int closed = b.Point({9, 0, 0}, NodeType::OUT);
    b.Route(single, target);
    b.Route(lanes, inner);
    b.Route(lanes, outer);
    // Only the route is closed here; its target stays usable, so the -1 below comes from the
    // route.
    b.Route(closed, target, false);
    // Marked as having another lane although it has one route, to show that the lane choice never
    // leaves it without a target.
    b.At(single).hasOtherLine = true;
    b.At(lanes).hasOtherLine = true;
    OrvRoadManager& roads = ManagerWith(b.Build());
    Random::InitState(3);
    int toInner = 0;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(roads.GetNextStreetPoint(single), target);
        const int next = roads.GetNextStreetPoint(lanes);
        ASSERT_TRUE(next == inner || next == outer);
        toInner += next == inner;
    }
    // One in ten of 2000 draws is 200. The band of 60 either side is over four standard deviations
    // (about 13), so it allows for chance but not for a different share.
    EXPECT_GT(toInner, 140);
    EXPECT_LT(toInner, 260) << "one in ten takes the inner lane";
    EXPECT_EQ(roads.GetNextStreetPoint(closed), -1);
    EXPECT_EQ(roads.GetNextCrossingPoint(closed), -1);
    EXPECT_EQ(roads.GetNextCrossingPoint(single), target);
}

class WeightedPointTest : public NavigationQueryTest {
protected:
    // Two parallel roads northwards, 3 m apart.
    void SetUp() override {
        NetworkBuilder b;
        p0 = b.Point({0, 0, 0}, NodeType::OUT);
        p1 = b.Point({0, 0, 20});
        p2 = b.Point({3, 0, 0}, NodeType::OUT);
        p3 = b.Point({3, 0, 20});
        b.Route(p0, p1);
        b.Route(p2, p3);
        roads = &ManagerWith(b.Build());
    }
    // Fixes the numeric settings shared by these tests and puts the excluded points last so that
    // they can be left out.
    int Weighted(const glm::vec3& at, const glm::vec3& heading, std::vector<int> suggested,
                 float tolerance, std::vector<int> notPoints = {}) const {
        return roads->GetNearestPointByWeight(at, heading, 60, 60, 20, notPoints, suggested,
                                              tolerance);
    }
    int p0 = 0, p1 = 0, p2 = 0, p3 = 0;
    OrvRoadManager* roads = nullptr;
};

TEST_F(WeightedPointTest, TheSuggestedRoadWinsWhenCloseEnoughOtherwiseCompetes) {
    const glm::vec3 north(0, 0, 1);
    const std::vector<int> road{p1, p0};  // target first, as the path search gives it
    // The position lies on the west road itself, so a distance of 0 is enough even with no
    // tolerance.
    EXPECT_EQ(Weighted({0, 0, 5}, north, road, 0.0f), p1) << "exactly on it";
    // At x 1 the suggested road is 1 m away and the other 2 m, so it wins without help.
    EXPECT_EQ(Weighted({1, 0, 5}, north, road, 0.0f), p1)
        << "still nearest with its plain distance";
    // At x 2.5 the distances are 2.5 m and 0.5 m. With no tolerance the suggestion loses.
    EXPECT_EQ(Weighted({2.5f, 0, 5}, north, road, 0.0f), p3) << "the other road is nearer";
    // The same position, but 2.5 m is now within the tolerance of 3, which puts the suggested road
    // ahead of the nearer one.
    EXPECT_EQ(Weighted({2.5f, 0, 5}, north, road, 3.0f), p1) << "within the tolerance";
    // A one-point suggestion is ignored.
    EXPECT_EQ(Weighted({2.5f, 0, 5}, north, {p1}, 100.0f),
              Weighted({2.5f, 0, 5}, north, {}, 100.0f));
    EXPECT_EQ(Weighted({1, 0, 5}, north, {}, 0.0f), p1);
}

TEST_F(WeightedPointTest, WithoutAFittingRouteTheNearestFreePointIsTaken) {
    // Both roads run north, so no route fits this heading and the search falls back to single
    // points.
    const glm::vec3 south(0, 0, -1);
    // From (1, 5), p0 is about 5.10 m away and p2 about 5.39 m, while the two far ends are over 15
    // m off. Excluding p0 therefore gives p2, and excluding all four gives -1.
    EXPECT_EQ(Weighted({1, 0, 5}, south, {}, 0.0f), p0);
    EXPECT_EQ(Weighted({1, 0, 5}, south, {}, 0.0f, {p0}), p2);
    EXPECT_EQ(Weighted({1, 0, 5}, south, {}, 0.0f, {p0, p1, p2, p3}), -1);
    // Heading north with the west road's target excluded, the east road is chosen.
    EXPECT_EQ(Weighted({1, 0, 5}, glm::vec3(0, 0, 1), {}, 0.0f, {p1}), p3);
}

TEST_F(NavigationQueryTest, SmallQueries) {
    NetworkBuilder b;
    b.Point({0, 0, 0});
    const int closed = b.Point({5, 0, 0}, NodeType::IN, false);
    b.Point({1, 0, 0}, NodeType::OUT, false);
    OrvRoadManager& roads = ManagerWith(b.Build());
    // The closed IN point is the farthest of the three at 5 m, so the open one at 0 m and the OUT
    // one at 1 m must have been passed over.
    EXPECT_EQ(roads.GetPoint(glm::vec3(0.0f)), closed) << "IN points closed to AI only";
    // A missing route and an empty one both give -1, which cannot be confused with a real
    // distance.
    EXPECT_EQ(OrvRoadManager::GetDistanceToRoute(nullptr, glm::vec3(0.0f)), -1.0f);
    const std::vector<glm::vec3> empty;
    EXPECT_EQ(OrvRoadManager::GetDistanceToRoute(&empty, glm::vec3(0.0f)), -1.0f);
    const std::vector<glm::vec3> line{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    // Distance is measured to the legs and not to the corners: (5, 2) is 2 m from the first leg
    // but about 5.39 m from the nearest corner.
    EXPECT_FLOAT_EQ(OrvRoadManager::GetDistanceToRoute(&line, glm::vec3(5, 0, 2)), 2.0f);
    // Here the second leg is nearest, 13 - 10 = 3 m away, so the search does not stop at the first
    // leg.
    EXPECT_FLOAT_EQ(OrvRoadManager::GetDistanceToRoute(&line, glm::vec3(13, 0, 5)), 3.0f);
    EXPECT_EQ(roads.GetPlayerPosition(), glm::vec3(0.0f)) << "no bus";
}

}  // namespace
