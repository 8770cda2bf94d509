#include "busline/BusNPC.h"

#include <map>

#include <glm/gtc/epsilon.hpp>

#include "busline/BuslineTestSupport.h"

namespace busline_test {
namespace {

bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 0.05f) {
    return glm::length(a - b) <= tolerance;
}

class BusNPCTest : public BuslineTest {
protected:
    void SetUp() override {
        BuslineTest::SetUp();
        TestBus::InstallLinks();
        BusServiceLinks::currentLineHasElderlyPassengers = [this] { return elderly; };
        BusServiceLinks::currentLineHasDisabledPassengers = [this] { return disabled; };
        BusServiceLinks::currentStopIsLast = [this] { return lastStop; };
        BusServiceLinks::currentStopLeavePoints = [] {
            return std::vector<glm::vec3>{{12.0f, 0.0f, 4.0f}};
        };
        BusServiceLinks::currentVehicle = [this] { return bus ? &bus->vehicle() : nullptr; };
        BusServiceLinks::playAnimation = [this](GameObject& target, std::string_view state) {
            states[target.name].emplace_back(state);
        };
    }

    BusNPCManager& Manager(PassengerPrefabs::Pools pools) {
        return *PassengerPrefabs::BuildManager(pools)->GetComponent<BusNPCManager>();
    }

    /// What a stop does when it is shown: the passengers wait in a row
    /// beside the bus, 1 m apart, facing it.
    std::vector<BusNPC*> Wait(BusNPCManager& manager, glm::vec3 first = {4.0f, 0.0f, 4.0f}) {
        std::vector<BusNPC*> waiting = manager.GetNPCs();
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            BusNPC* npc = waiting[i];
            npc->_isActive = true;
            npc->IsInUse = true;
            npc->transform().SetPosition(first +
                                         glm::vec3(0.0f, 0.0f, -1.5f * static_cast<float>(i)));
            npc->transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
            npc->gameObject()->SetActive(true);
        }
        return waiting;
    }

    static bool AllSettled(const std::vector<BusNPC*>& npcs) {
        return std::all_of(npcs.begin(), npcs.end(),
                           [](const BusNPC* n) { return n->isSitting || n->isStanding; });
    }

    const std::string& LastState(const BusNPC& npc) {
        return states[npc.gameObject()->name].back();
    }

    /// Boards everyone waiting through both doors of an empty bus, each by
    /// the door nearest to it, and completes the stop.
    std::vector<BusNPC*> BoardAtFirstStop(BusNPCManager& manager) {
        std::vector<BusNPC*> riders = Wait(manager);
        bus->EnterStop();
        bus->OpenDoor(0);
        bus->OpenDoor(1);
        EXPECT_TRUE(RunUntil([&] { return AllSettled(riders); }, 40.0f));
        bus->StopDone();
        return riders;
    }

    bool elderly = false;
    bool disabled = false;
    bool lastStop = false;
    TestBus* bus = nullptr;
    std::map<std::string, std::vector<std::string>> states;
};

// --- pools --------------------------------------------------------------------------------

TEST_F(BusNPCTest, EachStopGetsAtMostFivePassengersAndOneOfEachSpecialKind) {
    struct Case {
        const char* what;
        bool elderly, disabled;
        int normalInUse, oldInUse;
        int wantOld, wantWheel, wantNormal;
    };
    const Case cases[] = {
        {"both kinds, full pools", true, true, 0, 0, 1, 1, 3},
        {"neither kind", false, false, 0, 0, 0, 0, 5},
        {"elderly only", true, false, 0, 0, 1, 0, 4},
        {"wheelchair only", false, true, 0, 0, 0, 1, 4},
        {"the elderly all riding", true, true, 0, 2, 0, 1, 4},
        {"few ordinary ones free", true, true, 4, 0, 1, 1, 2},
    };
    for (const Case& c : cases) {
        BusNPCManager& manager = Manager({.normal = 6, .elderly = 2, .wheelchair = 2});
        for (int i = 0; i < c.normalInUse; ++i)
            manager.normalPool[static_cast<std::size_t>(i)]->IsInUse = true;
        for (int i = 0; i < c.oldInUse; ++i)
            manager.oldPool[static_cast<std::size_t>(i)]->IsInUse = true;
        elderly = c.elderly;
        disabled = c.disabled;
        const std::vector<BusNPC*> taken = manager.GetNPCs();
        int old = 0, wheel = 0, normal = 0;
        for (const BusNPC* npc : taken) {
            EXPECT_TRUE(npc->IsInUse) << c.what;
            EXPECT_FALSE(npc->gameObject()->activeSelf()) << c.what;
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
        GameObject::Destroy(manager.gameObject());
        engine.Frame(0.02f);
    }
}

TEST_F(BusNPCTest, TakenCharactersAreClearedBackToThePool) {
    BusNPCManager& manager = Manager({.normal = 1, .elderly = 0, .wheelchair = 0});
    BusNPC& npc = *manager.normalPool[0];
    npc.isReadyToExit = true;
    npc.pathCounter = 3;
    npc._target = {1.0f, 2.0f, 3.0f};
    npc.transform().SetLocalPosition({5.0f, 0.0f, 5.0f});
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
    bus = BuildTestBus({.seats = 4});
    BusNPCManager& manager = Manager({.normal = 3, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> waiting = Wait(manager);
    bus->EnterStop();
    EXPECT_EQ(bus->readyToEnter, 3);
    EXPECT_EQ(bus->entering, 3);

    RunSeconds(2.0f);
    for (BusNPC* npc : waiting)
        EXPECT_FALSE(npc->IsEntering) << "no door is open yet";

    bus->OpenDoor(0);
    ASSERT_TRUE(RunUntil([&] { return AllSettled(waiting); }, 40.0f));
    EXPECT_EQ(bus->enterEnds, 1);
    EXPECT_EQ(bus->totalPassangers, 3);
    EXPECT_EQ(bus->entering, 0);
    for (BusNPC* npc : waiting) {
        ASSERT_TRUE(npc->_seat);
        EXPECT_TRUE(npc->isSitting);
        EXPECT_TRUE(npc->isInBus);
        EXPECT_FALSE(npc->IsEntering);
        EXPECT_FALSE(npc->_seat->isAvailable);
        EXPECT_EQ(npc->_door.Get(), bus->doors[0].Get());
        EXPECT_EQ(npc->transform().Parent(), &bus->transform()) << "riders ride on the bus body";
        EXPECT_TRUE(Near(npc->transform().Position(), npc->_seat->transform().Position()));
        EXPECT_EQ(LastState(*npc), "StandToSit");
        const std::vector<std::string>& played = states[npc->gameObject()->name];
        EXPECT_NE(std::find(played.begin(), played.end(), "Walk"), played.end());
        EXPECT_NE(std::find(played.begin(), played.end(), "Stairs"), played.end());
    }

    // Riders move with the bus.
    const glm::vec3 before = waiting[0]->transform().Position();
    bus->transform().SetPosition({10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(waiting[0]->transform().Position(), before + glm::vec3(10.0f, 0.0f, 0.0f)));
}

TEST_F(BusNPCTest, ElderlyNeedALoweredDoorAndWheelchairsThePlatform) {
    bus = BuildTestBus({.seats = 4, .wheelchairPlaces = 1});
    elderly = true;
    disabled = true;
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 1, .wheelchair = 1});
    std::vector<BusNPC*> waiting = Wait(manager);
    BusNPC* old = waiting[0];
    BusNPC* wheel = waiting[1];
    ASSERT_TRUE(old->isOld);
    ASSERT_TRUE(wheel->isOnWheel);
    bus->EnterStop();
    EXPECT_EQ(bus->readyToEnter, 4);

    bus->OpenDoor(0);
    bus->OpenDoor(1);
    const glm::vec3 oldAt = old->transform().Position();
    const glm::vec3 wheelAt = wheel->transform().Position();
    ASSERT_TRUE(RunUntil([&] { return waiting[2]->isSitting && waiting[3]->isSitting; }, 40.0f));
    EXPECT_EQ(old->transform().Position(), oldAt) << "the bus does not kneel yet";
    EXPECT_EQ(wheel->transform().Position(), wheelAt) << "the platform is not out yet";
    EXPECT_FALSE(old->readyToEnter);
    EXPECT_FALSE(wheel->readyToEnter);
    EXPECT_EQ(bus->enterEnds, 0);
    EXPECT_EQ(bus->entering, 2);

    bus->Kneel();
    bus->PlatformOut();
    ASSERT_TRUE(RunUntil([&] { return AllSettled(waiting); }, 40.0f));
    EXPECT_EQ(bus->enterEnds, 1);
    EXPECT_EQ(wheel->_door.Get(), bus->doors[1].Get()) << "wheelchairs use the wheelchair door";
    ASSERT_TRUE(wheel->_seat);
    EXPECT_TRUE(wheel->_seat->forWheelChair);
    EXPECT_EQ(LastState(*wheel), "SittingIdle");
    ASSERT_TRUE(old->_seat);
    EXPECT_FALSE(old->_seat->forWheelChair);
    const std::vector<std::string>& wheelStates = states[wheel->gameObject()->name];
    EXPECT_EQ(std::find(wheelStates.begin(), wheelStates.end(), "Stairs"), wheelStates.end());
    EXPECT_NE(std::find(wheelStates.begin(), wheelStates.end(), "Wheelchair"), wheelStates.end());
}

TEST_F(BusNPCTest, ABusThatCannotKneelOrLiftDoesNotWaitForThoseItCannotTake) {
    bus = BuildTestBus();
    bus->canBeLowered = false;
    bus->hasPlatform = false;
    elderly = true;
    disabled = true;
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 1, .wheelchair = 1});
    std::vector<BusNPC*> waiting = Wait(manager);
    bus->EnterStop();
    EXPECT_EQ(bus->readyToEnter, 2);
    bus->Kneel();
    bus->OpenDoor(0);
    bus->OpenDoor(1);
    ASSERT_TRUE(RunUntil([&] { return bus->enterEnds == 1; }, 40.0f));
    for (BusNPC* left : {waiting[0], waiting[1]}) {
        EXPECT_FALSE(left->isInBus);
        EXPECT_FALSE(left->_isActive);
        EXPECT_FALSE(left->IsEntering);
        EXPECT_TRUE(left->IsInUse);
    }
    EXPECT_EQ(LastState(*waiting[0]), "Idle");
    EXPECT_EQ(LastState(*waiting[1]), "SittingIdle");
}

TEST_F(BusNPCTest, AClosedDoorStopsThoseWalkingToItUntilItOpensAgain) {
    bus = BuildTestBus();
    BusNPCManager& manager = Manager({.normal = 1, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> waiting = Wait(manager, {6.0f, 0.0f, 4.0f});
    bus->EnterStop();
    bus->OpenDoor(0);
    RunSeconds(1.0f);
    bus->CloseDoor(0);
    const glm::vec3 stoppedAt = waiting[0]->transform().Position();
    RunSeconds(2.0f);
    EXPECT_FALSE(waiting[0]->_isActive);
    EXPECT_EQ(waiting[0]->transform().Position(), stoppedAt);
    bus->OpenDoor(0);
    EXPECT_TRUE(RunUntil([&] { return AllSettled(waiting); }, 30.0f));
}

TEST_F(BusNPCTest, APassengerWaitsBehindAnotherOnceForASecond) {
    bus = BuildTestBus();
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> waiting = manager.GetNPCs();
    // Both in a line on the way to the front door, the second 0.8 m behind.
    const glm::vec3 spots[] = {{4.0f, 0.0f, 4.0f}, {4.8f, 0.0f, 4.0f}};
    for (int i = 0; i < 2; ++i) {
        waiting[i]->_isActive = true;
        waiting[i]->transform().SetPosition(spots[i]);
        waiting[i]->transform().SetEulerAngles({0.0f, -90.0f, 0.0f});
        waiting[i]->gameObject()->SetActive(true);
    }
    engine.Frame(0.02f);
    bus->EnterStop();
    bus->OpenDoor(0);
    RunSeconds(0.3f);
    EXPECT_LT(waiting[0]->transform().Position().x, 3.8f);
    EXPECT_EQ(waiting[1]->transform().Position(), spots[1]) << "it waits behind the first";
    EXPECT_TRUE(waiting[1]->isCasting);
    RunSeconds(0.9f);
    EXPECT_FALSE(waiting[1]->isCasting) << "it gives up waiting after a second";
    EXPECT_LT(waiting[1]->transform().Position().x, spots[1].x);
    EXPECT_TRUE(RunUntil([&] { return AllSettled(waiting); }, 30.0f));
}

TEST_F(BusNPCTest, WithNoSeatOfItsKindFreeAPassengerStandsInTheAisle) {
    bus = BuildTestBus({.seats = 1, .wheelchairPlaces = 0});
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> riders = BoardAtFirstStop(manager);
    const BusNPC* standing = riders[0]->isStanding ? riders[0] : riders[1];
    const BusNPC* seated = riders[0]->isStanding ? riders[1] : riders[0];
    EXPECT_TRUE(seated->isSitting);
    EXPECT_TRUE(standing->isStanding);
    EXPECT_FALSE(standing->_seat);
    EXPECT_TRUE(Near(standing->transform().Position(),
                     bus->transform().Find("PathPoints/AisleFront")->Position()));
    EXPECT_EQ(bus->riding, 2) << "a standing rider counts as aboard";

    lastStop = true;
    bus->EnterStop();
    bus->OpenDoor(0);
    EXPECT_TRUE(RunUntil(
        [&] { return bus->riding == 0 && !riders[0]->IsInUse && !riders[1]->IsInUse; }, 40.0f));
}

// --- alighting -----------------------------------------------------------------------------

TEST_F(BusNPCTest, NobodyAlightsWhereTheyBoardedAndEveryoneAtTheLastStop) {
    bus = BuildTestBus({.seats = 4});
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> riders = Wait(manager);
    bus->EnterStop();
    bus->OpenDoor(0);
    ASSERT_TRUE(RunUntil([&] { return AllSettled(riders); }, 40.0f));
    // The door opens again before the stop is over: the new riders stay put.
    bus->OpenDoor(0);
    RunSeconds(3.0f);
    EXPECT_EQ(bus->Count(PassengerCall::PassangerExitStart), 0);
    EXPECT_EQ(bus->Count(PassengerCall::PassangerExitCanceled), 0);
    for (BusNPC* npc : riders)
        EXPECT_TRUE(npc->isSitting);

    bus->StopDone();
    EXPECT_EQ(bus->riding, 2);
    for (BusNPC* npc : riders)
        EXPECT_TRUE(npc->isReadyToExit);
    bus->StopDone();
    EXPECT_EQ(bus->riding, 2) << "a rider is counted once";

    lastStop = true;
    bus->EnterStop();
    const int exitEndsBefore = bus->exitEnds;
    bus->OpenDoor(0);
    EXPECT_EQ(bus->Count(PassengerCall::PassangerExitStart), 2);
    EXPECT_EQ(bus->exiting, 2);
    ASSERT_TRUE(RunUntil([&] { return bus->exiting == 0; }, 40.0f));
    EXPECT_EQ(bus->exitEnds, exitEndsBefore + 1);
    EXPECT_EQ(bus->riding, 0);
    for (BusNPC* npc : riders) {
        EXPECT_FALSE(npc->isInBus);
        EXPECT_FALSE(npc->_seat);
        EXPECT_EQ(npc->transform().Parent(), &manager.transform());
    }
    for (BusSeatPoint* seat : bus->GetComponentsInChildren<BusSeatPoint>())
        EXPECT_TRUE(seat->isAvailable);
    // They walk to the stop's leave point and go back to the pool.
    ASSERT_TRUE(RunUntil([&] { return !riders[0]->IsInUse && !riders[1]->IsInUse; }, 30.0f));
    for (BusNPC* npc : riders)
        EXPECT_FALSE(npc->gameObject()->activeSelf());
}

TEST_F(BusNPCTest, RidersWhoStayEndTheAlightingTwoSecondsLater) {
    bus = BuildTestBus({.seats = 4});
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 0, .wheelchair = 0});
    BoardAtFirstStop(manager);
    // A seed under which both riders decide to stay.
    std::uint64_t seed = 1;
    for (;; ++seed) {
        Random::InitState(seed);
        const float first = Random::Value();
        if (first >= BusNPC::kAlightChance && Random::Value() >= BusNPC::kAlightChance) break;
    }
    bus->EnterStop();
    const int exitEndsBefore = bus->exitEnds;
    Random::InitState(seed);
    bus->OpenDoor(0);
    EXPECT_EQ(bus->Count(PassengerCall::PassangerExitCanceled), 2);
    EXPECT_EQ(bus->Count(PassengerCall::PassangerExitStart), 0);
    RunSeconds(1.9f);
    EXPECT_EQ(bus->exitEnds, exitEndsBefore);
    RunSeconds(0.2f);
    EXPECT_EQ(bus->exitEnds, exitEndsBefore + 1);
}

TEST_F(BusNPCTest, EveryRiderOfTheOpenedDoorEitherAlightsOrStays) {
    bus = BuildTestBus({.seats = 4});
    BusNPCManager& manager = Manager({.normal = 4, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> riders = BoardAtFirstStop(manager);
    const auto decisions = [&] {
        return bus->Count(PassengerCall::PassangerExitStart) +
               bus->Count(PassengerCall::PassangerExitCanceled);
    };
    const int backRiders =
        static_cast<int>(std::count_if(riders.begin(), riders.end(), [&](BusNPC* n) {
            return n->_door.Get() == bus->doors[1].Get();
        }));
    ASSERT_GT(backRiders, 0);
    ASSERT_LT(backRiders, 4);
    bus->EnterStop();
    bus->OpenDoor(1);
    EXPECT_EQ(decisions(), backRiders) << "only riders of the back door decide";
    bus->OpenDoor(0);
    EXPECT_EQ(decisions(), 4);
    ASSERT_TRUE(RunUntil([&] { return bus->exiting == 0; }, 40.0f));
    EXPECT_EQ(bus->riding, 4 - bus->Count(PassengerCall::PassangerExitStart));
}

TEST_F(BusNPCTest, ClearingTheLineSendsRidersBackToThePool) {
    bus = BuildTestBus({.seats = 2});
    BusNPCManager& manager = Manager({.normal = 2, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> riders = BoardAtFirstStop(manager);
    GameEvents::GetInstance()->GameRestart();
    for (BusNPC* npc : riders) {
        EXPECT_FALSE(npc->IsInUse);
        EXPECT_FALSE(npc->isInBus);
        EXPECT_FALSE(npc->isSitting);
        EXPECT_EQ(npc->transform().Parent(), &manager.transform());
    }
    for (BusSeatPoint* seat : bus->GetComponentsInChildren<BusSeatPoint>())
        EXPECT_TRUE(seat->isAvailable);
    EXPECT_EQ(manager.GetNPCs().size(), 2u);
}

TEST_F(BusNPCTest, APassengerLeftWaitingGoesBackToThePoolOnceNobodySeesIt) {
    BusNPCManager& manager = Manager({.normal = 1, .elderly = 0, .wheelchair = 0});
    std::vector<BusNPC*> waiting = Wait(manager);
    waiting[0]->OnBecameInvisible();
    EXPECT_TRUE(waiting[0]->IsInUse) << "still waiting for the bus";
    waiting[0]->_isActive = false;
    waiting[0]->OnBecameInvisible();
    EXPECT_FALSE(waiting[0]->IsInUse);
}

}  // namespace
}  // namespace busline_test
