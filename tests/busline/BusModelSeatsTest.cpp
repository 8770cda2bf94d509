// The shipped bus models as the passengers see them: seats enough for
// everyone the pools can put aboard, every seat reachable from the doors,
// and a whole boarding on a real bus.
#include <nlohmann/json.hpp>

#include "busline/BuslineTestSupport.h"

namespace busline_test {
namespace {

// Both helpers read the shipped resources instead of fixed numbers, so a change to the pools or to
// a bus model is tested against the other without editing this class.
class BusModelSeatsTest : public BuslineTest {
protected:
    // Gives an empty list when the index cannot be loaded. A loop over that list would pass
    // without checking anything, so callers have to check its size first.
    static std::vector<std::string> ModelPaths() {
        std::vector<std::string> paths;
        if (const nlohmann::json* index = Resources::LoadJson(BusPrefab::kIndexPath)) {
            for (const nlohmann::json& path : (*index)["buses"])
                paths.push_back(path.get<std::string>());
        }
        return paths;
    }
    // A function that returns a value cannot use ASSERT_TRUE, so a failed load is recorded with
    // its error and default pools are handed back to let the test run on.
    static PassengerPrefabs::Pools ShippedPools() {
        std::string error;
        std::optional<PassengerPrefabs::Pools> pools =
            PassengerPrefabs::LoadPools(PassengerPrefabs::kPoolsPath, error);
        EXPECT_TRUE(pools) << error;
        return pools.value_or(PassengerPrefabs::Pools{});
    }
};

TEST_F(BusModelSeatsTest, EveryModelSeatsEveryoneThePoolsCanPutAboardAndEverySeatIsReachable) {
    const PassengerPrefabs::Pools pools = ShippedPools();
    const std::vector<std::string> paths = ModelPaths();
    // Also fails when a model is added to or dropped from the index, so this number has to follow
    // the index.
    ASSERT_EQ(paths.size(), 5u);
    for (const std::string& path : paths) {
        std::string error;
        std::optional<BusModel> model = BusModel::Load(path, error);
        ASSERT_TRUE(model) << error;
        GameObject* root = BusPrefab::Build(*model);
        ASSERT_NE(root, nullptr) << path;
        const Vehicle* bus = root->GetComponent<Vehicle>();
        int seats = 0;
        int places = 0;
        // The conditional yields the counter itself, so each seat point raises exactly one of the
        // two totals.
        for (const BusSeatPoint* seat : root->GetComponentsInChildren<BusSeatPoint>(true))
            (seat->forWheelChair ? places : seats) += 1;
        // The need depends on the bus: whether it can kneel and whether it has a platform are both
        // passed in.
        const auto needed =
            PassengerPrefabs::SeatsFor(pools, bus->canBeLowered, bus->platform.Get() != nullptr);
        EXPECT_GE(seats, needed.seats) << path;
        EXPECT_GE(places, needed.wheelchairPlaces) << path;

        for (const ObjectPtr<BusDoorPoint>& door : bus->doors) {
            for (BusSeatPoint* seat : root->GetComponentsInChildren<BusSeatPoint>(true)) {
                // Wheelchairs board only by the wheelchair door.
                if (seat->forWheelChair && !door->isForWheel) continue;
                EXPECT_FALSE(seat->GetPath(*door, seat->forWheelChair).empty())
                    << path << ": no route from " << door->gameObject()->name << " to "
                    << seat->gameObject()->name;
            }
        }
        // The bus is destroyed and a frame run before the next model is built, so buses do not
        // pile up in the scene.
        GameObject::Destroy(root);
        Frames(1);
    }
}

TEST_F(BusModelSeatsTest, AStopOnTheLowFloorBusBoardsEveryKindThroughItsDoors) {
    Vehicle* bus = SpawnBus("bus3");
    ASSERT_NE(bus, nullptr);
    Drive(bus);
    BusLine* line = MakeLine();
    line->elderlyPassengers = line->disabledPassengers = true;
    controller->currentLine = line;
    PassengerPrefabs::Register();
    Resources::Instantiate(PassengerPrefabs::kManagerPrefab);
    BusNPCManager* manager = BusNPCManager::getInstance();
    ASSERT_NE(manager, nullptr);
    std::vector<BusNPC*> waiting = manager->GetNPCs();
    ASSERT_EQ(waiting.size(), 5u);
    // They wait on the kerb, 3 m out from the doors, in turn.
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        // i / 3 is an integer division: passengers 0 to 2 stand level with their door, 3 and 4
        // stand 0.8 m further forward. With three doors, passenger 3 shares door 0 with passenger
        // 0 without standing on the same spot.
        const Transform& door = bus->doors[i % bus->doors.size()]->transform();
        waiting[i]->_isActive = true;
        waiting[i]->transform().SetPosition(door.Position() + bus->transform().Right() * 3.0f +
                                            bus->transform().Forward() *
                                                (0.8f * static_cast<float>(i / 3)));
        waiting[i]->gameObject()->SetActive(true);
    }
    BusEventLog log;
    EnterStop(*bus);
    EXPECT_EQ(bus->passangersReadyToEnter, 5);
    // The elderly need the lowered bus and wheelchairs the platform; without these two presses the
    // wait below would run out.
    Press(Action::SUSPENSION);
    Press(Action::PLATFORMOUT);
    for (int door = 0; door < static_cast<int>(bus->doors.size()); ++door)
        Press(Action::DOOROPEN, door);
    // Standing does not count here, so a bus short of a seat fails this wait.
    ASSERT_TRUE(RunUntil(
        [&] {
            return std::all_of(waiting.begin(), waiting.end(),
                               [](const BusNPC* n) { return n->isSitting; });
        },
        60.0f));
    EXPECT_EQ(log.Count("PassengersEnterEnd"), 1);
    EXPECT_EQ(bus->totalPassangers, 5);
    EXPECT_EQ(bus->passengersCount, 5);
    // Comparing the two flags checks both directions: wheelchairs get wheelchair places, and
    // walkers do not take them.
    for (const BusNPC* npc : waiting)
        EXPECT_EQ(npc->_seat->forWheelChair, npc->isOnWheel);
    UndoStopButtons(*bus);
    EXPECT_EQ(log.Count("BusStopDone"), 1);
    EXPECT_EQ(bus->_currentPassangers, 5);
}

}  // namespace
}  // namespace busline_test
