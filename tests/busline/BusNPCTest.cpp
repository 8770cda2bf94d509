/*
 * Takes passengers through a whole ride on a small test bus: out of the pools, waiting, boarding,
 * sitting or standing, alighting and back to the pool. The tests act through the player's inputs
 * and stop events, then run the engine until flags and counters settle. Order matters: MakeBus
 * sets up a driven bus, Manager builds the pools, Wait activates the passengers, and EnterStop
 * then counts them before a door is opened. The helpers share line, stop and bus, and tests change
 * the flags on line and stop before the step that depends on them.
 */
#include "busline/BusNPC.h"

#include <map>

#include <glm/gtc/epsilon.hpp>

#include "busline/BusStop.h"
#include "busline/BuslineTestSupport.h"

namespace busline_test {
namespace {

// For places reached by walking or riding, where rounding is expected. Checks that someone has not
// moved at all compare positions exactly instead.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 0.05f) {
    return glm::length(a - b) <= tolerance;
}

// The pointers below refer to scene objects that the fixture does not delete itself. bus stays
// null until a test calls MakeBus, so helpers that use the bus need that call first.
class BusNPCTest : public BuslineTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the lines below already use the controller.
        BuslineTest::SetUp();
        // A line without elderly or disabled passengers, at a stop that is
        // not its last.
        line = MakeLine();
        line->elderlyPassengers = false;
        line->disabledPassengers = false;
        controller->currentLine = line;
        stop = GameObject::Create("Stop")->AddComponent<BusStop>();
        // Where passengers walk after alighting; they go back to the pool once they have got
        // there.
        stop->leavePoints = {{12.0f, 0.0f, 4.0f}};
        controller->currentBusStop = stop;
    }

    // Sets the line again after Drive, so the fixture's own line is current whatever Drive does.
    // Tests may still change that line's flags afterwards, since the controller and the fixture
    // refer to the same object.
    Vehicle* MakeBus(const TestBusModel& model = {}) {
        bus = BuildTestBus(model);
        Drive(bus);
        controller->currentLine = line;
        return bus;
    }

    // Each call builds another manager with its own pools. A test that needs several in turn has
    // to destroy the old one itself.
    BusNPCManager& Manager(PassengerPrefabs::Pools pools) {
        return *PassengerPrefabs::BuildManager(pools)->GetComponent<BusNPCManager>();
    }

    /// What a stop does when it is shown: the passengers wait in a row
    /// beside the bus, 1.5 m apart, facing it.
    std::vector<BusNPC*> Wait(BusNPCManager& manager, glm::vec3 first = {4.0f, 0.0f, 4.0f}) {
        // The characters come out of the pool marked as in use but with their objects inactive, so
        // they can be placed before they appear.
        std::vector<BusNPC*> waiting = manager.GetNPCs();
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            BusNPC* npc = waiting[i];
            npc->_isActive = true;
            npc->IsInUse = true;
            // The row runs towards smaller z: with the default start, the third passenger (i = 2)
            // stands at z = 4 - 3 = 1.
            npc->transform().SetPosition(first +
                                         glm::vec3(0.0f, 0.0f, -1.5f * static_cast<float>(i)));
            npc->transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
            // Comes last, so the flags and the position are already right when the object wakes
            // up.
            npc->gameObject()->SetActive(true);
        }
        return waiting;
    }

    // Standing in the aisle counts as settled too, so a test that insists on seats has to check
    // isSitting as well. An empty list counts as settled at once.
    static bool AllSettled(const std::vector<BusNPC*>& npcs) {
        return std::all_of(npcs.begin(), npcs.end(),
                           [](const BusNPC* n) { return n->isSitting || n->isStanding; });
    }

    static std::string State(const BusNPC& npc) { return npc.animator->CurrentStateName(); }

    /// Runs until `done`, noting every animation state each passenger shows.
    bool WatchUntil(const std::vector<BusNPC*>& npcs, const std::function<bool()>& done,
                    float seconds) {
        return RunUntil(
            [&] {
                // States are noted before done is asked, so the state in which the wait ends is
                // recorded as well.
                for (const BusNPC* npc : npcs)
                    shown[npc->gameObject()->name].insert(State(*npc));
                return done();
            },
            seconds);
    }
    // Looks only at what WatchUntil noted; states passed through during a plain RunUntil or
    // RunSeconds are not there. The lookup adds an empty set for an unknown name, so a passenger
    // that was not watched gives false.
    bool Showed(const BusNPC& npc, const std::string& state) {
        return shown[npc.gameObject()->name].count(state) > 0;
    }

    /// Boards everyone waiting through both doors of an empty bus, each by
    /// the door nearest to it, and ends the stop as the player does.
    std::vector<BusNPC*> BoardAtFirstStop(BusNPCManager& manager) {
        // Needs a bus with two doors from MakeBus. With more than one passenger, the row is spread
        // along the bus, which is what can send some to the front door and some to the back.
        std::vector<BusNPC*> riders = Wait(manager);
        EnterStop(*bus);
        Press(Action::DOOROPEN, 0);
        Press(Action::DOOROPEN, 1);
        // Not an ASSERT, because the function returns a value: after a timeout the failure is
        // recorded and the test carries on.
        EXPECT_TRUE(RunUntil([&] { return AllSettled(riders); }, 40.0f));
        // Compared as a difference, so the helper does not depend on how many stops the log has
        // already counted.
        const int stopsBefore = log.Count("BusStopDone");
        UndoStopButtons(*bus);
        EXPECT_EQ(log.Count("BusStopDone"), stopsBefore + 1);
        return riders;
    }

    BusLine* line = nullptr;
    BusStop* stop = nullptr;
    Vehicle* bus = nullptr;
    BusEventLog log;
    // Keyed by object name and added to for the whole test, so passengers need different names to
    // be told apart.
    std::map<std::string, std::set<std::string>> shown;
};

// --- pools --------------------------------------------------------------------------------

TEST_F(BusNPCTest, EachStopGetsAtMostFivePassengersAndOneOfEachSpecialKind) {
    // The InUse numbers are characters marked as taken before the call; the want numbers are what
    // GetNPCs should then hand out.
    struct Case {
        const char* what;
        bool elderly, disabled;
        int normalInUse, oldInUse;
        int wantOld, wantWheel, wantNormal;
    };
    // With both elderly riding, their place goes to an ordinary passenger: 0 + 1 + 4 = 5. With
    // four of the six ordinary ones taken, only two are left, so the stop gets 1 + 1 + 2 = 4
    // rather than five.
    const Case cases[] = {
        {"both kinds, full pools", true, true, 0, 0, 1, 1, 3},
        {"neither kind", false, false, 0, 0, 0, 0, 5},
        {"elderly only", true, false, 0, 0, 1, 0, 4},
        {"wheelchair only", false, true, 0, 0, 0, 1, 4},
        {"the elderly all riding", true, true, 0, 2, 0, 1, 4},
        {"few ordinary ones free", true, true, 4, 0, 1, 1, 2},
    };
    for (const Case& c : cases) {
        // A fresh manager for each case, because taken characters stay in use and would shrink the
        // next case's pools.
        BusNPCManager& manager = Manager({.normal = 6, .elderly = 2, .wheelchair = 2});
        for (int i = 0; i < c.normalInUse; ++i)
            manager.normalPool[static_cast<std::size_t>(i)]->IsInUse = true;
        for (int i = 0; i < c.oldInUse; ++i)
            manager.oldPool[static_cast<std::size_t>(i)]->IsInUse = true;
        line->elderlyPassengers = c.elderly;
        line->disabledPassengers = c.disabled;
        const std::vector<BusNPC*> taken = manager.GetNPCs();
        int old = 0, wheel = 0, normal = 0;
        for (const BusNPC* npc : taken) {
            EXPECT_TRUE(npc->IsInUse) << c.what;
            EXPECT_FALSE(npc->gameObject()->activeSelf()) << c.what;
            // Being old and being on a wheel exclude each other, so the three counts below add up
            // to the number taken.
            EXPECT_FALSE(npc->isOld && npc->isOnWheel) << c.what;
            old += npc->isOld;
            wheel += npc->isOnWheel;
            normal += !npc->isOld && !npc->isOnWheel;
        }
        EXPECT_EQ(old, c.wantOld) << c.what;
        EXPECT_EQ(wheel, c.wantWheel) << c.what;
        EXPECT_EQ(normal, c.wantNormal) << c.what;
        // The special kinds come first, then ordinary ones in pool order.
        if (c.wantOld) {
            EXPECT_TRUE(taken.front()->isOld) << c.what;
        }
        // Clears this case's characters away before the next manager is built.
        GameObject::Destroy(manager.gameObject());
        Frames(1);
    }
}

TEST_F(BusNPCTest, TakenCharactersAreClearedBackToThePool) {
    BusNPCManager& manager = Manager({.normal = 1, .elderly = 0, .wheelchair = 0});
    BusNPC& npc = *manager.normalPool[0];
    // Leaves traces such as an earlier ride might leave: a flag, progress along a path, a target
    // and a changed position.
    npc.isReadyToExit = true;
    npc.pathCounter = 3;
    npc._target = {1.0f, 2.0f, 3.0f};
    npc.transform().SetLocalPosition({5.0f, 0.0f, 5.0f});
    // The clearing happens as the character is handed out. A pool of one makes sure that it is the
    // dirtied character that comes back, and that the second call below finds nobody free.
    ASSERT_EQ(manager.GetNPCs().size(), 1u);
    EXPECT_FALSE(npc.isReadyToExit);
    EXPECT_EQ(npc.pathCounter, 0);
    EXPECT_FALSE(npc.HasTarget());
    EXPECT_EQ(npc.transform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(npc.transform().Parent(), &manager.transform());
    EXPECT_TRUE(manager.GetNPCs().empty()) << "a character in use is not handed out twice";
}

// --- boarding -----------------------------------------------------------------------------

TEST_F(BusNPCTest, PassengersWalkThroughTheOpenDoorToFreeSeatsAndSit) {
    // Four seats for three passengers, so nobody has to stand.
    MakeBus({.seats = 4});
    BusNPCManager& manager = Manager({.normal = 3, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> waiting = Wait(manager);
    EnterStop(*bus);
    EXPECT_EQ(bus->passangersReadyToEnter, 3);
    EXPECT_EQ(bus->_currentPassangersEntering, 3);

    // Two seconds with the doors shut show that arriving at the stop does not by itself start the
    // boarding.
    RunSeconds(2.0f);
    for (BusNPC* npc : waiting)
        EXPECT_FALSE(npc->IsEntering) << "no door is open yet";

    Press(Action::DOOROPEN, 0);
    ASSERT_TRUE(WatchUntil(
        waiting, [&] { return AllSettled(waiting); }, 40.0f));
    // The event marks the end of the whole boarding: one for three passengers, not one for each.
    EXPECT_EQ(log.Count("PassengersEnterEnd"), 1);
    EXPECT_EQ(bus->totalPassangers, 3);
    EXPECT_EQ(bus->_currentPassangersEntering, 0);
    EXPECT_EQ(bus->passengersCount, 3) << "the bus counts the riders below it";
    for (BusNPC* npc : waiting) {
        ASSERT_TRUE(npc->_seat);
        EXPECT_TRUE(npc->isSitting);
        EXPECT_TRUE(npc->isInBus);
        EXPECT_FALSE(npc->IsEntering);
        EXPECT_FALSE(npc->_seat->isAvailable);
        // The rider keeps the door it came in by; this later decides which riders react when a
        // door opens.
        EXPECT_EQ(npc->_door.Get(), bus->doors[0].Get());
        EXPECT_EQ(npc->transform().Parent(), &bus->transform()) << "riders ride on the bus body";
        EXPECT_TRUE(Near(npc->transform().Position(), npc->_seat->transform().Position()));
        EXPECT_TRUE(Showed(*npc, "Walk"));
        EXPECT_TRUE(Showed(*npc, "Stairs"));
        EXPECT_TRUE(Showed(*npc, "StandToSit"));
    }
    // Gives the StandToSit animation time to finish, since isSitting is already set before the
    // idle state is reached.
    RunSeconds(1.5f);
    EXPECT_EQ(State(*waiting[0]), "SittingIdle");

    // Riders move with the bus.
    const glm::vec3 before = waiting[0]->transform().Position();
    // No frame runs between the move and the check, so the rider can only have moved through being
    // a child of the bus.
    bus->transform().SetPosition({10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(waiting[0]->transform().Position(), before + glm::vec3(10.0f, 0.0f, 0.0f)));
}

TEST_F(BusNPCTest, ElderlyNeedALoweredDoorAndWheelchairsThePlatform) {
    MakeBus({.seats = 4, .wheelchairPlaces = 1});
    line->elderlyPassengers = true;
    line->disabledPassengers = true;
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 1, .wheelchair = 1});
    // The order is fixed by GetNPCs: the elderly one first, then the wheelchair, then the two
    // ordinary ones. The two asserts below guard the indices used in the rest of the test.
    std::vector<BusNPC*> waiting = Wait(manager);
    BusNPC* old = waiting[0];
    BusNPC* wheel = waiting[1];
    ASSERT_TRUE(old->isOld);
    ASSERT_TRUE(wheel->isOnWheel);
    EnterStop(*bus);
    EXPECT_EQ(bus->passangersReadyToEnter, 4);

    Press(Action::DOOROPEN, 0);
    Press(Action::DOOROPEN, 1);
    const glm::vec3 oldAt = old->transform().Position();
    const glm::vec3 wheelAt = wheel->transform().Position();
    // Waits for the ordinary passengers alone; the other two cannot settle yet, so AllSettled
    // would time out here.
    ASSERT_TRUE(RunUntil([&] { return waiting[2]->isSitting && waiting[3]->isSitting; }, 40.0f));
    // Compared exactly, because not even a first step is allowed before the bus kneels.
    EXPECT_EQ(old->transform().Position(), oldAt) << "the bus does not kneel yet";
    EXPECT_EQ(wheel->transform().Position(), wheelAt) << "the platform is not out yet";
    EXPECT_FALSE(old->readyToEnter);
    EXPECT_FALSE(wheel->readyToEnter);
    // Boarding is not over while the two are still awaited: of the four counted at the start, two
    // are seated and 4 - 2 = 2 remain.
    EXPECT_EQ(log.Count("PassengersEnterEnd"), 0);
    EXPECT_EQ(bus->_currentPassangersEntering, 2);

    // With both doors already open, lowering the bus and putting out the platform is all that was
    // missing; the doors need not be opened again.
    Press(Action::SUSPENSION);
    Press(Action::PLATFORMOUT);
    ASSERT_TRUE(WatchUntil(
        waiting, [&] { return AllSettled(waiting); }, 40.0f));
    EXPECT_EQ(log.Count("PassengersEnterEnd"), 1);
    EXPECT_EQ(wheel->_door.Get(), bus->doors[1].Get()) << "wheelchairs use the wheelchair door";
    ASSERT_TRUE(wheel->_seat);
    EXPECT_TRUE(wheel->_seat->forWheelChair);
    // Already in its seated state as soon as it settles, whereas a walker goes through StandToSit
    // first.
    EXPECT_EQ(State(*wheel), "SittingIdle");
    EXPECT_TRUE(Showed(*wheel, "Wheelchair"));
    EXPECT_FALSE(Showed(*wheel, "Stairs")) << "a wheelchair does not climb";
    ASSERT_TRUE(old->_seat);
    EXPECT_FALSE(old->_seat->forWheelChair);
}

TEST_F(BusNPCTest, ABusThatCannotKneelOrLiftDoesNotWaitForThoseItCannotTake) {
    MakeBus({.canBeLowered = false, .hasPlatform = false});
    line->elderlyPassengers = true;
    line->disabledPassengers = true;
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 1, .wheelchair = 1});
    std::vector<BusNPC*> waiting = Wait(manager);
    EnterStop(*bus);
    // Four are waiting, but the two this bus cannot take are left out of the count from the start.
    // Counting them would keep the stop from ending.
    EXPECT_EQ(bus->passangersReadyToEnter, 2);
    // The press has no effect on a bus that cannot be lowered, so the elderly passenger still
    // stays behind.
    Press(Action::SUSPENSION);
    Press(Action::DOOROPEN, 0);
    Press(Action::DOOROPEN, 1);
    // Waits for the event instead of AllSettled, which could not come true with two passengers
    // left at the stop.
    ASSERT_TRUE(RunUntil([&] { return log.Count("PassengersEnterEnd") == 1; }, 40.0f));
    for (BusNPC* left : {waiting[0], waiting[1]}) {
        EXPECT_FALSE(left->isInBus);
        EXPECT_FALSE(left->_isActive);
        EXPECT_FALSE(left->IsEntering);
        // Left behind, but not yet free for another stop: they go back to the pool later, once
        // they are out of sight.
        EXPECT_TRUE(left->IsInUse);
    }
    EXPECT_EQ(State(*waiting[0]), "Idle");
    EXPECT_EQ(State(*waiting[1]), "SittingIdle");
    // The stop completes without them.
    UndoStopButtons(*bus);
    EXPECT_EQ(log.Count("BusStopDone"), 1);
}

TEST_F(BusNPCTest, AClosedDoorStopsThoseWalkingToItUntilItOpensAgain) {
    MakeBus();
    BusNPCManager& manager = Manager({.normal = 1, .elderly = 0, .wheelchair = 0});
    // Starts at x = 6 instead of 4, so the passenger is still on the way when the door closes
    // after one second.
    std::vector<BusNPC*> waiting = Wait(manager, {6.0f, 0.0f, 4.0f});
    EnterStop(*bus);
    Press(Action::DOOROPEN, 0);
    RunSeconds(1.0f);
    Press(Action::DOORCLOSE, 0);
    // Read right after the door closes and compared exactly two seconds later, so walking on even
    // a little would fail.
    const glm::vec3 stoppedAt = waiting[0]->transform().Position();
    RunSeconds(2.0f);
    EXPECT_FALSE(waiting[0]->_isActive);
    EXPECT_EQ(waiting[0]->transform().Position(), stoppedAt);
    EXPECT_EQ(log.Count("BusStopDone"), 0) << "the stop waits for the passenger";
    // Opening the same door has to wake the stopped passenger again, although closing it cleared
    // _isActive.
    Press(Action::DOOROPEN, 0);
    EXPECT_TRUE(RunUntil([&] { return AllSettled(waiting); }, 30.0f));
}

TEST_F(BusNPCTest, APassengerWaitsBehindAnotherOnceForASecond) {
    MakeBus();
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 0, .wheelchair = 0});
    // Does not use Wait, whose row runs along z beside the bus. Here one has to stand behind the
    // other along x, the direction in which they walk.
    std::vector<BusNPC*> waiting = manager.GetNPCs();
    // Both in a line on the way to the front door, the second 0.8 m behind.
    const glm::vec3 spots[] = {{4.0f, 0.0f, 4.0f}, {4.8f, 0.0f, 4.0f}};
    for (int i = 0; i < 2; ++i) {
        waiting[i]->_isActive = true;
        waiting[i]->transform().SetPosition(spots[i]);
        waiting[i]->transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
        waiting[i]->gameObject()->SetActive(true);
    }
    Frames(1);
    EnterStop(*bus);
    Press(Action::DOOROPEN, 0);
    // Well within the second of probing: the first has gone from x = 4.0 to below 3.8, while the
    // second has not moved at all.
    RunSeconds(0.3f);
    EXPECT_LT(waiting[0]->transform().Position().x, 3.8f);
    EXPECT_EQ(waiting[1]->transform().Position(), spots[1]) << "it waits behind the first";
    EXPECT_TRUE(waiting[1]->isCasting);
    // Brings the time since the door opened to 1.2 s, just past the one second for which a
    // passenger holds back. The limit keeps a queue from blocking itself for good.
    RunSeconds(0.9f);
    EXPECT_FALSE(waiting[1]->isCasting) << "it gives up probing after a second";
    EXPECT_LT(waiting[1]->transform().Position().x, spots[1].x);
    EXPECT_TRUE(RunUntil([&] { return AllSettled(waiting); }, 30.0f));
}

TEST_F(BusNPCTest, WithNoSeatOfItsKindFreeAPassengerStandsInTheAisle) {
    MakeBus({.seats = 1, .wheelchairPlaces = 0});
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> riders = BoardAtFirstStop(manager);
    // Which of the two gets the seat depends on who reaches it first, so they are told apart by
    // flag and not by index.
    const BusNPC* standing = riders[0]->isStanding ? riders[0] : riders[1];
    const BusNPC* seated = riders[0]->isStanding ? riders[1] : riders[0];
    EXPECT_TRUE(seated->isSitting);
    EXPECT_TRUE(standing->isStanding);
    EXPECT_FALSE(standing->_seat);
    // Without a seat, the rider's place is a path point of the bus itself.
    EXPECT_TRUE(Near(standing->transform().Position(),
                     bus->transform().Find("PathPoints/AisleFront")->Position()));
    EXPECT_EQ(bus->_currentPassangers, 2) << "a standing rider counts as aboard";

    // At the last stop everyone leaves, so no chance is involved, and the standing rider has to
    // find the way out as well.
    stop->isLast = true;
    EnterStop(*bus);
    Press(Action::DOOROPEN, 0);
    EXPECT_TRUE(RunUntil(
        [&] { return bus->_currentPassangers == 0 && !riders[0]->IsInUse && !riders[1]->IsInUse; },
        40.0f));
}

// --- alighting -----------------------------------------------------------------------------

TEST_F(BusNPCTest, NobodyAlightsWhereTheyBoardedAndEveryoneAtTheLastStop) {
    MakeBus({.seats = 4});
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> riders = Wait(manager);
    EnterStop(*bus);
    // Keeps the stop from completing when the door closes below, since the bus is still lowered.
    Press(Action::SUSPENSION);
    Press(Action::DOOROPEN, 0);
    ASSERT_TRUE(RunUntil([&] { return AllSettled(riders); }, 40.0f));
    // The door closes and opens again before the stop is over (the bus
    // still kneels): the new riders stay put.
    Press(Action::DOORCLOSE, 0);
    Press(Action::DOOROPEN, 0);
    RunSeconds(3.0f);
    EXPECT_EQ(bus->_currentPassangersExiting, 0);
    // No alighting was started at all, not even the delayed ending that runs when riders decide to
    // stay.
    EXPECT_FALSE(bus->IsRoutineRunning("CancelExit"));
    for (BusNPC* npc : riders)
        EXPECT_TRUE(npc->isSitting);

    UndoStopButtons(*bus);
    ASSERT_EQ(log.Count("BusStopDone"), 1);
    EXPECT_EQ(bus->_currentPassangers, 2);
    // Riders become able to alight only when the stop at which they boarded is done; that is what
    // kept them seated above.
    for (BusNPC* npc : riders)
        EXPECT_TRUE(npc->isReadyToExit);
    // Raises the event a second time by hand. Riders already counted must not be added again, or
    // the count would be 4.
    GameEvents::GetInstance()->BusStopDone(0.0f, 0);
    EXPECT_EQ(bus->_currentPassangers, 2) << "a rider is counted once";

    stop->isLast = true;
    EnterStop(*bus);
    // Remembered because the door has already been opened at the first stop, and the log runs
    // through the whole test.
    const int exitEndsBefore = log.Count("PassengersExitEnd");
    Press(Action::DOOROPEN, 0);
    // Both have decided by the time the door press returns; no further time is run before this
    // check.
    EXPECT_EQ(bus->_currentPassangersExiting, 2);
    ASSERT_TRUE(RunUntil([&] { return bus->_currentPassangersExiting == 0; }, 40.0f));
    EXPECT_EQ(log.Count("PassengersExitEnd"), exitEndsBefore + 1);
    EXPECT_EQ(bus->_currentPassangers, 0);
    for (BusNPC* npc : riders) {
        EXPECT_FALSE(npc->isInBus);
        EXPECT_FALSE(npc->_seat);
        // Back under the manager, so the bus no longer carries them along when it drives off.
        EXPECT_EQ(npc->transform().Parent(), &manager.transform());
    }
    for (BusSeatPoint* seat : bus->GetComponentsInChildren<BusSeatPoint>())
        EXPECT_TRUE(seat->isAvailable);
    // They walk to the stop's leave point and go back to the pool.
    ASSERT_TRUE(RunUntil([&] { return !riders[0]->IsInUse && !riders[1]->IsInUse; }, 30.0f));
    for (BusNPC* npc : riders)
        EXPECT_FALSE(npc->gameObject()->activeSelf());
}

TEST_F(BusNPCTest, PassengersWalkingAwayFromTheLastStopAreNotAwaitedAtTheNext) {
    MakeBus({.seats = 4});
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> riders = BoardAtFirstStop(manager);
    stop->isLast = true;
    EnterStop(*bus);
    Press(Action::DOOROPEN, 0);
    // The count drops to zero when the riders are off the bus, which is before they reach the
    // leave point and return to the pool.
    ASSERT_TRUE(RunUntil([&] { return bus->_currentPassangersExiting == 0; }, 40.0f));
    UndoStopButtons(*bus);
    // Without this the test would prove nothing: riders already back in the pool could not be
    // mistaken for waiting ones.
    ASSERT_TRUE(riders[0]->IsInUse) << "still walking off to the leave point";
    // The bus is quick to the next bay: nobody waits there yet.
    stop->isLast = false;
    EnterStop(*bus);
    EXPECT_EQ(bus->passangersReadyToEnter, 0);
    EXPECT_EQ(bus->_currentPassangersEntering, 0);
}

TEST_F(BusNPCTest, RidersWhoStayEndTheAlightingTwoSecondsLater) {
    MakeBus({.seats = 4});
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> riders = BoardAtFirstStop(manager);
    // A seed under which both riders decide to stay.
    std::uint64_t seed = 1;
    for (;; ++seed) {
        // Repeats the draws the riders will make, one for each. When the first draw is below the
        // chance the second is skipped, which does no harm because the next round seeds again.
        Random::InitState(seed);
        const float first = Random::Value();
        if (first >= BusNPC::kAlightChance && Random::Value() >= BusNPC::kAlightChance) break;
    }
    EnterStop(*bus);
    const int exitEndsBefore = log.Count("PassengersExitEnd");
    // Seeded again right before the door opens, so draws made while entering the stop cannot shift
    // the two that were tested.
    Random::InitState(seed);
    Press(Action::DOOROPEN, 0);
    EXPECT_EQ(bus->_currentPassangersExiting, 0);
    EXPECT_TRUE(bus->IsRoutineRunning("CancelExit"));
    // Brackets the two seconds from both sides: nothing after 1.9 s, the event by 2.1 s.
    RunSeconds(1.9f);
    EXPECT_EQ(log.Count("PassengersExitEnd"), exitEndsBefore);
    RunSeconds(0.2f);
    EXPECT_EQ(log.Count("PassengersExitEnd"), exitEndsBefore + 1);
    for (BusNPC* npc : riders)
        EXPECT_TRUE(npc->isSitting);
}

TEST_F(BusNPCTest, OnlyRidersOfTheOpenedDoorDecide) {
    MakeBus({.seats = 4});
    BusNPCManager& manager = Manager({.normal = 4, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> riders = BoardAtFirstStop(manager);
    std::vector<BusNPC*> front, back;
    // Split by the door each rider boarded through, not by where it sits.
    for (BusNPC* npc : riders)
        (npc->_door.Get() == bus->doors[0].Get() ? front : back).push_back(npc);
    // With either group empty, the checks on it below would pass without testing anything.
    ASSERT_FALSE(front.empty());
    ASSERT_FALSE(back.empty());
    // Makes alighting certain, so the count for the opened door can be exact.
    stop->isLast = true;
    EnterStop(*bus);
    Press(Action::DOOROPEN, 1);
    EXPECT_EQ(bus->_currentPassangersExiting, static_cast<int>(back.size()));
    RunSeconds(0.5f);
    for (BusNPC* npc : front)
        EXPECT_TRUE(npc->isSitting) << "riders of the front door stay put";
    ASSERT_TRUE(RunUntil([&] { return bus->_currentPassangersExiting == 0; }, 40.0f));
    EXPECT_EQ(bus->_currentPassangers, static_cast<int>(front.size()));
    for (BusNPC* npc : back)
        EXPECT_FALSE(npc->isInBus);
}

TEST_F(BusNPCTest, ClearingTheLineSendsRidersBackToThePool) {
    MakeBus({.seats = 2});
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> riders = BoardAtFirstStop(manager);
    // Takes the riders off at once: no door is open and no time is run before the checks.
    GameEvents::GetInstance()->GameRestart();
    for (BusNPC* npc : riders) {
        EXPECT_FALSE(npc->IsInUse);
        EXPECT_FALSE(npc->isInBus);
        EXPECT_FALSE(npc->isSitting);
        EXPECT_EQ(npc->transform().Parent(), &manager.transform());
    }
    for (BusSeatPoint* seat : bus->GetComponentsInChildren<BusSeatPoint>())
        EXPECT_TRUE(seat->isAvailable);
    // Both can be handed out again, which shows that they are really free and not just taken off
    // the bus.
    EXPECT_EQ(manager.GetNPCs().size(), 2u);
}

TEST_F(BusNPCTest, APassengerLeftWaitingGoesBackToThePoolOnceNobodySeesIt) {
    BusNPCManager& manager = Manager({.normal = 1, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> waiting = Wait(manager);
    // Called directly in place of the engine's visibility callback, so no camera is needed. While
    // _isActive is set, going out of sight must not free the passenger, or it would vanish from a
    // stop still being served.
    waiting[0]->OnBecameInvisible();
    EXPECT_TRUE(waiting[0]->IsInUse) << "still waiting for the bus";
    waiting[0]->_isActive = false;
    waiting[0]->OnBecameInvisible();
    EXPECT_FALSE(waiting[0]->IsInUse);
}

}  // namespace
}  // namespace busline_test
