/*
 * Checks what baking makes of a city description: exits at the nodes, lanes along the streets,
 * links across junctions, signals and the final list of navigation points. The cities come from a
 * fixture file, a grid generator or short JSON texts, and most tests pass them to Bake and then
 * look up points by position. An IN exit is where traffic arrives at a node and an OUT exit is
 * where it leaves. Baking has to be repeated until the result settles, because a later pass
 * completes streets created by an earlier one.
 */
#include <set>
#include <tuple>

#include "roads/RoadTestSupport.h"

namespace {

using NodeType = OrvNode::NodeType;
using NavigationType = OrvRoadManager::NavigationType;
using RoadLightColor = OrvNode::RoadLightColor;

class RoadBakeTest : public RoadTest {};

TEST_F(RoadBakeTest, DeadEndsGetExitsButNoLinksAndTheirOutPointsComeLast) {
    OrvRoadManager& roads = Bake(LoadFixtureCity("small.json"));
    // S is a dead end below the crossroads C.
    const int in = PointAt(roads, glm::vec3(-0.4f, 0.0f, -90.0f));
    const int out = PointAt(roads, glm::vec3(0.4f, 0.0f, -90.0f));
    // Nothing leads on from here: a car arriving at a dead end has finished its road.
    EXPECT_TRUE(roads.Next(in).empty());
    ASSERT_EQ(roads.Next(out).size(), 1u);
    // Traffic keeps to the right: northbound on x = 0.4, southbound on x = -0.4. The lane ends 10
    // m before the crossroads at the origin.
    EXPECT_EQ(roads.Next(out)[0].to, glm::vec3(0.4f, 0.0f, -10.0f));
    EXPECT_EQ(roads.Next(out)[0].navigationType, NavigationType::STREIGHT);
    // The dead end's OUT point is made by the street routes, after every
    // point the nodes made.
    for (int p = 0; p < roads.PointCount(); ++p) {
        if (roads.Point(p).navigationType == NodeType::IN) {
            // Every IN point has a lower index than this OUT point, which therefore came later.
            EXPECT_LT(p, out);
        }
    }
}

TEST_F(RoadBakeTest, OneWayStreetHasOneOutExitAtItsStartAndOneInExitAtItsEnd) {
    OrvRoadManager& roads = Bake(LoadFixtureCity("small.json"));
    OrvNode& e = NodeNamed(roads, "E");
    OrvNode& g = NodeNamed(roads, "G");
    // The size check is fatal because the first element is read further down.
    ASSERT_EQ(ExitsToward(e, g, NodeType::OUT).size(), 1u);
    EXPECT_TRUE(ExitsToward(e, g, NodeType::IN).empty());
    ASSERT_EQ(ExitsToward(g, e, NodeType::IN).size(), 1u);
    EXPECT_TRUE(ExitsToward(g, e, NodeType::OUT).empty());
    // At the authored offsets: 0.5 right of the way to G, 0.3 left of the way back.
    EXPECT_EQ(ExitsToward(e, g, NodeType::OUT)[0]->position, glm::vec3(100.5f, 0.0f, 10.0f));
    EXPECT_EQ(ExitsToward(g, e, NodeType::IN)[0]->position, glm::vec3(100.3f, 0.0f, 90.0f));
    const int start = PointAt(roads, glm::vec3(100.5f, 0.0f, 10.0f));
    // The lane has this single target, so a one-way street offers no lane change and no way back.
    EXPECT_EQ(Targets(roads, start), std::vector<glm::vec3>{glm::vec3(100.3f, 0.0f, 90.0f)});
}

TEST_F(RoadBakeTest, SignalledCrossroadsGreenOnTheStraightestAxis) {
    OrvRoadManager& roads = Bake(LoadFixtureCity("small.json"));
    struct Case {
        glm::vec3 position;
        bool lights;
        RoadLightColor color;
    };
    const Case cases[] = {
        {{-0.4f, 0.0f, 10.0f}, true, RoadLightColor::GREEN},   // from N: main axis N-S
        {{0.4f, 0.0f, -10.0f}, true, RoadLightColor::GREEN},   // from S
        {{10.0f, 0.0f, 0.4f}, true, RoadLightColor::RED},      // from E: cross axis
        {{-10.0f, 0.0f, -0.4f}, true, RoadLightColor::RED},    // from W
        {{90.0f, 0.0f, -0.4f}, false, RoadLightColor::GREEN},  // at E: no signals
    };
    for (const Case& c : cases) {
        // A point without signals reads GREEN as well, so the colour means something only together
        // with hasLights.
        const OrvRoadManager::NavigationPoint& point = roads.Point(PointAt(roads, c.position));
        EXPECT_EQ(point.hasLights, c.lights) << c.position.x << " " << c.position.z;
        EXPECT_EQ(point.lightColor, c.color) << c.position.x << " " << c.position.z;
    }
}

TEST_F(RoadBakeTest, StreetsMadeByABakeAreCompletedByTheNextAndThenNothingChanges) {
    OrvRoadManager& roads = Bake(LoadFixtureCity("small.json"), 1);
    // C–N is not authored: the first bake makes the street but gives it no
    // lanes, and the one-way street has no direction yet.
    EXPECT_TRUE(roads.Next(PointAt(roads, glm::vec3(0.4f, 0.0f, 10.0f))).empty());
    // FindPoint answers with a negative index when no point lies at that position.
    EXPECT_LT(roads.FindPoint(glm::vec3(100.5f, 0.0f, 10.0f)), 0);
    const std::string first = RoadsText(roads);

    roads.Bake();
    // The same lane that had no target after the first pass now leads to N.
    EXPECT_EQ(Targets(roads, PointAt(roads, glm::vec3(0.4f, 0.0f, 10.0f))),
              std::vector<glm::vec3>{glm::vec3(0.4f, 0.0f, 90.0f)});
    EXPECT_GE(roads.FindPoint(glm::vec3(100.5f, 0.0f, 10.0f)), 0);
    const std::string second = RoadsText(roads);
    EXPECT_NE(first, second);
    roads.Bake();
    // Comparing the whole text shows that a third pass changes nothing anywhere, not just at the
    // points looked up above.
    EXPECT_EQ(RoadsText(roads), second);
}

TEST_F(RoadBakeTest, BakeUntilStableTakesTwoPassesAndLeavesAFixedPoint) {
    struct Case {
        const char* what;
        CityFile::City city;
    };
    GridCityGenerator::Options lanes;
    lanes.size = 4;
    lanes.lanes = 2;
    lanes.lights = true;
    GridCityGenerator::Options oneWays;
    oneWays.size = 4;
    // The second grid leaves lanes and lights at their defaults, so one-way streets are tested
    // apart from multi-lane ones.
    oneWays.oneWayEvery = 2;
    const Case cases[] = {{"small fixture", LoadFixtureCity("small.json")},
                          {"two-lane grid", GridCityGenerator::Generate(lanes)},
                          {"one-way grid", GridCityGenerator::Generate(oneWays)}};
    for (const Case& c : cases) {
        // Creates the manager without baking it, so the count below includes the first pass.
        OrvRoadManager& roads = RoadSceneBuilder::CreateRoadManager(*scene, c.city);
        EXPECT_EQ(CityBakePipeline::BakeUntilStable(roads), 2) << c.what;
        const std::string settled = RoadsText(roads);
        roads.Bake();
        EXPECT_EQ(RoadsText(roads), settled) << c.what;
        // Removed and given a frame to disappear, so the next city starts alone in the scene.
        GameObject::Destroy(roads.gameObject());
        engine.Frame(0.02f);
    }
}

TEST_F(RoadBakeTest, StraightOnBelowPoint35RadAtCrossingsAlwaysAtTwoStreetNodes) {
    // The angle measured is the one at the far node C between A and B.
    struct Case {
        const char* what;
        float cz;  // C = (50, 0, cz) bends the road A – B – C
        bool crossing;
        bool continues;
    };
    // For C = (50, 20) the directions to A and B are about 0.13 and 0.38 rad off the x axis, which
    // differ by 0.25. For C = (50, 50) they are 0.32 and 0.79, which differ by 0.46. Only the
    // second exceeds 0.35.
    const Case cases[] = {
        {"crossing, 0.25 rad", 20.0f, true, true},
        {"crossing, 0.46 rad", 50.0f, true, false},
        {"two streets, 0.46 rad", 50.0f, false, true},
    };
    for (const Case& c : cases) {
        // D adds a third street at B and so makes it a crossing. Without D the node only joins two
        // streets and the angle no longer matters.
        const std::string d =
            c.crossing ? R"({"name": "D", "position": [0, 0, -100], "connectedNodes": ["B"]},)"
                       : "";
        const std::string neighbours = c.crossing ? R"(["A", "C", "D"])" : R"(["A", "C"])";
        CityFile::City city = ParseCity(
            R"({"name": "bend", "nodes": [
            {"name": "A", "position": [-100, 0, 0], "connectedNodes": ["B"]},
            {"name": "C", "position": [50, 0, )" +
            std::to_string(c.cz) + R"(], "connectedNodes": ["B"]}, )" + d +
            R"({"name": "B", "position": [0, 0, 0], "connectedNodes": )" + neighbours + "}]}");
        OrvRoadManager& roads = Bake(city);
        OrvNode& b = NodeNamed(roads, "B");
        const auto fromA = ExitsToward(b, NodeNamed(roads, "A"), NodeType::IN);
        ASSERT_EQ(fromA.size(), 1u) << c.what;
        const auto towardC = ExitsToward(b, NodeNamed(roads, "C"), NodeType::OUT);
        // A null mainRoadNext means that the road does not count as going straight on here.
        EXPECT_EQ(fromA[0]->mainRoadNext, c.continues ? towardC[0] : nullptr) << c.what;
        GameObject::Destroy(roads.gameObject());
        engine.Frame(0.02f);
    }
}

TEST_F(RoadBakeTest, LaneCountMismatchGivesNoContinuationButTheLanesStillLink) {
    CityFile::City city = ParseCity(R"({"name": "mismatch", "nodes": [
        {"name": "A", "position": [-100, 0, 0], "connectedNodes": ["B"]},
        {"name": "B", "position": [0, 0, 0], "connectedNodes": ["A", "C"]},
        {"name": "C", "position": [100, 0, 0], "connectedNodes": ["B"]}],
        "streets": [{"nodes": ["A", "B"], "linesNumber": 2}]})");
    // A to B has two lanes, while B to C is not listed under streets and keeps the default, so the
    // lanes cannot be paired one to one.
    OrvRoadManager& roads = Bake(city);
    const OrvNode& b = NodeNamed(roads, "B");
    for (const OrvNode::OrvNodeConnections* exit : b.nodeExits) {
        // Only arriving lanes have links across the node; OUT exits are passed over.
        if (exit->nodeType != NodeType::IN) continue;
        EXPECT_EQ(exit->mainRoadNext, nullptr);
        EXPECT_FALSE(exit->next.empty()) << "turn or fallback links";
    }
}

TEST_F(RoadBakeTest, OnlyStraightStillLinksALaneWithoutContinuationToEveryOtherStreet) {
    // A T: B joins A (west), C (east) and the stem D (south).
    CityFile::City city = ParseCity(R"({"name": "tee", "nodes": [
        {"name": "A", "position": [-100, 0, 0], "connectedNodes": ["B"]},
        {"name": "C", "position": [100, 0, 0], "connectedNodes": ["B"]},
        {"name": "D", "position": [0, 0, -100], "connectedNodes": ["B"]},
        {"name": "B", "position": [0, 0, 0], "onlyStraight": true,
         "connectedNodes": ["A", "C", "D"]}]})");
    OrvRoadManager& roads = Bake(city);
    const OrvNode& b = NodeNamed(roads, "B");
    const auto stem = ExitsToward(b, NodeNamed(roads, "D"), NodeType::IN);
    ASSERT_EQ(stem.size(), 1u);
    // The stem ends at the T, so it has no street opposite to continue into.
    EXPECT_EQ(stem[0]->mainRoadNext, nullptr);
    // Keeping strictly to straight on would leave this lane without a way out, so it gets a link
    // to both other streets despite onlyStraight.
    EXPECT_EQ(stem[0]->next.size(), 2u) << "to the OUT lanes towards A and C";
    const auto fromA = ExitsToward(b, NodeNamed(roads, "A"), NodeType::IN);
    EXPECT_EQ(fromA[0]->next.size(), 1u) << "straight on only";
}

TEST_F(RoadBakeTest, ExitsAtTheSamePositionShareOnePoint) {
    // 20 m apart with 10 m cross ranges: P's OUT lane and Q's IN lane meet.
    CityFile::City city = ParseCity(R"({"name": "shared", "nodes": [
        {"name": "P", "position": [0, 0, 0], "connectedNodes": ["Q"]},
        {"name": "Q", "position": [20, 0, 0], "connectedNodes": ["P"]}]})");
    OrvRoadManager& roads = Bake(city);
    // A set of exact coordinates: two exits fall together only if their floats are equal.
    std::set<std::tuple<float, float, float>> positions;
    for (const char* name : {"P", "Q"}) {
        for (const OrvNode::OrvNodeConnections* exit : NodeNamed(roads, name).nodeExits) {
            positions.emplace(exit->position.x, exit->position.y, exit->position.z);
        }
    }
    // Each node has an IN and an OUT exit, four in all. Both nodes place them at x = 10, so they
    // meet in pairs and leave two positions.
    EXPECT_EQ(positions.size(), 2u);
    EXPECT_EQ(roads.PointCount(), 2);
}

TEST_F(RoadBakeTest, MultiLaneStreetsJoinEveryLaneAndMarkTheirNeighbourLane) {
    CityFile::City city = ParseCity(R"({"name": "lanes", "nodes": [
        {"name": "A", "position": [0, 0, 0], "connectedNodes": ["B"]},
        {"name": "B", "position": [100, 0, 0], "connectedNodes": ["A"]}],
        "streets": [{"nodes": ["A", "B"], "linesNumber": 2}]})");
    OrvRoadManager& roads = Bake(city);
    // A's inner OUT lane (0.4 right of the way east) leads straight to B's
    // inner IN lane and changes lanes to the outer one.
    const int inner = PointAt(roads, glm::vec3(10.0f, 0.0f, -0.4f));
    // The order matters below: the straight link comes first and the lane change second. Lanes are
    // 0.8 m apart, at z = -0.4 and z = -1.2.
    ASSERT_EQ(roads.Next(inner).size(), 2u);
    EXPECT_EQ(roads.Next(inner)[0].to, glm::vec3(90.0f, 0.0f, -0.4f));
    EXPECT_EQ(roads.Next(inner)[0].navigationType, NavigationType::STREIGHT);
    EXPECT_EQ(roads.Next(inner)[1].to, glm::vec3(90.0f, 0.0f, -1.2f));
    EXPECT_EQ(roads.Next(inner)[1].navigationType, NavigationType::LINECHANGE);
    EXPECT_TRUE(roads.Point(inner).hasOtherLine);
    // Names the place beside this point on the outer lane, at the same x, and not the far end of
    // that lane.
    EXPECT_EQ(roads.Point(inner).otherLine, glm::vec3(10.0f, 0.0f, -1.2f));
}

}  // namespace

namespace {

TEST_F(RoadBakeTest, AddingStreetsByHandJoinsNeighboursOnce) {
    CityFile::City city = ParseCity(R"({"name": "pair", "nodes": [
        {"name": "A", "position": [0, 0, 0], "connectedNodes": ["B"]},
        {"name": "B", "position": [60, 0, 0], "connectedNodes": ["A"]}]})");
    // Left unbaked, so the streets checked below come from AddStreets alone.
    OrvRoadManager& roads = RoadSceneBuilder::CreateRoadManager(*scene, city);
    OrvNode& a = NodeNamed(roads, "A");
    OrvNode& b = NodeNamed(roads, "B");
    a.AddStreets(roads);
    // The repeated call has to find the existing street and add nothing.
    a.AddStreets(roads);
    ASSERT_EQ(a.streets.size(), 1u);
    ASSERT_EQ(b.streets.size(), 1u);
    // Both nodes hold the same pointer, so a change made through one is seen by the other.
    EXPECT_EQ(a.streets[0], b.streets[0]) << "one connection shared by both";
    EXPECT_EQ(a.streets[0]->connectedNodes[0].Get(), &b) << "the neighbour first";
    OrvStreet* street = a.streets[0]->street.Get();
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(street->gameObject()->name, "Street");
    EXPECT_EQ(street->transform().Parent(), roads.transform().Find("Roads"));
    // Halfway between the nodes at x = 0 and x = 60.
    EXPECT_EQ(street->transform().Position(), glm::vec3(30, 0, 0));
    EXPECT_TRUE(a.nodeExits.empty()) << "no exits are made";
}

}  // namespace
