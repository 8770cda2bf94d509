/*
 * Tests the boxes that mark crossings on the ground plane and the logging of cars into them. Boxes
 * grow from navigation points and are then widened by a margin; the manager builds them from a
 * baked network and looks up a car by its position. The crossings must be initialised before a car
 * can be logged.
 */
#include "platform/runtime/GameObject.h"
#include "roads/RoadTestSupport.h"
#include "roads/VehicleAIControlHigh.h"

namespace {

class CrossingTest : public RoadTest {};

TEST_F(CrossingTest, ABoxFromOnePointIsASixMetreSquareAfterExpansion) {
    OrvRoadManager::OrvRoadCrossing crossing;
    OrvRoadManager::NavigationPoint point;
    point.position = glm::vec3(4.0f, 1.0f, -2.0f);
    crossing.AddPoint(point);
    crossing.Expand(3.0f);
    // The box lies in x and z, with z stored in y, and the height is ignored: z -2 less 3 gives
    // -5, and x 4 less 3 gives 1.
    EXPECT_EQ(crossing.mMin, glm::vec2(1.0f, -5.0f));
    EXPECT_EQ(crossing.mMax, glm::vec2(7.0f, 1.0f));
    // Size is the diagonal, the root of 6² + 6².
    EXPECT_FLOAT_EQ(crossing.Size(), std::sqrt(72.0f));
    // The box takes in later points; one at the origin is a point like any other.
    OrvRoadManager::OrvRoadCrossing atOrigin;
    OrvRoadManager::NavigationPoint origin;
    atOrigin.AddPoint(origin);
    atOrigin.AddPoint(point);
    // Taking in (4, -2) after (0, 0) moves only the lower z and the upper x.
    EXPECT_EQ(atOrigin.mMin, glm::vec2(0.0f, -2.0f));
    EXPECT_EQ(atOrigin.mMax, glm::vec2(4.0f, 0.0f));
}

TEST_F(CrossingTest, CrossingsBoxTheCrossingPointsOfEveryNodeWithThreeNeighbours) {
    OrvRoadManager& roads = Bake(LoadFixtureCity("small.json"));
    roads.InitializeCrossings();
    ASSERT_EQ(roads.crossings.size(), 2u);
    EXPECT_EQ(roads.crossings[0].centralNode.Get(), &NodeNamed(roads, "C"));
    // The crossing points lie 10 m out and the margin adds 3.
    EXPECT_EQ(roads.crossings[0].mMin, glm::vec2(-13.0f, -13.0f));
    EXPECT_EQ(roads.crossings[0].mMax, glm::vec2(13.0f, 13.0f));
    EXPECT_EQ(roads.crossings[1].centralNode.Get(), &NodeNamed(roads, "E"));
    // No road leaves E on this side, so the lowest points are at the lane offset: -0.4 - 3 = -3.4.
    EXPECT_EQ(roads.crossings[1].mMin, glm::vec2(87.0f, -3.4f));
    EXPECT_EQ(roads.crossings[1].mMax, glm::vec2(113.0f, 13.0f));
    // Measured from the centre to a point 0.4 m across and 10 m along: 0.16 + 100.
    EXPECT_FLOAT_EQ(roads.crossings[0].DistanceFromPoint(roads.Point(0)), std::sqrt(100.16f));
}

TEST_F(CrossingTest, CarsLogIntoTheFirstBoxThatHoldsThemStrictly) {
    OrvRoadManager& roads = Bake(LoadFixtureCity("small.json"));
    roads.InitializeCrossings();
    GameObject* object = GameObject::Create("Car");
    VehicleAIControlHigh* car = object->AddComponent<VehicleAIControlHigh>();
    struct Case {
        glm::vec3 position;
        int crossing;  // -1: none
    };
    // The edge itself is outside: 12.9 is held by the box that ends at 13, but 13 is not.
    const Case cases[] = {{{0, 0, 0}, 0},    {{12.9f, 0, 0}, 0}, {{13, 0, 0}, -1},
                          {{0, 0, -13}, -1}, {{100, 0, 5}, 1},   {{50, 0, 0}, -1}};
    for (const Case& c : cases) {
        object->transform().SetPosition(c.position);
        OrvRoadManager::OrvRoadCrossing* found = roads.LogVehicleToCrossing(*car);
        EXPECT_EQ(found,
                  c.crossing < 0 ? nullptr : &roads.crossings[static_cast<std::size_t>(c.crossing)])
            << c.position.x << " " << c.position.z;
    }
    // The first two cases both logged the car here, and it was later found in the other crossing,
    // yet its single entry stays until it is removed.
    EXPECT_EQ(roads.crossings[0].Vehicles().size(), 1u) << "logged once";
    roads.crossings[0].RemoveVehicle(*car);
    EXPECT_TRUE(roads.crossings[0].Vehicles().empty());
    // A crossing whose node is gone holds no car.
    roads.crossings[1].centralNode.Reset();
    object->transform().SetPosition(glm::vec3(100, 0, 5));
    EXPECT_EQ(roads.LogVehicleToCrossing(*car), nullptr);
}

}  // namespace
