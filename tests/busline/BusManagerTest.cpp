#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "busline/BusStopMark.h"
#include "busline/LineTestSupport.h"
#include "busline/TerminalStopMark.h"
#include "platform/physics/BoxCollider.h"
#include "roads/BakedCityFile.h"
#include "roads/RoadTestSupport.h"

namespace {

/// The fixture city "lines": four corners of a square ring road, a depot
/// and three stops, two lines.
class BusManagerTest : public LineTest {
protected:
    void SetUp() override {
        LineTest::SetUp();
        std::string error;
        ASSERT_TRUE(CityFile::Load(LinesFixture("lines.json"), city, error)) << error;
    }
    std::string Bake() {
        std::string text, error;
        EXPECT_TRUE(BusManager::GamePipeline().Run(city, text, error)) << error;
        return text;
    }
    std::string WriteBaked(const std::string& text) {
        const std::string path = (root_ / "lines.baked.json").string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    LinesManager* BuildForPlay(const std::string& bakedPath, std::string& error) {
        roads = RoadSceneBuilder::CreateRoadManagerForPlay(*scene, city, bakedPath, error);
        if (!roads) return nullptr;
        return LineSceneBuilder::CreateLinesForPlay(*scene, city, bakedPath, *roads, error);
    }
    CityFile::City city;
    OrvRoadManager* roads = nullptr;
};

TEST_F(BusManagerTest, BakesEveryStopToStopLegAlongTheRoads) {
    const BakedJson baked = BakedJson::parse(Bake());
    ASSERT_TRUE(baked.contains("busStops"));
    const BakedJson& stops = baked["busStops"];
    ASSERT_EQ(stops.size(), 4u);
    EXPECT_EQ(stops[0]["name"], "Depot");
    // Every stop reaches the three others around the ring.
    for (const BakedJson& stop : stops)
        EXPECT_EQ(stop["legs"].size(), 3u) << stop["name"].get<std::string>();
    // Depot to Elm Street: straight up the west side, 180 m between the
    // lane ends of the two corners.
    const BakedJson& leg = stops[0]["legs"][0];
    EXPECT_EQ(leg["to"], "Elm Street");
    EXPECT_FLOAT_EQ(leg["distance"].get<float>(), 180.0f);
    EXPECT_EQ(leg["points"].size(), leg["routes"].size() + 1);
}

TEST_F(BusManagerTest, ALegArrivesInItsStopsLaneWhereAWayDoes) {
    // A stop at the end of the outer lane of a two-lane street. The inner
    // lane's start is nearer, and its way (with a lane change along the
    // street) is the shortest; the leg keeps to the outer lane instead, as
    // the bay lies beside it. Without a way into the outer lane, the lane
    // change it is.
    auto street = [](bool outerLane) {
        NetworkBuilder b;
        b.Point({0, 0, 0});                                     // 0: the first stop
        b.Point({1.8f, 0, 20}, OrvRoadManager::NodeType::OUT);  // 1: inner lane
        b.Point({5.4f, 0, 20}, OrvRoadManager::NodeType::OUT);  // 2: outer lane
        b.Point({5.4f, 0, 104});                                // 3: the second stop
        b.Route(0, 1);
        if (outerLane) b.Route(0, 2);
        b.Route(1, 3, true, OrvRoadManager::NavigationType::LINECHANGE);
        b.Route(2, 3, true, OrvRoadManager::NavigationType::STREIGHT);
        return b.Build();
    };
    CityLines lines;
    lines.stops.resize(2);
    lines.stops[0].position = {0, 0, 0};
    lines.stops[1].position = {6, 0, 100};
    struct Case {
        const char* what;
        bool outerLane;
        std::vector<int> points;
    };
    for (const Case& c :
         {Case{"a way into the outer lane", true, {0, 2, 3}}, Case{"none", false, {0, 1, 3}}}) {
        OrvRoadManager& roads = ManagerWith(street(c.outerLane));
        EXPECT_EQ(roads.Calculate(0, 3), (std::vector<int>{3, 1, 0})) << "the shortest way";
        BakedBusStops legs;
        std::string error;
        ASSERT_TRUE(BusManager::Bake(lines, roads, legs, error)) << error;
        const BakedBusStops::Leg* leg = legs.Find(0, 1);
        ASSERT_NE(leg, nullptr) << c.what;
        EXPECT_EQ(leg->points, c.points) << c.what;
        EXPECT_EQ(leg->routes.size(), 2u) << c.what;
    }
}

TEST_F(BusManagerTest, BakingTwiceGivesTheSameText) {
    EXPECT_TRUE(Bake() == Bake());
}

TEST_F(BusManagerTest, ALineLegWithoutARoadStopsTheBake) {
    // Without the south street the ring is a road with two dead ends, and
    // no road leads from the last stop back to the depot.
    for (CityFile::Node& node : city.nodes) {
        auto& next = node.connectedNodes;
        std::erase_if(next, [&](const std::string& n) {
            return (node.name == "SW" && n == "SE") || (node.name == "SE" && n == "SW");
        });
    }
    std::string text, error;
    EXPECT_FALSE(BusManager::GamePipeline().Run(city, text, error));
    EXPECT_NE(error.find("line \"3\": no road from stop"), std::string::npos) << error;
}

TEST_F(BusManagerTest, PlayBuildsTheStopsAndLinesWithTheBakedLegs) {
    std::string error;
    LinesManager* lines = BuildForPlay(WriteBaked(Bake()), error);
    ASSERT_NE(lines, nullptr) << error;
    EXPECT_EQ(LinesManager::GetInstance(), lines);
    ASSERT_EQ(lines->GetLines().size(), 2u);
    BusLine& three = *lines->lines[0];
    EXPECT_EQ(three.busName, "3");
    ASSERT_EQ(three.busStops.size(), 4u);
    EXPECT_EQ(three.busStops[3]->busStopName, "Depot");
    EXPECT_TRUE(three.busStops[3]->isTerminal);
    ASSERT_EQ(three.busLineRoutes.size(), 4u);
    EXPECT_EQ(three.busLineRoutes[0].fromBusStop.Get(), three.busStops[3].Get());
    EXPECT_EQ(three.busLineRoutes[0].toBusStop.Get(), three.busStops[0].Get());
    EXPECT_FLOAT_EQ(three.busLineRoutes[0].distance, 180.0f);
    EXPECT_EQ(three.busLineRoutes[1].beziers.size() + 1, three.busLineRoutes[1].points.size());
    EXPECT_EQ(three.busLineRoutes[1].points.front(), roads->Point(5).position);
    // The stops keep their legs to every other stop.
    EXPECT_EQ(three.busStops[0]->busStops().size(), 3u);
    EXPECT_FLOAT_EQ(three.busStops[3]->GetDistance(three.busStops[0].Get()), 180.0f);
    BusLine& nine = *lines->lines[1];
    EXPECT_EQ(nine.levelReq, 3);
    EXPECT_EQ(nine.ticketPrice, 20);
    EXPECT_EQ(nine.dayCycle, BusLine::DayCycle::NIGHT);
    EXPECT_FALSE(nine.elderlyPassengers);
    // The stop's tree: a hidden bay with its marking and trigger, waiting
    // positions, a hidden map mark.
    BusStop& elm = *three.busStops[0];
    ASSERT_TRUE(elm.collider);
    EXPECT_FALSE(elm.collider->activeSelf());
    auto* mark = elm.collider->GetComponent<BusStopMark>();
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(mark->collider);
    EXPECT_EQ(mark->collider->gameObject()->tag, "Objective");
    EXPECT_EQ(elm.spawnPoints.size(), 5u);
    EXPECT_EQ(elm.leavePoints.size(), 2u);
    EXPECT_FALSE(elm.mapMark->activeSelf());
    EXPECT_NE(three.busStops[3]->collider->GetComponent<TerminalStopMark>(), nullptr);
}

TEST_F(BusManagerTest, AStaleOrMissingBakeIsAClearError) {
    std::string error;
    EXPECT_EQ(BuildForPlay((root_ / "missing.baked.json").string(), error), nullptr);
    EXPECT_FALSE(error.empty());
    const std::string path = WriteBaked(Bake());
    // The city gained a stop since the bake.
    city.otherSections[0].second.insert(city.otherSections[0].second.rfind(']'),
                                        R"(, { "name": "New", "position": [100, 0, 3] })");
    error.clear();
    EXPECT_EQ(BuildForPlay(path, error), nullptr);
    EXPECT_NE(error.find("run citybus bake"), std::string::npos) << error;
}

}  // namespace
