// The bus's lamps follow its own light switch and brake: the beams and
// flares of each setting, the tail lights with the headlights, the brake's
// glow rising and dying away — and another bus's switch changes nothing.
#include <gtest/gtest.h>

#include "platform/runtime/GameObject.h"
#include "vehicle/BreakLight.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/FrontLights.h"
#include "vehicle/RearLight.h"

namespace {

class BusLightsTest : public BusGameTest {};

TEST_F(BusLightsTest, EachSettingShowsItsBeamsOnItsOwnBusOnly) {
    Vehicle* bus = SpawnBus("bus3");
    Vehicle* other = SpawnBus("bus3", glm::vec3(20.0f, 0.0f, 0.0f));
    ASSERT_TRUE(bus && other);
    GameEvents::GetInstance()->VehicleSelected(bus);
    const FrontLights& front = *bus->GetComponentInChildren<FrontLights>(true);
    const FrontLights& otherFront = *other->GetComponentInChildren<FrontLights>(true);
    const RearLight& rear = *bus->GetComponentInChildren<RearLight>(true);
    struct Case {
        LightsTypes type;
        bool low, high, flare, flareHigh;
    };
    // The switch steps off → dipped → full → off.
    const Case cases[] = {{LightsTypes::LOW_BEAM, true, false, true, false},
                          {LightsTypes::HIGH_BEAM, false, true, true, true},
                          {LightsTypes::NONE, false, false, false, false}};
    EXPECT_FALSE(rear.flare->activeSelf()) << "dark at first";
    for (const Case& c : cases) {
        bus->SwitchLights();
        ASSERT_EQ(bus->lightsType, c.type);
        EXPECT_EQ(front.lightBeam->activeSelf(), c.low) << static_cast<int>(c.type);
        EXPECT_EQ(front.highBeam->activeSelf(), c.high) << static_cast<int>(c.type);
        EXPECT_EQ(front.flares[0]->activeSelf(), c.flare) << static_cast<int>(c.type);
        EXPECT_EQ(front.flaresHigh[0]->activeSelf(), c.flareHigh) << static_cast<int>(c.type);
        EXPECT_EQ(rear.flare->activeSelf(), c.type != LightsTypes::NONE);
        EXPECT_FALSE(otherFront.lightBeam->activeSelf() || otherFront.highBeam->activeSelf())
            << "the other bus's lights stay off";
    }
    // Another bus's lights event: only that bus's lamps change.
    TruckEvents::GetInstance()->LightsChanged(other, LightsTypes::HIGH_BEAM);
    EXPECT_TRUE(otherFront.highBeam->activeSelf());
    EXPECT_FALSE(front.highBeam->activeSelf() || front.lightBeam->activeSelf());
    EXPECT_FALSE(rear.flare->activeSelf());
}

TEST_F(BusLightsTest, TheBrakeGlowRisesToItsBrightestAndDiesAwayToDark) {
    Vehicle* bus = SpawnBus("bus3");
    ASSERT_NE(bus, nullptr);
    const BreakLight& brake = *bus->GetComponentInChildren<BreakLight>(true);
    EXPECT_FLOAT_EQ(brake.brightness, 0.0f);
    bus->isBreaking = true;
    Frames(5);  // 0.1 s at 2 a second
    EXPECT_NEAR(brake.brightness, 0.2f, 1e-4f);
    Frames(10);
    EXPECT_FLOAT_EQ(brake.brightness, brake.maxBrightness) << "held at its brightest";
    bus->isBreaking = false;
    Frames(5);
    EXPECT_NEAR(brake.brightness, 0.1f, 1e-4f);
    Frames(10);
    EXPECT_FLOAT_EQ(brake.brightness, 0.0f) << "dark, never below";
}

}  // namespace
