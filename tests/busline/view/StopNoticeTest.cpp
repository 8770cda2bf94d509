// What the driving HUD says at a stop: the bus against the bay (ahead, in,
// which sensor is out) and what to do or what keeps the bus standing.
#include "busline/view/StopNotice.h"

#include "busline/BusStop.h"
#include "busline/BusStopMark.h"
#include "hubs/HudEvents.h"
#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/Time.h"
#include "vehicle/BusTestSupport.h"

namespace {

using BusAction = UIButtonFunction::BusAction;

/// The low-floor bus on a line, a stop whose bay lies ahead of it.
class StopNoticeTest : public BusGameTest {
protected:
    void SetUp() override {
        BusGameTest::SetUp();
        bus = SpawnBus("bus3");
        ASSERT_NE(bus, nullptr);
        BusLine* line = MakeLine();
        line->busStops.resize(4);
        SelectBusAndLine(bus, line);
        stop = GameObject::Create("Market")->AddComponent<BusStop>();
        stop->busStopName = "Market";
        GameObject* bay = GameObject::Create("Bay", stop->transform());
        stop->collider = bay;
        bay->AddComponent<BusStopMark>()->busStop = stop;
        // The bay's x axis points against the traffic (+z).
        bay->transform().SetRotation(Rotations::Euler(0.0f, 90.0f, 0.0f));
        trigger = GameObject::Create("Trigger", bay->transform());
        trigger->tag = "Objective";
        auto* box = trigger->AddComponent<BoxCollider>();
        // The low-floor bus's bay: its sensors stand 2.75 m either side.
        box->SetSize(glm::vec3(6.5f, 4.0f, 1.7f));
        box->SetTrigger(true);
        PlaceBay(40.0f);
    }

    /// The bay's middle `metres` ahead of the bus's middle.
    void PlaceBay(float metres) {
        trigger->transform().SetPosition(bus->transform().Position() +
                                         glm::vec3(0.0f, 1.0f, metres));
        Frames(2);
    }

    static void Press(BusAction action, int door = -1) {
        HudEvents::GetInstance()->BusButtonPressed(action, door);
    }

    std::string Bay() const { return StopNotice::Bay(*bus, stop); }
    std::string Advice() const { return StopNotice::Advice(*bus, stop, Time::GameTime()); }

    Vehicle* bus = nullptr;
    BusStop* stop = nullptr;
    GameObject* trigger = nullptr;
};

TEST_F(StopNoticeTest, TheBayAheadInItAndWhichSensorIsOut) {
    EXPECT_EQ(StopNotice::Bay(*bus, nullptr), "");
    EXPECT_EQ(Bay(), "Bay ahead: 40 m");
    PlaceBay(StopNotice::kBayAheadMetres + 10.0f);
    EXPECT_EQ(Bay(), "") << "too far to mention";
    // Over the rear sensor only.
    PlaceBay(-3.0f);
    EXPECT_EQ(StopNotice::SensorsOut(*bus), "front");
    EXPECT_EQ(bus->triggersActive, 1);
    // Both in: the stop begins.
    PlaceBay(0.0f);
    EXPECT_EQ(bus->triggersActive, 2);
    EXPECT_EQ(Bay(), "In the bay");
    EXPECT_EQ(Advice(), "Open the doors [O], kneel [K], ramp [P]");
    PlaceBay(3.0f);
    EXPECT_EQ(Bay(), "Not fully in the bay: rear sensor out");
    EXPECT_EQ(Advice(), "") << "nothing to open out of the bay";
    PlaceBay(60.0f);
    EXPECT_EQ(Bay(), "Out of the bay: drive back in");
}

TEST_F(StopNoticeTest, WhatKeepsTheBusStandingAndWhyAPressWasRefused) {
    Press(BusAction::DOOROPEN, 0);
    EXPECT_EQ(Advice(), "Doors, kneeling and ramp work in the bay of the next stop");
    Frames(static_cast<int>(StopNotice::kRefusalSeconds / kStep / 0.9f) + 10);
    EXPECT_EQ(Advice(), "") << "the refusal is explained for a while";

    PlaceBay(0.0f);
    Press(BusAction::SUSPENSION);
    EXPECT_EQ(Advice(), "Kneeling");
    Frames(20);
    EXPECT_EQ(Advice(), "Raise the bus to drive [K]");
    Press(BusAction::PLATFORMOUT);
    EXPECT_EQ(Advice(), "Take the ramp in to drive [P]");
    Press(BusAction::DOOROPEN, 0);
    bus->PassangerEnterStart();
    EXPECT_EQ(Advice(), "Passengers are getting on and off");
    bus->PassangerEnterEnd();
    EXPECT_EQ(Advice(), "Close the doors to drive [O]");
    Press(BusAction::DOORCLOSE, 0);
    Press(BusAction::PLATFORMIN);
    Press(BusAction::SUSPENSION);
    Frames(20);
    EXPECT_EQ(Advice(), "Sell the tickets at the desk to drive on");
    HudEvents::GetInstance()->SellComplete();
    EXPECT_EQ(Advice(), "");
}

}  // namespace
