// The lanes' geometry on one crossroad of four two-way streets.
#include "roads/detail/LaneGeometry.h"

#include <cmath>

#include <gtest/gtest.h>

#include "roads/RoadTestSupport.h"

namespace {

using Geometry = TrafficDetail::LaneGeometry;

// Each test gets its own game with a baked crossroad. The constructor body runs once the members
// exist, so the engine is up before the scene is created. Tests name a way by its two lane ends,
// turn that into a route index with Way, and put the index to the geometry.
class LaneGeometryTest : public ::testing::Test {
protected:
    LaneGeometryTest() {
        const CityFile::City city = ParseCity(R"({
            "name": "cross",
            "roadManager": { "lineSpacing": 4.5, "turnBezierStrength": 1.55 },
            "nodes": [
              { "name": "C", "position": [0, 0, 0], "crossRange": 16,
                "canTurnOverCrossroad": true, "connectedNodes": ["W", "E", "S", "N"] },
              { "name": "W", "position": [-100, 0, 0], "connectedNodes": ["C"] },
              { "name": "E", "position": [100, 0, 0], "connectedNodes": ["C"] },
              { "name": "S", "position": [0, 0, -100], "connectedNodes": ["C"] },
              { "name": "N", "position": [0, 0, 100], "connectedNodes": ["C"] }
            ] })");
        Scene& scene = SceneManager::CreateScene("Lanes");
        roads = &RoadSceneBuilder::CreateRoadManager(scene, city);
        // Order matters: Build takes its lanes from the road manager, so the roads are baked and
        // their crossings initialised first.
        CityBakePipeline::BakeUntilStable(*roads);
        roads->InitializeCrossings();
        geometry.Build(*roads);
    }

    /// The route through the crossroad from the lane end `from` to `to`.
    int Way(const glm::vec3& from, const glm::vec3& to) const {
        const int in = roads->FindPoint(from), out = roads->FindPoint(to);
        for (const auto& r : roads->Next(in)) {
            // Several ways leave one lane end, so the end point picks among them. A missing way
            // fails the test without stopping it, because gtest's fatal assertions cannot be used
            // in a function that returns a value.
            if (r.toPoint == out) return roads->RouteIndex(r);
        }
        ADD_FAILURE() << "no way";
        return -1;
    }

    // Declared first, so it is destroyed last, after the geometry. The roads pointer owns nothing.
    Engine engine;
    OrvRoadManager* roads = nullptr;
    Geometry geometry;
    // Lane ends arriving from the south, north, west and east, and leaving.
    const glm::vec3 fromSouth{1.8f, 0, -16}, fromNorth{-1.8f, 0, 16};
    // Cars keep to the right of their heading. One from the west drives towards +x with -z on its
    // right, hence z = -1.8.
    const glm::vec3 fromWest{-16, 0, -1.8f}, fromEast{16, 0, 1.8f};
    const glm::vec3 toNorth{1.8f, 0, 16}, toSouth{-1.8f, 0, -16};
    const glm::vec3 toEast{16, 0, -1.8f}, toWest{-16, 0, 1.8f};
};

}  // namespace

TEST_F(LaneGeometryTest, WaysThroughTheCrossroadConflictWhereCarsOnThemWouldTouch) {
    struct Case {
        const char* what;
        glm::vec3 aFrom, aTo, bFrom, bTo;
        bool conflict;
    };
    // The first pair runs along x = 1.8 and x = -1.8, 3.6 m apart. A left turn from the south ends
    // at x = -16, so it has to cut the oncoming lane at x = -1.8. Two ways out of one lane do not
    // count as a conflict, though they share their start.
    const Case cases[] = {
        {"opposite ways straight on", fromSouth, toNorth, fromNorth, toSouth, false},
        {"opposite right turns", fromSouth, toEast, fromNorth, toWest, false},
        {"a left turn and the oncoming car straight on", fromSouth, toWest, fromNorth, toSouth,
         true},
        {"crossing ways straight on", fromSouth, toNorth, fromWest, toEast, true},
        {"a right turn into the lane a car straight on goes", fromSouth, toEast, fromWest, toEast,
         true},
        {"one lane's straight on and its left turn", fromSouth, toNorth, fromSouth, toWest, false},
    };
    for (const Case& c : cases) {
        const int a = Way(c.aFrom, c.aTo), b = Way(c.bFrom, c.bTo);
        EXPECT_EQ(geometry.Conflict(a, b), c.conflict) << c.what;
        // Asked the other way round, the answer must be the same.
        EXPECT_EQ(geometry.Conflict(b, a), c.conflict) << c.what;
    }
}

TEST_F(LaneGeometryTest, ACarPastWhereTwoWaysMeetIsClearOfTheOtherAMergingOneNever) {
    const int straight = Way(fromSouth, toNorth), across = Way(fromWest, toEast);
    // The distance is measured along the first way. The two lanes cross at (1.8, -1.8), which is
    // 14.2 m after the lane end at z = -16.
    const float clear = geometry.ClearAfterMetres(straight, across);
    EXPECT_GT(clear, 0.0f);
    EXPECT_LT(clear, geometry.Info(straight).length) << "clear before it leaves the box";
    const int right = Way(fromSouth, toEast);
    // Both ways end in the same eastbound lane, so no distance along the right turn gets clear of
    // the other; infinity says so.
    EXPECT_TRUE(std::isinf(geometry.ClearAfterMetres(right, across)));
}

TEST_F(LaneGeometryTest, RoutesKnowTheirTurnTheirRankTheirBoxAndWhereTheyPart) {
    EXPECT_EQ(geometry.Info(Way(fromSouth, toNorth)).turn, Geometry::Turn::Straight);
    EXPECT_EQ(geometry.Info(Way(fromSouth, toWest)).turn, Geometry::Turn::Left);
    EXPECT_EQ(geometry.Info(Way(fromSouth, toEast)).turn, Geometry::Turn::Right);
    // Unsignalled: a left turn ranks after straight on from the same road.
    const Geometry::RouteInfo& left = geometry.Info(Way(fromSouth, toWest));
    EXPECT_GT(left.rank, geometry.Info(Way(fromSouth, toNorth)).rank);
    EXPECT_EQ(left.crossing, 0);
    // The box reaches 3 m past the lane ends on either side.
    EXPECT_NEAR(left.boxExitMetres, 3.0f, 0.05f);
    // The street that ends where the ways begin. It is some 84 m long, from z = -100 to -16, and
    // its box entry is counted back from its end.
    const int street = geometry.RoutesInto(roads->FindPoint(fromSouth))[0];
    EXPECT_NEAR(geometry.Info(street).boxEntryMetres, 3.0f, 0.05f);
    // One lane's two ways part a few metres into the box.
    const int a = Way(fromSouth, toNorth), b = Way(fromSouth, toWest);
    // Measured along the first argument, the left turn, hence the comparison with that way's
    // length.
    EXPECT_GT(geometry.PartingMetres(b, a), 1.0f);
    EXPECT_LT(geometry.PartingMetres(b, a), geometry.Info(b).length);
}
