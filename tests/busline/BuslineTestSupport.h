#pragma once
// Shared by the passenger and cash-desk tests: the bus tests' game (a fresh
// store, an Engine with physics, the event hubs and a game controller), a
// small two-door bus around the real `Vehicle`, and the player's stop
// buttons.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "busline/BusNPC.h"
#include "busline/BusNPCManager.h"
#include "busline/PassengerPrefabs.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/Random.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/BusPathPoints.h"
#include "vehicle/BusSeatPoint.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/UIButtonFunction.h"

namespace busline_test {

using Action = UIButtonFunction::BusAction;

/// A walkable point of a test interior, in the bus's frame.
struct PointLayout {
    std::string name;
    glm::vec3 position{0.0f};
    std::vector<std::string> links;
    std::vector<std::string> seats;
};

/// A two-door bus, doors on the right (+x): the front door at z = +4
/// (index 0), the back door with the platform at z = −2 (index 1). The aisle
/// runs along x = 0 with a point at the body's origin; seats sit either side
/// of it, wheelchair places by the back door.
struct TestBusModel {
    int seats = 4;
    int wheelchairPlaces = 1;
    bool canBeLowered = true;
    bool hasPlatform = true;
    glm::vec3 position{0.0f};
};

inline GameObject* Child(Transform& parent, const std::string& name, const glm::vec3& position) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetLocalPosition(position);
    return object;
}

inline Vehicle* BuildTestBus(const TestBusModel& model = {}) {
    GameObject* root = GameObject::Create("Bus");
    root->transform().SetPosition(model.position);
    // Held in the air by nothing: a released bus stands where it is.
    auto* body = root->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* bus = root->AddComponent<Vehicle>();
    bus->canBeLowered = model.canBeLowered;
    if (model.hasPlatform) {
        auto* platform =
            Child(root->transform(), "Platform", {1.3f, 0.0f, -2.0f})->AddComponent<Animator>();
        if (auto controller = BusPrefab::LoadAnimator("platform"))
            platform->SetController(*controller);
        bus->platform = platform;
    }

    GameObject* points = Child(root->transform(), "PathPoints", {});
    auto point = [&](const char* name, glm::vec3 at) {
        return Child(points->transform(), name, at)->AddComponent<BusPathPoints>();
    };
    BusPathPoints* front = point("Front", {0.6f, 0.0f, 4.0f});
    BusPathPoints* aisleFront = point("AisleFront", {0.0f, 0.0f, 3.0f});
    BusPathPoints* aisleBack = point("AisleBack", {0.0f, 0.0f, 0.0f});
    BusPathPoints* back = point("Back", {0.6f, 0.0f, -2.0f});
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

/// The bus tests' game with a seeded Random.
class BuslineTest : public BusGameTest {
protected:
    void SetUp() override {
        BusGameTest::SetUp();
        Random::InitState(7);
    }

    /// Makes `bus` the game controller's current bus, as the garage does
    /// (its body stays kinematic: the test bus has no wheels).
    void Drive(Vehicle* bus) {
        controller->currentVehicle = bus;
        bus->isActive = true;
    }
    /// Both stop-zone sensors in a stop's bay.
    static void EnterStop(Vehicle& bus) {
        bus.ActivateTrigger();
        bus.ActivateTrigger();
    }
    /// A stop button of the HUD.
    static void Press(Action action, int door = 0) {
        HudEvents::GetInstance()->BusButtonPressed(action, door);
    }
    /// What the player does last at a stop: closes the open doors, takes
    /// the platform in and raises the bus.
    static void UndoStopButtons(Vehicle& bus) {
        for (std::size_t i = 0; i < bus.doors.size(); ++i) {
            if (bus.doors[i]->isOpen) Press(Action::DOORCLOSE, static_cast<int>(i));
        }
        const bool platformOut =
            std::any_of(bus.doors.begin(), bus.doors.end(),
                        [](const auto& door) { return door->isForWheel && door->isPlatformOpen; });
        if (bus.platform && platformOut) Press(Action::PLATFORMIN);
        if (bus._down) Press(Action::SUSPENSION);
    }

    /// Runs 0.02 s frames until `done` holds or `seconds` of game time pass;
    /// whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / kStep);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine->Frame(kStep);
        }
        return done();
    }
    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds / kStep)); }
};

}  // namespace busline_test
