// The city's view: streets and junctions derived from the baked lanes, the
// town planned around a city without scenery, the scenery read from a city
// file, and the view built into a scene.
#include <cmath>

#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/runtime/Resources.h"
#include "roads/CityScenery.h"
#include "roads/OrvLights.h"
#include "roads/RoadTestSupport.h"
#include "roads/view/CityView.h"
#include "roads/view/LightHeadView.h"
#include "roads/view/detail/RoadLayout.h"
#include "roads/view/detail/SceneryReader.h"
#include "roads/view/detail/TownPlanner.h"

namespace {

using namespace RoadViewDetail;

// Inactive nodes are asked for as well. The order of the list matters, because the tests find
// junctions and street ends by node index.
std::vector<const OrvNode*> Nodes(const OrvRoadManager& roads) {
    std::vector<const OrvNode*> nodes;
    for (OrvNode* node : roads.gameObject()->GetComponentsInChildren<OrvNode>(true))
        nodes.push_back(node);
    return nodes;
}

/// A crossroads of two-way streets 100 m long with real lane spacing
/// (3.3 m lanes), the east one with two lanes each way, and a one-way
/// street on from the east end.
const char* kCrossroads = R"({
  "version": 1, "name": "cross", "roadManager": { "lineSpacing": 4.125 },
  "nodes": [
    { "name": "C", "position": [0, 0, 0], "crossRange": 12, "connectedNodes": ["N", "E", "S", "W"] },
    { "name": "N", "position": [0, 0, 100], "connectedNodes": ["C"] },
    { "name": "E", "position": [100, 0, 0], "connectedNodes": ["C", "F"] },
    { "name": "S", "position": [0, 0, -100], "connectedNodes": ["C"] },
    { "name": "W", "position": [-100, 0, 0], "connectedNodes": ["C"] },
    { "name": "F", "position": [100, 0, 100], "connectedNodes": ["E"] }
  ],
  "streets": [
    { "nodes": ["C", "E"], "linesNumber": 2 },
    { "nodes": ["E", "F"], "isOneWay": true, "oneWayOffsetStart": 0.4, "oneWayOffsetEnd": -0.4 }
  ]
})";

// Turns a city text into a baked network and its layout, and gives the tests a way to look up a
// street by its two nodes.
class CityViewTest : public RoadTest {
protected:
    // Render settings, shader globals and the material library are shared by the whole process.
    // GoogleTest makes a new fixture object for each test, so clearing them here keeps one test's
    // state from reaching the next.
    ~CityViewTest() override {
        RenderSettings::Reset();
        Shader::ResetGlobals();
        MaterialLibrary::Clear();
    }
    RoadLayout Layout(const char* text) {
        roads = &Bake(ParseCity(text));
        return BuildRoadLayout(*roads, Nodes(*roads));
    }
    // Matches the pair in either order, since a street may be stored from either end. The result
    // points into `layout`, so the layout must outlive it and must not be a temporary; null means
    // no such street.
    const StreetShape* StreetBetween(const RoadLayout& layout, int a, int b) {
        for (const StreetShape& s : layout.streets) {
            if ((s.nodeA == a && s.nodeB == b) || (s.nodeA == b && s.nodeB == a)) return &s;
        }
        return nullptr;
    }
    // Null until Layout has baked a city.
    OrvRoadManager* roads = nullptr;
};

TEST_F(CityViewTest, StreetsFollowTheLanesWithTheirLaneCountsWidthAndMiddle) {
    const RoadLayout layout = Layout(kCrossroads);
    // C joins N, E, S and W, and E joins F. Both ends of a two-way street list each other, yet the
    // pair gives one street.
    ASSERT_EQ(layout.streets.size(), 5u);
    // The file's lineSpacing is 4.125, and 0.8 of that is the 3.3 m lane.
    EXPECT_NEAR(layout.laneWidthMetres, 3.3f, 1e-4f);
    // Nodes in file order: C 0, N 1, E 2, S 3, W 4, F 5.
    const StreetShape* east = StreetBetween(layout, 0, 2);
    ASSERT_NE(east, nullptr);
    // linesNumber counts the lanes of one direction, so a value of 2 gives four lanes in all.
    EXPECT_EQ(east->style.lanesForward, 2);
    EXPECT_EQ(east->style.lanesBackward, 2);
    EXPECT_FALSE(east->oneWay);
    for (const glm::vec3& p : east->centre)
        EXPECT_NEAR(p.z, 0.0f, 1e-3f) << "the reference line is the street's middle";
    const StreetShape* north = StreetBetween(layout, 0, 1);
    ASSERT_NE(north, nullptr);
    // The file has no street entry for C to N, so this is the default of one lane each way.
    EXPECT_EQ(north->style.lanesForward + north->style.lanesBackward, 2);
    // N has no other street: its street runs on to the node.
    const glm::vec3 far = north->nodeA == 1 ? north->centre.front() : north->centre.back();
    // The points run from nodeA to nodeB, so the end at N is the front when N is nodeA and the
    // back otherwise.
    EXPECT_NEAR(glm::distance(far, glm::vec3(0, 0, 100)), 0.0f, 1e-3f);

    const StreetShape* oneWay = StreetBetween(layout, 2, 5);
    ASSERT_NE(oneWay, nullptr);
    EXPECT_TRUE(oneWay->oneWay);
    // A one-way street has forward lanes only, so its whole width lies on one side of the
    // reference line.
    EXPECT_EQ(oneWay->style.lanesForward, 1);
    EXPECT_EQ(oneWay->style.lanesBackward, 0);
    // The one-way carriageway is centred on its only lane, 1.65 m right of
    // the node-to-node axis: it spans [0, lane] right of its reference line.
    const glm::vec3 mid = oneWay->centre[oneWay->centre.size() / 2];
    // The street runs north along x = 100 with its right side towards +x: the lane's middle is at
    // 101.65 and half a lane, 1.65 m, brings its left edge back to 100.
    EXPECT_NEAR(mid.x, 100.0f, 1e-2f) << "the lane 1.65 m off the axis, its left edge on it";
}

TEST_F(CityViewTest, JunctionEndsGoClockwiseAndFaceAwayFromTheirNode) {
    const RoadLayout layout = Layout(kCrossroads);
    // Junctions are indexed like the nodes, so 0 is C.
    const JunctionShape& c = layout.junctions[0];
    // Fatal on purpose: the loop below indexes four ends.
    ASSERT_EQ(c.ends.size(), 4u);
    const StreetEnd* east = nullptr;
    for (std::size_t i = 0; i < 4; ++i) {
        const StreetEnd& end = c.ends[i];
        // The modulo compares the last end with the first, so the order is checked all the way
        // round.
        const StreetEnd& next = c.ends[(i + 1) % 4];
        // Clockwise seen from above: the next end lies to this one's right.
        EXPECT_GT(glm::dot(next.outward, end.Right()), 0.99f) << i;
        // The order is checked without assuming which end comes first, so the east end is found by
        // its direction.
        if (end.outward.x > 0.99f) east = &end;
        // The dot product shows that the end lies on the side it faces; the distance alone would
        // also accept an end behind the node.
        EXPECT_GT(glm::dot(end.centre - c.position, end.outward), 11.0f) << "at the cross range";
        EXPECT_NEAR(glm::distance(end.centre, c.position), 12.0f, 0.05f);
        EXPECT_TRUE(end.hasArrivingLanes);
    }
    ASSERT_NE(east, nullptr);
    // Widths are measured to each side of the reference line: 2 lanes of 3.3 m make 6.6 m.
    EXPECT_NEAR(east->leftWidth, 6.6f, 1e-3f) << "two 3.3 m lanes each way";
    EXPECT_NEAR(east->rightWidth, 6.6f, 1e-3f);
}

TEST_F(CityViewTest, AsphaltDistanceIsNegativeOnTheRoadAndGrowsAwayFromIt) {
    const RoadLayout layout = Layout(kCrossroads);
    // On the axis of the four-lane street the nearest edge is 6.6 m away, which gives about -6.6.
    EXPECT_LT(layout.DistanceToAsphalt({50, 0, 0}), -6.0f);
    EXPECT_LT(layout.DistanceToAsphalt({5, 0, 5}), 0.0f) << "inside the junction";
    // 16.6 m from the axis less the half width of 6.6 m leaves 10 m.
    EXPECT_NEAR(layout.DistanceToAsphalt({50, 0, 16.6f}), 10.0f, 0.05f);
    // The west and north streets are both 60 m away with a half width of 3.3 m, so about 56.7 m
    // remain.
    EXPECT_GT(layout.DistanceToAsphalt({-60, 0, 60}), 50.0f);
}

TEST_F(CityViewTest, TestTownGetsItsStreetsEvenWithTightLanes) {
    const std::string text = Resources::LoadText("cities/testtown.json").value_or("");
    const RoadLayout layout = Layout(text.c_str());
    EXPECT_EQ(layout.streets.size(), 6u);
    EXPECT_FLOAT_EQ(layout.laneWidthMetres, kMinLaneWidthMetres) << "0.8 m lanes drawn wider";
}

/// A building's footprint corners and middle, on the ground.
std::vector<glm::vec3> FootprintPoints(const CityPlan::Building& b) {
    // At yaw 0 `across` is +x and `depth` is +z; at yaw 90 they become -z and +x.
    const float yaw = glm::radians(b.yawDegrees);
    const glm::vec3 across(std::cos(yaw), 0, -std::sin(yaw)),
        depth(std::sin(yaw), 0, std::cos(yaw));
    std::vector<glm::vec3> points{b.groundCenter};
    // The factors are halves because sizes are full lengths: a building 10 m wide and 8 m deep
    // gets corners 5 m across and 4 m along from its middle.
    for (float a : {-0.5f, 0.5f}) {
        for (float c : {-0.5f, 0.5f})
            points.push_back(b.groundCenter + across * (a * b.style.size.x) +
                             depth * (c * b.style.size.z));
    }
    return points;
}

TEST_F(CityViewTest, APlannedTownKeepsOffTheStreetsAndIsTheSameForTheSameSeed) {
    const RoadLayout layout = Layout(kCrossroads);
    const CityPlan plan = TownPlanner::Plan(layout, 7);
    EXPECT_GT(plan.buildings.size(), 20u);
    EXPECT_GT(plan.lamps.size(), 10u);
    EXPECT_GT(plan.trees.size(), 10u);
    ASSERT_EQ(plan.grounds.size(), 1u);
    EXPECT_LT(plan.grounds[0].height, 0.0f) << "grass under the roads";
    for (const CityPlan::Building& b : plan.buildings) {
        // Distances count from the edge of the asphalt, so more than a pavement's width means the
        // point lies behind the pavement.
        for (const glm::vec3& p : FootprintPoints(b))
            EXPECT_GT(layout.DistanceToAsphalt(p), kPavementWidthMetres)
                << "no building on a street";
    }
    for (const CityPlan::Lamp& lamp : plan.lamps) {
        const float d = layout.DistanceToAsphalt(lamp.base);
        EXPECT_GT(d, 0.0f);
        EXPECT_LT(d, kPavementWidthMetres) << "lamps stand on the pavement";
    }
    // Middles of two buildings are never inside one another.
    for (std::size_t i = 0; i < plan.buildings.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares a building with itself.
        for (std::size_t k = i + 1; k < plan.buildings.size(); ++k) {
            const float gap =
                glm::distance(plan.buildings[i].groundCenter, plan.buildings[k].groundCenter);
            EXPECT_GT(gap, 4.0f) << i << " and " << k;
        }
    }
    const CityPlan again = TownPlanner::Plan(layout, 7);
    ASSERT_EQ(again.buildings.size(), plan.buildings.size());
    // The last building is the telling one: a difference in the random draws before it would be
    // likely to show here.
    EXPECT_EQ(again.buildings.back().groundCenter, plan.buildings.back().groundCenter);
    EXPECT_NE(TownPlanner::Plan(layout, 8).buildings.front().style.size,
              plan.buildings.front().style.size);
}

TEST_F(CityViewTest, APlannedTownLeavesEveryBusStopOpen) {
    const RoadLayout layout = Layout(kCrossroads);
    // Beside the street to the east, in the kerb lane of either side.
    const std::vector<glm::vec3> stops{{50, 0, -9}, {70, 0, 9}, {0, 0, 60}};
    // The same seed without stops is the baseline, so the smaller number of buildings comes from
    // the stops.
    const CityPlan open = TownPlanner::Plan(layout, 7);
    const CityPlan plan = TownPlanner::Plan(layout, 7, stops);
    EXPECT_GT(plan.buildings.size(), 10u) << "the rest of the town still stands";
    EXPECT_LT(plan.buildings.size(), open.buildings.size());
    for (const CityPlan::Building& b : plan.buildings) {
        for (const glm::vec3& stop : stops) {
            // The 12 m are kept from the corners as well as the middle, so a large house cannot
            // reach into the bay with a corner.
            for (const glm::vec3& p : FootprintPoints(b))
                EXPECT_GT(glm::distance(p, stop), 12.0f) << "a house in the bay at " << stop.x;
        }
    }
}

TEST(SceneryReaderTest, EveryKindOfSceneryBecomesWhatIsDrawn) {
    const std::string text = R"([
      {"kind": "ground", "min": [-500, -500], "max": [500, 500], "surface": "grass"},
      {"kind": "ground", "min": [0, 0], "max": [20, 20], "surface": "paving"},
      {"kind": "ground", "min": [0, 0], "max": [5, 5], "surface": "water"},
      {"kind": "block", "name": "B", "min": [10, 10], "max": [90, 70], "seed": 3,
       "minHeight": 9, "maxHeight": 12, "depth": 14, "minFront": 10, "maxFront": 22},
      {"kind": "building", "name": "Hall", "position": [5, 6], "yaw": 90, "size": [30, 12, 20],
       "seed": 2, "shopFront": false, "wallColor": [0.7, 0.6, 0.5, 1]},
      {"kind": "park", "name": "P", "min": [-50, -50], "max": [-10, -10],
       "trees": [[-30, -30, 8], [-20, -40, 6]]},
      {"kind": "trees", "name": "T", "trees": [[100, 100, 10]]},
      {"kind": "lamps", "name": "L", "lamps": [[1, 2, 90], [3, 4, 270]]},
      {"kind": "garage", "name": "Depot", "position": [60, -360], "yaw": 180, "size": [48, 9, 26],
       "spawnPoint": {"position": [61, 0, -318], "yaw": 0},
       "exitTrigger": {"position": [60, 1.5, -292], "yaw": 0, "size": [12, 3, 2]}}
    ])";
    CityScenery scenery;
    std::string error;
    ASSERT_TRUE(CityScenery::Parse(text, "test.json", scenery, error)) << error;
    const CityPlan plan = SceneryReader::Plan(scenery);
    // Grounds keep the order of the file: indices 0 to 2 are the ground entries, 3 is the block's
    // lawn and 4 the park.
    ASSERT_EQ(plan.grounds.size(), 5u) << "three grounds, the block's lawn and the park";
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(plan.grounds[i].height, 0.0f) << "grounds lie under the roads";
    // The three areas overlap around (0, 0), so they need different heights for the later one to
    // show on top.
    EXPECT_GT(plan.grounds[1].height, plan.grounds[0].height) << "each over the one before";
    EXPECT_GT(plan.grounds[2].height, plan.grounds[1].height);
    EXPECT_EQ(plan.grounds[1].surface, CityPlan::Surface::Paving);
    EXPECT_EQ(plan.grounds[2].surface, CityPlan::Surface::Water);
    EXPECT_GT(plan.grounds[4].height, 0.1f) << "a park lies just under the pavements";
    ASSERT_EQ(plan.blocks.size(), 1u);
    EXPECT_FLOAT_EQ(plan.blocks[0].maxHeightMetres, 12.0f);
    // The block is kept in `blocks` and adds nothing here; the list holds only the building and
    // the garage, in file order.
    ASSERT_EQ(plan.buildings.size(), 2u) << "the hall and the depot";
    // The file gives x and z only, so 5, 6 becomes (5, 0, 6).
    EXPECT_EQ(plan.buildings[0].groundCenter, glm::vec3(5, 0, 6));
    EXPECT_EQ(plan.buildings[0].style.size, glm::vec3(30, 12, 20));
    EXPECT_EQ(plan.buildings[0].style.wallColor, glm::vec4(0.7f, 0.6f, 0.5f, 1.0f));
    EXPECT_FLOAT_EQ(plan.buildings[1].yawDegrees, 180.0f);
    EXPECT_FALSE(plan.buildings[1].style.shopFront);
    // Two trees from the park come first, then the one from the "trees" entry, which is index 2
    // below.
    ASSERT_EQ(plan.trees.size(), 3u);
    EXPECT_FLOAT_EQ(plan.trees[0].base.y, plan.grounds[4].height) << "park trees on the lawn";
    // The third number of a tree is its height.
    EXPECT_FLOAT_EQ(plan.trees[2].style.heightMetres, 10.0f);
    ASSERT_EQ(plan.lamps.size(), 2u);
    // The third number of a lamp is its yaw.
    EXPECT_FLOAT_EQ(plan.lamps[1].yawDegrees, 270.0f);
    EXPECT_FLOAT_EQ(plan.lamps[1].base.y, kKerbHeightMetres) << "on the pavement";
}

TEST_F(CityViewTest, ACityWhoseSceneryCannotBeReadGetsATownAndTheErrorIsLogged) {
    std::string text = kCrossroads;
    // The last brace closes the root object, so the scenery becomes one more member of it. The
    // city still parses; the unknown kind only matters once Build reads the scenery.
    text.insert(text.rfind('}'), R"(, "scenery": [{"kind": "volcano"}])");
    const CityFile::City city = ParseCity(text.c_str());
    OrvRoadManager& network = Bake(city);
    // Must exist before Build runs, or the message would be logged with nobody listening.
    LogCapture log;
    CityView* view = GameObject::Create("CityView")->AddComponent<CityView>();
    view->Build(city, network);
    EXPECT_TRUE(view->counts().plannedTown);
    EXPECT_GT(view->counts().buildings, 10);
    bool named = false;
    // Only part of the message is matched, so the details around it may change.
    for (const std::string& line : log.lines)
        named = named || line.find("a town is planned instead") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(CityViewTest, TheViewDrawsTheNetworkInFewRenderersAndEveryLightHead) {
    CityFile::City city;
    std::string error;
    ASSERT_TRUE(CityFile::Load(Resources::PathOf("cities/testtown.json"), city, error)) << error;
    OrvRoadManager& network = Bake(city);
    CityView* view = GameObject::Create("CityView")->AddComponent<CityView>();
    // The view is derived from the baked lanes, so the network has to be baked first.
    view->Build(city, network);
    const CityView::Counts& counts = view->counts();
    EXPECT_EQ(counts.streets, 6);
    EXPECT_EQ(counts.junctions, 1) << "Market is the only crossing";
    EXPECT_TRUE(counts.plannedTown) << "testtown has no scenery";
    EXPECT_GT(counts.buildings, 10);
    EXPECT_EQ(counts.lightHeads, 4);
    // The heads belong to the network, not to the view's own objects; Build adds the drawing
    // component to them there.
    for (OrvLights* head : network.gameObject()->GetComponentsInChildren<OrvLights>(true))
        EXPECT_NE(head->GetComponent<LightHeadView>(), nullptr);
    int drawn = 0, merged = 0;
    for (MeshRenderer* r : view->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        // Merged renderers remain in the hierarchy, so the flag is needed to tell them from those
        // still drawn on their own.
        if (r->combinedIntoBatch) {
            ++merged;
        } else {
            ++drawn;
        }
    }
    // Without this lower bound, the limit on drawn renderers would also pass for a nearly empty
    // view.
    EXPECT_GT(merged, 100);
    EXPECT_LT(drawn, 120) << "static scenery merged per cell and material";
}

}  // namespace
