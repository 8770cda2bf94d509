/*
 * Loads the five bus models from the game's content and checks them first as data, then as
 * prefabs. The BusModelTest cases work on plain BusModel values: AllBuses loads them,
 * SeatsReachable walks a model's path points by name, and FromJson is fed damaged copies of bus3
 * to see what it refuses. The BusPrefabTest cases build on BusGameTest, since there the models
 * become game objects and need an engine. Catalogue entries, prefabs and the content folder are
 * process-wide, so a test that fills or redirects them puts them back itself or leaves that to the
 * fixture.
 */
#include "vehicle/BusModel.h"

#include <deque>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/Wheel.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/BusPathPoints.h"
#include "vehicle/BusSeatPoint.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/MobileCarController.h"

namespace {

// A model that fails to load is reported with its reason and left out, so the result can be
// shorter than five and later buses then move down an index. Callers that tie an index to a bus
// number must check the size first.
std::vector<BusModel> AllBuses() {
    std::vector<BusModel> buses;
    for (int number = 1; number <= 5; ++number) {
        std::string error;
        std::optional<BusModel> model = BusModel::Load("buses/bus" + std::to_string(number), error);
        EXPECT_TRUE(model) << error;
        if (model) buses.push_back(std::move(*model));
    }
    return buses;
}

/// The seats a passenger can walk to from `door`, over the path points.
std::set<std::string> SeatsReachable(const BusModel& bus, const BusModel::Door& door) {
    // The map points into bus.pathPoints, so the model has to stay alive and unchanged while the
    // search runs.
    std::map<std::string, const BusModel::PathPoint*> points;
    for (const BusModel::PathPoint& point : bus.pathPoints)
        points[point.name] = &point;
    std::set<std::string> seats;
    // The door's own point counts as visited from the start; otherwise a link leading back to it
    // would queue it a second time.
    std::set<std::string> visited{door.pathPoint};
    std::deque<std::string> open{door.pathPoint};
    while (!open.empty()) {
        // A link to a name with no point would make at() throw. Loaded models cannot bring that
        // here, because FromJson refuses a link to an unknown point.
        const BusModel::PathPoint& point = *points.at(open.front());
        open.pop_front();
        seats.insert(point.seats.begin(), point.seats.end());
        for (const std::string& link : point.links) {
            // The insert reports true just the first time a name is seen, so links that run in
            // both directions or in a loop still let the queue run empty.
            if (visited.insert(link).second) open.push_back(link);
        }
    }
    return seats;
}

TEST(BusModelTest, TheFiveBusesCoverTheKindsOfBus) {
    const std::vector<BusModel> buses = AllBuses();
    // This has to stop the test on failure: the loop below expects index i to hold model i + 1,
    // which a missing bus would upset.
    ASSERT_EQ(buses.size(), 5u);
    int articulated = 0;
    int withPlatform = 0;
    int cannotKneel = 0;
    for (std::size_t i = 0; i < buses.size(); ++i) {
        const BusModel& bus = buses[i];
        EXPECT_EQ(bus.modelNumber, static_cast<int>(i) + 1);
        articulated += bus.articulated ? 1 : 0;
        withPlatform += bus.platform ? 1 : 0;
        cannotKneel += bus.canBeLowered ? 0 : 1;
        EXPECT_GE(bus.doors.size(), 2u) << bus.name;
        EXPECT_GE(bus.seats.size(), 20u) << bus.name;
        EXPECT_GT(bus.tuning.mass, 5000.0f) << bus.name;
        // Kneeling and the list of kneeling wheels must agree in both directions: a bus that can
        // be lowered names its wheels, and one that cannot names none.
        EXPECT_EQ(bus.canBeLowered, !bus.tuning.kneelingWheels.empty()) << bus.name;
        const SingleTruck* entry = SingleTruck::Load(bus.catalogue);
        ASSERT_NE(entry, nullptr) << bus.name;
        EXPECT_EQ(entry->num, bus.modelNumber);
        EXPECT_EQ(entry->vehicletResourcesPatch, BusPrefab::kPrefabFolder + bus.name);
    }
    EXPECT_GE(articulated, 1);
    EXPECT_GE(withPlatform, 1);
    EXPECT_GE(cannotKneel, 1);
    // A plain TEST has no fixture to reset the catalogue entries that SingleTruck::Load has just
    // put in process-wide storage, so they are dropped here before another test runs.
    SingleTruck::ClearLoaded();
    Inapp::ClearLoaded();
}

TEST(BusModelTest, EverySeatOfItsKindCanBeReachedFromEveryDoor) {
    for (const BusModel& bus : AllBuses()) {
        std::set<std::string> all;
        for (const BusModel::Seat& seat : bus.seats)
            all.insert(seat.name);
        for (const BusModel::Door& door : bus.doors)
            EXPECT_EQ(SeatsReachable(bus, door), all) << bus.name << " " << door.name;
        // A negative index means that no door takes wheelchairs. Door, platform and wheelchair
        // places must come together: a model with one but not the others would strand such a
        // passenger.
        const int wheelchairDoor = bus.WheelchairDoor();
        EXPECT_EQ(wheelchairDoor >= 0, bus.platform.has_value()) << bus.name;
        const bool wheelchairPlaces = std::any_of(bus.seats.begin(), bus.seats.end(),
                                                  [](const auto& seat) { return seat.wheelchair; });
        EXPECT_EQ(wheelchairPlaces, bus.platform.has_value()) << bus.name;
    }
}

TEST(BusModelTest, MalformedModelsAreRefusedWithTheReason) {
    const nlohmann::json good = *Resources::LoadJson("buses/bus3");
    struct Case {
        const char* what;
        nlohmann::json patch;
        const char* reason;
    };
    const Case cases[] = {
        {"no doors", {{"doors", nlohmann::json::array()}}, "doors"},
        {"unknown tuning", {{"tuning", "vehicles/none"}}, "vehicles/none"},
        {"bad physics", {{"physics", {{"mass", -5}}}}, "physics"},
        {"no platform, wheelchair door", {{"platform", nullptr}}, "wheelchair door"},
        {"kneels without wheels",
         {{"physics", {{"kneelingWheels", nlohmann::json::array()}}}},
         "kneeling wheels"},
        {"bad vector", {{"frontSensor", {{"center", {1, 2}}, {"size", {1, 1, 1}}}}}, "frontSensor"},
        {"model number", {{"model", 0}}, "model"},
    };
    for (const Case& c : cases) {
        // Each case starts again from the good model, so one case's damage cannot hide another's.
        // A JSON merge patch merges objects member by member, replaces arrays whole and removes a
        // key set to null: the "bad physics" patch changes the mass alone, while the "no platform"
        // patch deletes the platform and leaves the wheelchair door.
        nlohmann::json broken = good;
        broken.merge_patch(c.patch);
        std::string error;
        EXPECT_FALSE(BusModel::FromJson(broken, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    // A merge patch cannot append to an array, so the unknown link and the doubled seat are pushed
    // into copies directly.
    nlohmann::json badLink = good;
    badLink["pathPoints"][0]["links"].push_back("Nowhere");
    std::string error;
    EXPECT_FALSE(BusModel::FromJson(badLink, error));
    EXPECT_NE(error.find("Nowhere"), std::string::npos) << error;
    nlohmann::json twice = good;
    twice["seats"].push_back(twice["seats"][0]);
    EXPECT_FALSE(BusModel::FromJson(twice, error));
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
}

using BusPrefabTest = BusGameTest;

TEST_F(BusPrefabTest, EveryBusIsAPrefabWithItsParts) {
    EXPECT_EQ(BusPrefab::RegisterAll(), 5);
    GameObject* root = Resources::Instantiate("TrucksPrefabs/CityArticulated18");
    ASSERT_NE(root, nullptr);
    Frames(1);
    Vehicle* bus = root->GetComponent<Vehicle>();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(root->tag, "Player");
    EXPECT_EQ(root->layer, Layers::NameToLayer("Player"));
    EXPECT_EQ(bus->doors.size(), 4u);
    EXPECT_TRUE(bus->doors[1]->isForWheel);
    EXPECT_TRUE(bus->platform);
    EXPECT_EQ(bus->movableWheels.size(), 3u);
    EXPECT_TRUE(bus->canBeLowered);
    ASSERT_NE(bus->truckObject, nullptr);
    EXPECT_EQ(bus->truckObject->num, 4);
    EXPECT_EQ(bus->vehicleCtrl.Get(), root->GetComponent<MobileCarController>());
    EXPECT_TRUE(bus->wipers);
    EXPECT_EQ(bus->leftTurnLights.size(), 3u);
    EXPECT_FALSE(bus->arrow->activeSelf()) << "hidden at creation";
    for (const ObjectPtr<BusDoorPoint>& door : bus->doors) {
        ASSERT_TRUE(door->pathPointData);
        EXPECT_EQ(door->animator->CurrentStateName(), "Closed");
    }
    auto* front = root->transform().Find("Sensors/TruckCheckpointFront");
    auto* redLight = root->transform().Find("Sensors/RedLightSensor");
    ASSERT_TRUE(front && redLight);
    EXPECT_TRUE(front->gameObject()->GetComponent<BoxCollider>()->IsTrigger());
    // Both sensors are compared against the same layer, so a change to the collision matrix that
    // let the front sensor meet stop lines would show up here.
    EXPECT_FALSE(Layers::Collide(front->gameObject()->layer, Layers::NameToLayer("StreetCollider")))
        << "only the red-light sensor meets stop lines";
    EXPECT_TRUE(
        Layers::Collide(redLight->gameObject()->layer, Layers::NameToLayer("StreetCollider")));
    EXPECT_EQ(root->transform().Find("Cab/DriverSeat/DriverArms")->gameObject()->layer,
              Layers::NameToLayer("Invisible"));
}

TEST_F(BusPrefabTest, ABrokenIndexOrModelIsLoggedAndSkipped) {
    Debug::SetConsoleEnabled(false);
    LogRecorder log;
    // The content folder is process-wide. It is put back before the expectations below, and the
    // console is silenced because the error is expected; the recorder still has to catch it.
    Resources::SetContentDir(CITYBUS_TEST_FIXTURES_DIR "/no-such-content");
    EXPECT_EQ(BusPrefab::RegisterAll(), 0);
    Resources::SetContentDir(CITYBUS_DEFAULT_CONTENT_DIR);
    Debug::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Has(LogType::Error, "buses"));
    // The fixture's set-up cleared the registered prefabs, so finding none here shows that this
    // call registered nothing, not that an earlier test left the list empty by chance.
    EXPECT_FALSE(Resources::HasPrefab("TrucksPrefabs/CityMidi"));
}

}  // namespace
