// The instruments' readings: the speedometer's rounding in both units, the
// fuel needle and its lamp, the damage fill, the clock's text.
#include <gtest/gtest.h>

#include "busline/HudScale.h"
#include "hubs/TruckEvents.h"
#include "persistence/SingleTruck.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/DamageDisplay.h"
#include "vehicle/FuelDisplay.h"
#include "vehicle/GameClockFeed.h"
#include "vehicle/SpeedDisplay.h"

namespace {

TEST(InstrumentsTest, TheSpeedometerRoundsToTheNearestWholeNumberHalvesToEven) {
    struct Case {
        float mps;
        float factor;
        const char* shown;
    };
    // The first row is 13.9 × 3.6 = 50.04, shown as 50, and the third is 0.5 × 3.6 = 1.8, shown as
    // 2. A negative speed loses its sign. The factor of 1 lets 2.5 and 3.5 reach the rounding as
    // exact halves. The text ends in a space.
    const Case cases[] = {{13.9f, SpeedDisplay::kKmhPerMps, "50 "},
                          {13.9f, SpeedDisplay::kMphPerMps, "31 "},
                          {0.5f, SpeedDisplay::kKmhPerMps, "2 "},
                          {-13.9f, SpeedDisplay::kKmhPerMps, "50 "},
                          {2.5f, 1.0f, "2 "},
                          {3.5f, 1.0f, "4 "},
                          {0.0f, SpeedDisplay::kMphPerMps, "0 "}};
    for (const Case& c : cases)
        EXPECT_EQ(SpeedDisplay::SpeedText(c.mps, c.factor), c.shown) << c.mps << " × " << c.factor;
}

TEST(InstrumentsTest, TheDamageGaugeFillsWithTheHealthTheKnocksLeft) {
    struct Case {
        int health;
        int collisions;
        float fill;
    };
    // The fill is the share of health left: (5 - 2) / 5 = 0.6. More knocks than health stay at 0
    // instead of going negative, and zero health gives 0, not the result of a division by zero.
    const Case cases[] = {{5, 0, 1.0f}, {5, 2, 0.6f}, {5, 4, 0.2f},
                          {5, 5, 0.0f}, {5, 7, 0.0f}, {0, 0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DamageDisplay::Fill(c.health, c.collisions), c.fill)
            << c.health << " health, " << c.collisions << " knocks";
}

TEST(InstrumentsTest, TheClockReadsHoursAndMinutesOfTheDay) {
    // 425 is 7 × 60 + 5, and both parts are padded to two digits.
    EXPECT_EQ(GameClockFeed::TimeString(425), "07:05");
    EXPECT_EQ(GameClockFeed::TimeString(0), "00:00");
    EXPECT_EQ(GameClockFeed::TimeString(1439), "23:59");
    // Minutes past midnight wrap: 1501 - 1440 = 61, one hour and one minute into the next day.
    EXPECT_EQ(GameClockFeed::TimeString(1440 + 61), "01:01");
}

TEST(InstrumentsTest, TheHudGrowsOnlyOnScreensTooDenseToReadItsText) {
    EXPECT_FLOAT_EQ(HudScale::ScaleFor(1.0f, 96.0f), 1.0f) << "a 720p desktop window";
    EXPECT_FLOAT_EQ(HudScale::ScaleFor(3.0f, 163.0f), 1.0f) << "4K on a 27-inch screen";
    // Above the readable density the scale grows with the second argument until kMostScale caps
    // it; the two rows before stay at 1.
    EXPECT_FLOAT_EQ(HudScale::ScaleFor(1.0f, 200.0f), 1.2f);
    EXPECT_FLOAT_EQ(HudScale::ScaleFor(1.0f, 400.0f), HudScale::kMostScale);
}

// Adds nothing to BusGameTest. It has its own name because googletest does not let TEST and TEST_F
// share a suite.
class InstrumentsBusTest : public BusGameTest {};

TEST_F(InstrumentsBusTest, TheFuelNeedleSweepsFromEmptyToFullAndTheLampLightsBelowATenth) {
    EXPECT_FLOAT_EQ(FuelDisplay::NeedleDegrees(0.0f), 83.0f);
    EXPECT_FLOAT_EQ(FuelDisplay::NeedleDegrees(1.0f), -83.0f);
    EXPECT_FLOAT_EQ(FuelDisplay::NeedleDegrees(0.5f), 0.0f);
    GameObject* needle = GameObject::Create("Needle");
    auto* fuel = needle->AddComponent<FuelDisplay>();
    fuel->fuelIcon = GameObject::Create("Lamp");
    // The display answers the event itself; no frame is run before the lamp and needle are read.
    TruckEvents::GetInstance()->FuelChanged(0.09f);
    EXPECT_TRUE(fuel->fuelIcon->activeSelf());
    EXPECT_NEAR(needle->transform().LocalEulerAngles().z, FuelDisplay::NeedleDegrees(0.09f), 0.01f);
    // Exactly a tenth is already enough to put the lamp out.
    TruckEvents::GetInstance()->FuelChanged(0.1f);
    EXPECT_FALSE(fuel->fuelIcon->activeSelf());
}

TEST_F(InstrumentsBusTest, TheDamageGaugeFollowsTheBusesKnocks) {
    SingleTruck truck;
    truck.health = 5;
    auto* bus = GameObject::Create("Bus")->AddComponent<Vehicle>();
    bus->truckObject = &truck;
    // Accident() carries no bus, so the gauge's bus has to be set as the current vehicle before
    // the event is raised.
    controller->currentVehicle = bus;
    auto* damage = GameObject::Create("Damage")->AddComponent<DamageDisplay>();
    damage->slider = GameObject::Create("Gauge")->AddComponent<Image>();
    TruckEvents::GetInstance()->Accident();
    EXPECT_FLOAT_EQ(damage->slider->fillAmount(), 1.0f);
    // Changing the counter alone is not what the test relies on: the event that follows makes the
    // gauge read it again, giving (5 - 2) / 5 = 0.6.
    bus->collisionCounter = 2;
    TruckEvents::GetInstance()->Accident();
    EXPECT_FLOAT_EQ(damage->slider->fillAmount(), 0.6f);
    bus->collisionCounter = 5;
    TruckEvents::GetInstance()->Accident();
    EXPECT_FLOAT_EQ(damage->slider->fillAmount(), 0.0f);
}

}  // namespace
