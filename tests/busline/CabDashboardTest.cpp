// The cab's dashboard: its needles on their 270° dials in both units, its
// lamps following the bus, and the dashboard standing in for the HUD's
// instruments only while the view is inside the cab.
#include <gtest/gtest.h>

#include "busline/CabDashboard.h"
#include "hubs/GameEvents.h"
#include "persistence/GameSettings.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vehicle/BusTestSupport.h"

namespace {

// The expected angles fit 135 − 270 × (value / full scale), held at the two ends of the dial. 60
// km/h is half of 120, so 135 − 135 = 0. 50 m/s is 180 km/h, past full scale, and stays at −135.
// Reversing at 60 km/h reads the same as driving forward at it, because the speed needle ignores
// the sign.
TEST(CabDashboardNeedleTest, NeedlesSweepFromZeroAtTheLeftToFullScaleAtTheRight) {
    struct Case {
        float mps;
        bool km;
        float degrees;
    };
    // 120 km/h and 80 mph are the speedometer's full scale; half of it points up.
    const Case cases[] = {{0.0f, true, 135.0f},           {60.0f / 3.6f, true, 0.0f},
                          {120.0f / 3.6f, true, -135.0f}, {50.0f, true, -135.0f},
                          {40.0f / 2.237f, false, 0.0f},  {-60.0f / 3.6f, true, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(CabDashboard::SpeedNeedleDegrees(c.mps, c.km), c.degrees, 0.01f)
            << c.mps << " m/s, " << (c.km ? "km/h" : "mph");
    EXPECT_FLOAT_EQ(CabDashboard::NeedleDegrees(1500.0f, CabDashboard::kFullRpm), 0.0f);
    // Unlike the speed needle, the plain needle keeps the sign: a negative value rests at the left
    // stop.
    EXPECT_FLOAT_EQ(CabDashboard::NeedleDegrees(-10.0f, CabDashboard::kFullRpm), 135.0f);
    EXPECT_FLOAT_EQ(CabDashboard::NeedleDegrees(5.0f, 0.0f), 135.0f) << "no scale: at rest";
}

// A spawned bus that is the controller's current vehicle, and a canvas holding the dashboard
// beside a stand-alone object that plays the HUD's instrument cluster.
class CabDashboardTest : public BusGameTest {
protected:
    void SetUp() override {
        BusGameTest::SetUp();
        // The settings are a shared singleton and one test switches the units, so they are reset
        // before and after each test.
        GameSettings::ResetInstance();
        bus = SpawnBus("bus1");
        ASSERT_NE(bus, nullptr);
        controller->currentVehicle = bus;
        GameObject* canvas = GameObject::Create("Hud");
        canvas->AddComponent<Canvas>();
        cluster = GameObject::Create("Instruments", canvas->transform());
        dash = &CabDashboard::Build(canvas->transform(), cluster);
        // One frame lets the dashboard take in the bus before a test looks at it.
        Frames(1);
    }
    void TearDown() override {
        GameSettings::ResetInstance();
        BusGameTest::TearDown();
    }
    // Any colour but the off colour counts as lit, so the lights lamp passes with either its
    // dipped or its full-beam colour.
    static bool Lit(const ObjectPtr<Image>& lamp) { return lamp->color != CabDashboard::kLampOff; }

    Vehicle* bus = nullptr;
    GameObject* cluster = nullptr;
    CabDashboard* dash = nullptr;
};

// No frame runs between the event and the checks: the swap has to happen while the camera event is
// being handled.
TEST_F(CabDashboardTest, ItTakesTheClustersPlaceOnlyInTheCab) {
    EXPECT_FALSE(dash->panel->activeSelf());
    EXPECT_TRUE(cluster->activeSelf());
    GameEvents::GetInstance()->VehicleCameraChange(true);
    EXPECT_TRUE(dash->panel->activeSelf());
    EXPECT_FALSE(cluster->activeSelf());
    GameEvents::GetInstance()->VehicleCameraChange(false);
    EXPECT_FALSE(dash->panel->activeSelf());
    EXPECT_TRUE(cluster->activeSelf());
}

TEST_F(CabDashboardTest, TheLampsAndNeedlesShowWhatTheBusDoes) {
    GameEvents::GetInstance()->VehicleCameraChange(true);
    Frames(1);
    for (const ObjectPtr<Image>* lamp : {&dash->leftLamp, &dash->rightLamp, &dash->lightsLamp,
                                         &dash->doorsLamp, &dash->kneelLamp, &dash->platformLamp})
        EXPECT_FALSE(Lit(*lamp)) << (*lamp)->gameObject()->name;
    EXPECT_NEAR(dash->speedNeedle->LocalEulerAngles().z, 135.0f, 1.0f) << "standing";
    EXPECT_EQ(dash->unitsText->text(), "KM/H");

    // Stops the test here if the bus has no left lamps, since front() on an empty list is
    // undefined.
    ASSERT_FALSE(bus->leftTurnLights.empty());
    bus->leftTurnLights.front()->SetActive(true);
    // The state is written straight into the bus's fields with no event raised, so the dashboard
    // must read it from the bus on the next frame.
    bus->lightsType = Vehicle::LightsTypes::HIGH_BEAM;
    bus->_down = true;
    bus->_doorsOpen = 1;
    GameSettings::GetInstance().SetMetrics(1);
    Frames(1);
    EXPECT_TRUE(Lit(dash->leftLamp));
    EXPECT_FALSE(Lit(dash->rightLamp));
    EXPECT_EQ(dash->lightsLamp->color, CabDashboard::kFullBeamOn);
    EXPECT_TRUE(Lit(dash->doorsLamp));
    EXPECT_TRUE(Lit(dash->kneelLamp));
    EXPECT_FALSE(Lit(dash->platformLamp));
    EXPECT_EQ(dash->unitsText->text(), "MP/H");

    bus->leftTurnLights.front()->SetActive(false);
    bus->lightsType = Vehicle::LightsTypes::LOW_BEAM;
    Frames(1);
    EXPECT_FALSE(Lit(dash->leftLamp)) << "the lamp blinks with the bus's";
    EXPECT_EQ(dash->lightsLamp->color, CabDashboard::kDippedOn);
}

}  // namespace
