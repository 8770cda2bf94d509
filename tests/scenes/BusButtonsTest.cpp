// The bus's own buttons on the HUD as a player uses them with the mouse:
// the indicators blink with the bus's lamps and go off by a click or after a
// turn, the headlight switch steps through its settings, the wiper lever
// acts only from where it stands, the horn shows it is pressed.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hubs/HudEvents.h"
#include "hubs/TruckEvents.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIEventSystem.h"
#include "scenes/BusButtons.h"
#include "scenes/HudControlsTest.h"
#include "vehicle/Horn.h"
#include "vehicle/LightsIcon.h"
#include "vehicle/LightsSwitch.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/TurnLight.h"
#include "vehicle/UIWipers.h"

namespace {

class BusButtonsTest : public HudControlsTest {
public:
    void SetUp() override {
        HudControlsTest::SetUp();
        if (HasFatalFailure()) return;
        buttons = BusButtons::Build(hud->transform());
        Frames(1);
        ASSERT_FALSE(bus->leftTurnLights.empty());
        ASSERT_FALSE(bus->rightTurnLights.empty());
    }

    static bool Lit(const std::vector<ObjectPtr<GameObject>>& lamps) {
        for (const ObjectPtr<GameObject>& lamp : lamps) {
            if (lamp && lamp->activeSelf()) return true;
        }
        return false;
    }
    bool LeftLit() const { return Lit(bus->leftTurnLights); }
    bool RightLit() const { return Lit(bus->rightTurnLights); }
    static bool HudLamp(const TurnLight& side) { return side.light->activeSelf(); }

    void Click(const TurnLight& side) { ASSERT_TRUE(ui->Click(*side.gameObject())); }

    /// Runs the game for `seconds` in whole frames.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }

    BusButtons::Parts buttons;
};

TEST_F(BusButtonsTest, AnIndicatorBlinksWithTheBusLampsAndASecondClickSwitchesOver) {
    Click(*buttons.right);
    // Lit at once, and the lamp on the HUD with the bus's lamps.
    EXPECT_TRUE(RightLit());
    EXPECT_TRUE(HudLamp(*buttons.right));
    EXPECT_FALSE(LeftLit());
    // One blink step lit, one dark: a period of twice the step.
    struct Sample {
        float at;
        bool lit;
    };
    const Sample samples[] = {{0.30f, true}, {0.40f, false}, {0.66f, false},
                              {0.76f, true}, {1.02f, true},  {1.10f, false}};
    float now = 0.0f;
    for (const Sample& s : samples) {
        RunFor(s.at - now);
        now = s.at;
        EXPECT_EQ(RightLit(), s.lit) << "at " << s.at << " s";
        EXPECT_EQ(HudLamp(*buttons.right), s.lit) << "at " << s.at << " s";
        EXPECT_FALSE(LeftLit()) << "at " << s.at << " s";
    }
    EXPECT_EQ(TurnLight::_currentDirection, TurnDirections::RIGHT);

    // The other side while one blinks: over in one click.
    Click(*buttons.left);
    EXPECT_FALSE(buttons.right->_isActive);
    EXPECT_FALSE(RightLit());
    EXPECT_TRUE(buttons.left->_isActive);
    EXPECT_TRUE(LeftLit());
    RunFor(1.0f);
    EXPECT_FALSE(RightLit()) << "only the left blinks";

    // The same side again: off, everything dark.
    Click(*buttons.left);
    EXPECT_FALSE(buttons.left->_isActive);
    EXPECT_FALSE(LeftLit());
    EXPECT_FALSE(HudLamp(*buttons.left));
    EXPECT_EQ(TurnLight::_currentDirection, TurnDirections::NONE);
    RunFor(1.0f);
    EXPECT_FALSE(LeftLit() || RightLit()) << "nothing blinks once off";

    // The Q and E keys raise the same click.
    HudEvents::GetInstance()->TurnLightClicked(TurnDirections::LEFT);
    EXPECT_TRUE(buttons.left->_isActive);
    HudEvents::GetInstance()->TurnLightClicked(TurnDirections::LEFT);
    EXPECT_FALSE(buttons.left->_isActive);
}

TEST_F(BusButtonsTest, AnIndicatorGoesOffAfterATurnButStaysOnThroughASmallCorrection) {
    struct Case {
        const char* what;
        float steer;
        bool cancelled;
    };
    const Case cases[] = {
        {"a small correction", 0.15f, false},
        {"a turn", 1.0f, true},
    };
    for (const Case& c : cases) {
        int offs = 0;
        auto token = HudEvents::OnTurnLightOffAction.AddListener([&offs] { ++offs; });
        Click(*buttons.right);
        RunFor(0.5f);
        EXPECT_TRUE(buttons.right->_isActive) << c.what << ": on while going straight";
        input->setSteerValue(c.steer);
        RunFor(2.0f);
        EXPECT_TRUE(buttons.right->_isActive) << c.what << ": on while turning";
        input->setSteerValue(0.0f);
        RunFor(2.0f);
        HudEvents::OnTurnLightOffAction.RemoveListener(token);
        EXPECT_EQ(buttons.right->_isActive, !c.cancelled) << c.what;
        EXPECT_EQ(offs, c.cancelled ? 1 : 0) << c.what << ": the stalk goes back to the middle";
        if (c.cancelled) {
            EXPECT_FALSE(RightLit()) << c.what;
        }
        if (buttons.right->_isActive) Click(*buttons.right);
    }
}

TEST_F(BusButtonsTest, TheLightSwitchStepsThroughTheSettingsAndShowsEach) {
    LightsSwitch& lights = *buttons.lights;
    struct Step {
        LightsTypes type;
        GameObject* shown;
    };
    const Step steps[] = {{LightsTypes::LOW_BEAM, lights.lowBeam.Get()},
                          {LightsTypes::HIGH_BEAM, lights.highBeam.Get()},
                          {LightsTypes::NONE, lights.lightsOff.Get()}};
    EXPECT_TRUE(lights.lightsOff->activeSelf());
    for (const Step& s : steps) {
        ASSERT_TRUE(ui->Click(*lights.gameObject()));
        EXPECT_EQ(bus->lightsType, s.type);
        for (GameObject* icon :
             {lights.lightsOff.Get(), lights.lowBeam.Get(), lights.highBeam.Get()})
            EXPECT_EQ(icon->activeSelf(), icon == s.shown) << icon->name;
        // The tell-tales: each lit for its own beam only.
        for (LightsIcon* telltale : lights.GetComponentsInChildren<LightsIcon>())
            EXPECT_EQ(telltale->GetComponent<Image>()->IsEnabled(), telltale->iconType == s.type)
                << telltale->gameObject()->name;
    }
    // The L key switches the bus's lights: the switch shows it too.
    bus->SwitchLights();
    EXPECT_TRUE(lights.lowBeam->activeSelf());
}

TEST_F(BusButtonsTest, TheWiperLeverActsFromWhereItStands) {
    std::vector<std::string> raised;
    auto on = HudEvents::OnTurnOnWipersAction.AddListener([&] { raised.push_back("on"); });
    auto off = HudEvents::OnTurnOffWipersAction.AddListener([&] { raised.push_back("off"); });
    GameObject& lever = *buttons.wipers->UI_Element->gameObject();
    // Down from rest: nothing.
    ASSERT_TRUE(ui->Drag(lever, {0.0f, -40.0f}));
    EXPECT_TRUE(raised.empty());
    ASSERT_TRUE(ui->Drag(lever, {0.0f, 40.0f}));
    EXPECT_EQ(buttons.wipers->wheelAngle, buttons.wipers->maximumAngle);
    ASSERT_TRUE(ui->Drag(lever, {0.0f, 40.0f}));
    ASSERT_TRUE(ui->Drag(lever, {0.0f, -40.0f}));
    EXPECT_EQ(buttons.wipers->wheelAngle, 0.0f);
    // The key's switch shows on the lever.
    HudEvents::GetInstance()->TurnOnWipers();
    EXPECT_EQ(buttons.wipers->wheelAngle, buttons.wipers->maximumAngle);
    HudEvents::OnTurnOnWipersAction.RemoveListener(on);
    HudEvents::OnTurnOffWipersAction.RemoveListener(off);
    EXPECT_EQ(raised, (std::vector<std::string>{"on", "off", "on"}))
        << "up from rest on, up again nothing, down off";
}

TEST_F(BusButtonsTest, TheHornShowsItIsHeld) {
    Horn& horn = *buttons.horn;
    EXPECT_FALSE(horn.on->activeSelf());
    ASSERT_TRUE(ui->Press(*horn.gameObject()));
    EXPECT_TRUE(horn.on->activeSelf());
    EXPECT_FALSE(horn.off->activeSelf());
    ui->Release();
    EXPECT_FALSE(horn.on->activeSelf());
    EXPECT_TRUE(horn.off->activeSelf());
}

}  // namespace
