/*
 * Checks the planning of a bus's way to a bay over the road network of the test town. Each test
 * gives the bus's place and heading and a bay with its centre and direction, and gets back a path
 * with the distance at which to stop, or an error. The path follows the lanes, then merges to the
 * kerb and runs straight into the bay. The fixture loads the town and its baked roads anew for
 * each test.
 */
#include "services/autopilot/RoutePlanner.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "roads/CityFile.h"
#include "roads/OrvRoadManager.h"
#include "roads/RoadSceneBuilder.h"

namespace {

/// The test town's roads as a city scene has them: Market crossroads at the
/// origin, Church 160 m north, Mill north-east, Harbour east; bays beside the
/// right-hand kerb, 2.1 m right of the lane.
class RoutePlannerTest : public testing::Test {
protected:
    void SetUp() override {
        // Keeps the log quiet while the town loads. The setting is global, so TearDown switches it
        // back on for other tests.
        Debug::SetConsoleEnabled(false);
        Scene& scene = SceneManager::CreateScene("Town");
        CityFile::City city;
        std::string error;
        ASSERT_TRUE(CityFile::Load(Resources::PathOf("cities/testtown.json"), city, error))
            << error;
        roads = RoadSceneBuilder::CreateRoadManagerForPlay(
            scene, city, Resources::PathOf("cities/testtown.baked.json"), error);
        ASSERT_NE(roads, nullptr) << error;
        // The planner is given the road manager by reference, so it is made only once the roads
        // are known to have loaded.
        planner = std::make_unique<RoutePlanner>(*roads);
    }
    void TearDown() override { Debug::SetConsoleEnabled(true); }

    /// The largest distance of the path's vertices from the lanes' curves
    /// (the bay approach left out).
    float FurthestFromLanes(const DrivePath& path, float upTo) const {
        float furthest = 0.0f;
        for (std::size_t i = 0; i < path.Points().size(); ++i) {
            // Distances grow along the path, so all later vertices lie beyond the limit too.
            if (path.Distances()[i] > upTo) break;
            // Stays this large if no lane can be used, so the caller's limit fails instead of
            // passing unnoticed.
            float nearest = 1e9f;
            for (int r = 0; r < roads->RouteCount(); ++r) {
                DrivePath lane;
                for (const glm::vec3& sample : roads->Samples(roads->Route(r)))
                    lane.Add({sample.x, sample.z});
                // A lane with fewer than two distinct samples has nothing to project onto.
                if (lane.Empty()) continue;
                const glm::vec2 p = path.Points()[i];
                nearest = std::min(nearest, glm::length(lane.PointAt(lane.Project(p)) - p));
            }
            furthest = std::max(furthest, nearest);
        }
        return furthest;
    }

    Engine engine;
    OrvRoadManager* roads = nullptr;
    std::unique_ptr<RoutePlanner> planner;
};

// Metres the path must run straight along the kerb before the bay.
constexpr float kSettle = 12.0f;

TEST_F(RoutePlannerTest, ABayAheadOnTheSameLaneIsReachedAlongIt) {
    const RoutePlanner::Bay church{{2.5f, 136.0f}, {0.0f, 1.0f}};
    std::string error;
    const std::optional<DrivePath> path =
        planner->PlanToBay({0.4f, 40.0f}, {0.0f, 1.0f}, church, kSettle, error);
    ASSERT_TRUE(path) << error;
    ASSERT_GE(path->stopAtMetres, 0.0f);
    // From z = 40 to z = 136 is 96 m; moving over about 2 m to the kerb adds very little.
    EXPECT_NEAR(path->stopAtMetres, 96.0f, 1.0f) << "about the straight distance";
    EXPECT_NEAR(glm::length(path->PointAt(path->stopAtMetres) - church.center), 0.0f, 1e-3f);
    // Straight along the kerb for the settle length before the bay.
    const glm::vec2 before = path->PointAt(path->stopAtMetres - kSettle + 0.5f);
    // Half a metre inside the settle length, where the path must already be on the kerb line.
    EXPECT_NEAR(before.x, church.center.x, 1e-3f);
    EXPECT_NEAR(glm::length(path->TangentAt(path->stopAtMetres) - church.forward), 0.0f, 1e-3f);
    EXPECT_GT(path->Length(), path->stopAtMetres + 20.0f) << "runs on past the bay";
    // The check ends where the merge begins, because from there on the path leaves the lane for
    // the kerb on purpose.
    EXPECT_LT(FurthestFromLanes(*path, path->stopAtMetres - kSettle - RoutePlanner::kMergeMetres),
              0.5f);
}

TEST_F(RoutePlannerTest, TheWayToABayRoundTheCornerTurnsThroughTheNodes) {
    // Mill Lane's bay, east along the lane from the Church node.
    const RoutePlanner::Bay mill{{136.0f, 157.5f}, {1.0f, 0.0f}};
    std::string error;
    const std::optional<DrivePath> path =
        planner->PlanToBay({2.5f, 136.0f}, {0.0f, 1.0f}, mill, kSettle, error);
    ASSERT_TRUE(path) << error;
    // The bay is 133.5 m east and 21.5 m north, about 155 m by way of the corner. The straight
    // line is only some 135 m, so a path cutting across would fail.
    EXPECT_GT(path->stopAtMetres, 140.0f);
    float sharpest = 0.0f;
    // Right turns have positive curvature, so the maximum finds the sharpest right turn and
    // ignores left ones.
    for (float s = 0.0f; s < path->stopAtMetres; s += 1.0f)
        sharpest = std::max(sharpest, path->CurvatureAt(s));
    EXPECT_GT(sharpest, 0.05f) << "a right turn";
    EXPECT_LT(sharpest, 0.2f) << "rounded for a bus (radius over 5 m)";
    EXPECT_NEAR(glm::length(path->PointAt(path->stopAtMetres) - mill.center), 0.0f, 1e-3f);
}

TEST_F(RoutePlannerTest, ABayJustPassedIsReachedRoundTheBlock) {
    const RoutePlanner::Bay church{{2.5f, 136.0f}, {0.0f, 1.0f}};
    std::string error;
    const std::optional<DrivePath> path =
        planner->PlanToBay({0.4f, 140.0f}, {0.0f, 1.0f}, church, kSettle, error);
    ASSERT_TRUE(path) << error;
    // The bus is 4 m past the bay and cannot turn back, so the path has to go round by other
    // roads.
    EXPECT_GT(path->stopAtMetres, 300.0f);
}

TEST_F(RoutePlannerTest, ABusOnTheKerbLineShortOfItsBayDrivesStraightIn) {
    const RoutePlanner::Bay church{{2.5f, 136.0f}, {0.0f, 1.0f}};
    std::string error;
    // Only 6 m are left, less than the settle length of 12 m, so there is no room to merge and the
    // path goes straight to the bay. Being 0.1 m aside lengthens it by less than a millimetre.
    const std::optional<DrivePath> path =
        planner->PlanToBay({2.6f, 130.0f}, {0.0f, 1.0f}, church, kSettle, error);
    ASSERT_TRUE(path) << error;
    EXPECT_NEAR(path->stopAtMetres, 6.0f, 1e-3f);
}

TEST_F(RoutePlannerTest, ABayBesideNoLaneOfItsDirectionIsAnError) {
    // Facing west where every lane near runs north, south or east.
    const RoutePlanner::Bay nowhere{{2.5f, 136.0f}, {-1.0f, 0.0f}};
    std::string error;
    EXPECT_FALSE(planner->PlanToBay({0.4f, 40.0f}, {0.0f, 1.0f}, nowhere, kSettle, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
