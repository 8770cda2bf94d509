#pragma once
// Shared by the passenger and cash-desk tests: an Engine with the event hubs,
// a small two-door bus interior, and `TestBus`, a stand-in for the player's
// bus that keeps the passenger counters and runs the stop sequence the way
// the bus does, reached through the bus-service links.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "busline/BusDoorPoint.h"
#include "busline/BusNPC.h"
#include "busline/BusNPCManager.h"
#include "busline/BusPathPoints.h"
#include "busline/BusSeatPoint.h"
#include "busline/PassengerPrefabs.h"
#include "busline/detail/BusServiceLinks.h"
#include "core/GameEvents.h"
#include "core/GameScenes.h"
#include "core/HudEvents.h"
#include "core/ProjectSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"
#include "vehicle/Vehicle.h"

namespace busline_test {

using citybus::busline::BusServiceLinks;
using citybus::busline::PassengerCall;

/// The player's bus as the passengers see it: its counters and flags, and
/// the stop sequence (enter the bay, kneel, platform, doors, stop done).
class TestBus : public Component {
public:
    bool canBeLowered = true;
    bool hasPlatform = true;
    bool onBusStop = false;
    int entering = 0;
    int exiting = 0;
    int riding = 0;
    int readyToEnter = 0;
    int totalPassangers = 0;
    int enterEnds = 0;
    int exitEnds = 0;
    std::vector<PassengerCall> calls;
    std::vector<ObjectPtr<BusDoorPoint>> doors;

    Vehicle& vehicle() const { return *GetComponent<Vehicle>(); }

    void Call(PassengerCall call) {
        calls.push_back(call);
        switch (call) {
            case PassengerCall::PassangerEnterStart:
                ++entering;
                break;
            case PassengerCall::PassangerEnterEnd:
                ++totalPassangers;
                if (entering-- == 1) GameEvents::GetInstance()->PassengersEnterEnd(nullptr);
                break;
            case PassengerCall::PassangerExitStart:
                ++exiting;
                break;
            case PassengerCall::PassangerExitEnd:
                --riding;
                if (--exiting == 0) GameEvents::GetInstance()->PassengersExitEnd();
                break;
            case PassengerCall::AddPassanger:
                ++riding;
                break;
            case PassengerCall::PassangerExitCanceled:
                StopRoutine("CancelExit");
                StartRoutine("CancelExit", CancelExit());
                break;
            case PassengerCall::PassangerExitCanceledClear:
                StopRoutine("CancelExit");
                break;
            case PassengerCall::ReadyToEnter:
                ++readyToEnter;
                break;
        }
    }
    int Count(PassengerCall call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    void EnterStop() {
        onBusStop = true;
        GameEvents::GetInstance()->VehicleEnterBusStop(&vehicle());
    }
    void Kneel() {
        for (auto& door : doors)
            door->Lower();
    }
    void PlatformOut() {
        for (auto& door : doors) {
            if (door->isForWheel) door->OpenPlatform();
        }
    }
    void OpenDoor(int index) {
        BusDoorPoint* door = doors[static_cast<std::size_t>(index)].Get();
        door->Open();
        GameEvents::GetInstance()->VehicleDoorOpen(door);
        // The bus lets boarding start at once when nobody rides.
        if (riding == 0) GameEvents::GetInstance()->PassengersExitEnd();
    }
    void CloseDoor(int index) {
        BusDoorPoint* door = doors[static_cast<std::size_t>(index)].Get();
        door->Close();
        GameEvents::GetInstance()->VehicleDoorClose(door);
    }
    void StopDone() {
        GameEvents::GetInstance()->BusStopDone(0.0f, 0);
        entering = 0;
        readyToEnter = 0;
        onBusStop = false;
        for (auto& door : doors) {
            door->Close();
            door->Raise();
            door->ClosePlatform();
        }
    }

    void OnEnable() override {
        connections_.Listen(GameEvents::OnPassengersEnterEnd, [this](BusLine*) { ++enterEnds; });
        connections_.Listen(GameEvents::OnPassengersExitEnd, [this] { ++exitEnds; });
    }
    void OnDisable() override { connections_.DisconnectAll(); }

    /// Points the bus links at the TestBus of whichever bus is asked about.
    static void InstallLinks() {
        auto of = [](const Vehicle& v) -> TestBus& { return *v.GetComponent<TestBus>(); };
        BusServiceLinks::vehicleCanBeLowered = [of](const Vehicle& v) {
            return of(v).canBeLowered;
        };
        BusServiceLinks::vehicleHasPlatform = [of](const Vehicle& v) { return of(v).hasPlatform; };
        BusServiceLinks::vehicleOnBusStop = [of](const Vehicle& v) { return of(v).onBusStop; };
        BusServiceLinks::vehicleLeaveBusStop = [of](Vehicle& v) { of(v).onBusStop = false; };
        BusServiceLinks::vehicleDoors = [of](const Vehicle& v) {
            std::vector<BusDoorPoint*> doors;
            for (auto& door : of(v).doors)
                doors.push_back(door.Get());
            return doors;
        };
        BusServiceLinks::vehiclePassengerCall = [of](Vehicle& v, PassengerCall call) {
            of(v).Call(call);
        };
    }

private:
    Routine CancelExit() {
        co_await WaitForSeconds(2.0f);
        GameEvents::GetInstance()->PassengersExitEnd();
    }
    EventConnections connections_;
};

/// A walkable point, a seat or a door of a test interior, in the bus's frame.
struct PointSpec {
    std::string name;
    glm::vec3 position{0.0f};
    std::vector<std::string> links;
    std::vector<std::string> seats;
};

/// A two-door bus, 12 m long, doors on the right (+x): the front door at
/// z = +4 (index 0), the back door with the platform at z = −2 (index 1).
/// The aisle runs along x = 0; seats sit either side of it, wheelchair
/// places by the back door.
struct TestBusModel {
    int seats = 4;
    int wheelchairPlaces = 1;
    glm::vec3 position{0.0f};
    float yawDegrees = 0.0f;
};

inline GameObject* Child(Transform& parent, const std::string& name, const glm::vec3& position) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetLocalPosition(position);
    return object;
}

inline TestBus* BuildTestBus(const TestBusModel& model = {}) {
    GameObject* root = GameObject::Create("Bus");
    root->transform().SetPosition(model.position);
    root->transform().SetEulerAngles({0.0f, model.yawDegrees, 0.0f});
    root->AddComponent<Rigidbody>()->SetKinematic(true);
    root->AddComponent<Vehicle>();
    auto* bus = root->AddComponent<TestBus>();

    GameObject* points = Child(root->transform(), "PathPoints", {});
    auto* front =
        Child(points->transform(), "Front", {0.6f, 0.0f, 4.0f})->AddComponent<BusPathPoints>();
    auto* aisleFront =
        Child(points->transform(), "AisleFront", {0.0f, 0.0f, 3.0f})->AddComponent<BusPathPoints>();
    auto* aisleBack =
        Child(points->transform(), "AisleBack", {0.0f, 0.0f, 0.0f})->AddComponent<BusPathPoints>();
    auto* back =
        Child(points->transform(), "Back", {0.6f, 0.0f, -2.0f})->AddComponent<BusPathPoints>();
    front->pathPointsData = {aisleFront};
    aisleFront->pathPointsData = {front, aisleBack};
    aisleBack->pathPointsData = {aisleFront, back};
    back->pathPointsData = {aisleBack};

    GameObject* seats = Child(root->transform(), "Seats", {});
    for (int i = 0; i < model.seats; ++i) {
        const float side = i % 2 == 0 ? -0.7f : 0.7f;
        const float z = 3.0f - 1.0f * static_cast<float>(i / 2);
        auto* seat = Child(seats->transform(), "Seat_" + std::to_string(i), {side, 0.0f, z})
                         ->AddComponent<BusSeatPoint>();
        (i < 2 ? aisleFront : aisleBack)->seatPointsData.push_back(seat);
    }
    for (int i = 0; i < model.wheelchairPlaces; ++i) {
        auto* place = Child(seats->transform(), "Wheel_" + std::to_string(i),
                            {-0.7f, 0.0f, -2.0f - 1.0f * static_cast<float>(i)})
                          ->AddComponent<BusSeatPoint>();
        place->forWheelChair = true;
        back->seatPointsData.push_back(place);
    }

    GameObject* doors = Child(root->transform(), "Doors", {});
    auto* frontDoor =
        Child(doors->transform(), "FrontDoor", {1.3f, 0.0f, 4.0f})->AddComponent<BusDoorPoint>();
    frontDoor->pathPointData = front;
    auto* backDoor =
        Child(doors->transform(), "BackDoor", {1.3f, 0.0f, -2.0f})->AddComponent<BusDoorPoint>();
    backDoor->pathPointData = back;
    backDoor->isForWheel = true;
    bus->doors = {frontDoor, backDoor};
    return bus;
}

/// An Engine with the event hubs in a scene, the project's layers, a seeded
/// Random and every bus-service link back to "absent".
class BuslineTest : public testing::Test {
protected:
    void SetUp() override {
        BusServiceLinks::Reset();
        SceneManager::CreateScene("City");
        ProjectSettings::Apply();
        GameScenes::BuildStart();
        Random::InitState(7);
    }
    void TearDown() override {
        SceneManager::UnloadEverything();
        BusServiceLinks::Reset();
    }

    /// Runs 0.02 s frames until `done` holds or `seconds` of game time pass;
    /// whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / 0.02f);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.Frame(0.02f);
        }
        return done();
    }
    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / 0.02f), 0.02f); }

    Engine engine;
};

}  // namespace busline_test
