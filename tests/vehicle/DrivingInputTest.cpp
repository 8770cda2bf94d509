/*
 * Follows the driver's input from its sources to the bus: tilt, on-screen wheel and pedals,
 * keyboard, pad and HUD levers on one side, and the steering, throttle, brake and gear handed to
 * the car on the other. The pure steering and gear functions are tested alone. The other tests use
 * DrivingInputTest, which spawns a bus, selects it with a line and reads its controller, either
 * through Query or through its stored input values. Many controls reach the bus through the static
 * event hubs, so listeners added by a test must be removed before its locals go away.
 */
#include "persistence/OrvPlayerPrefs.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/Drivetrain.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/ChangeGear.h"
#include "vehicle/ChangeGearShift.h"
#include "vehicle/DesktopBindings.h"
#include "vehicle/DesktopControls.h"
#include "vehicle/GearShift.h"
#include "vehicle/KeyboardInput.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/SteeringWheelUI.h"
#include "vehicle/TurnLight.h"
#include "vehicle/TurningLights.h"
#include "vehicle/UIButtonFunction.h"
#include "vehicle/detail/SteeringInput.h"

namespace {

namespace sv = citybus::vehicle;

// The tilt is multiplied by 1.5 and loses the 0.06 dead zone. A result within ±0.1 passes
// unchanged; a larger one shrinks in proportion to speed, down to nothing at 100 km/h, and then
// gains 0.1 in its own direction before being clamped to ±1. The small constant part keeps some
// steering at high speed.
TEST(SteeringInputTest, TiltHasADeadZoneAndSpeedNarrowsTheSteering) {
    struct Case {
        float tilt;
        float speedKmh;
        float steer;
    };
    const Case cases[] = {
        {0.03f, 0.0f, 0.0f},                        // 0.045 is inside the 0.06 dead zone
        {0.05f, 0.0f, 0.015f},                      // 0.075 − 0.06, within ±0.1: unchanged
        {0.5f, 0.0f, 0.79f},                        // 0.75 − 0.06 = 0.69, + 0.1 standing
        {0.5f, 100.0f, 0.1f},                       // only the constant part at 100 km/h
        {0.5f, 150.0f, 0.1f},                       // and no less beyond it
        {0.5f, 50.0f, 0.445f},                      // 0.69 − 0.345 + 0.1
        {-0.5f, 0.0f, -0.79f}, {2.0f, 0.0f, 1.0f},  // clamped
    };
    for (const Case& c : cases) {
        // The table gives km/h for readability, while DampSteer takes metres per second.
        const float steer = sv::DampSteer(sv::TiltSteer(c.tilt, 1.5f, 0.06f), c.speedKmh / 3.6f);
        EXPECT_NEAR(steer, c.steer, 1e-5f) << c.tilt << " at " << c.speedKmh;
    }
    EXPECT_FLOAT_EQ(sv::DampSteer(2.5f, 0.0f), 1.0f) << "the on-screen wheel's 2.5 is full lock";
}

// The two shift requests are passed by reference and used up: a shift clears its flag, so one
// press moves one gear and does not repeat on the next query. Driving in reverse overrides the
// current gear and gives 0.
TEST(SteeringInputTest, GearFollowsTheDirectionAndOneShotShifts) {
    bool up = false;
    bool down = false;
    EXPECT_EQ(sv::TargetGear(4, true, up, down), 4);
    EXPECT_EQ(sv::TargetGear(4, false, up, down), 0);
    up = true;
    EXPECT_EQ(sv::TargetGear(3, true, up, down), 4);
    EXPECT_FALSE(up);
    down = true;
    EXPECT_EQ(sv::TargetGear(3, true, up, down), 2);
    EXPECT_FALSE(down);
    // Requests in both directions leave the gear at 3 and neither flag is cleared, so they are
    // still pending for the next call.
    up = down = true;
    EXPECT_EQ(sv::TargetGear(3, true, up, down), 3);
    EXPECT_TRUE(up && down) << "both at once cancel out and stay";
}

// The controller belongs to the bus, so the plain pointer is good as long as the bus exists. A
// fatal failure in SetUp keeps the test body from running with null pointers.
class DrivingInputTest : public BusGameTest {
protected:
    void SetUp() override {
        BusGameTest::SetUp();
        bus = SpawnBus("bus3");
        ASSERT_NE(bus, nullptr);
        SelectBusAndLine(bus, MakeLine());
        input = bus->vehicleCtrl.Get();
    }
    // Asks the controller directly, without running a frame. The current gear is filled in first
    // because GetInput works out the target gear from it: with no shift wanted, it must come back
    // unchanged.
    CarController::Input Query() {
        CarController::Input query;
        query.targetGear = bus->GetComponent<Drivetrain>()->Gear();
        input->GetInput(query);
        return query;
    }
    Vehicle* bus = nullptr;
    MobileCarController* input = nullptr;
};

// With setting 1 the stored steering value is used and 2.5 is clamped to 1. With setting 0 the
// tilt steers: 0.5 × 1.5 − 0.06 + 0.1 gives 0.79 at a standstill. An acceleration of exactly zero
// counts as a missing sensor, and the stored value takes over again.
TEST_F(DrivingInputTest, TheSteeringSourceFollowsTheSetting) {
    input->setSteerValue(2.5f);
    GameSettings::GetInstance().SetSteeringValue(1);
    EXPECT_FLOAT_EQ(Query().steer, 1.0f);
    GameSettings::GetInstance().SetSteeringValue(0);
    Input::SetAcceleration(glm::vec3(0.5f, -0.8f, 0.0f));
    EXPECT_NEAR(Query().steer, 0.79f, 1e-5f) << "tilt";
    Input::SetAcceleration(glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(Query().steer, 1.0f) << "no accelerometer: the steering value steers";
}

TEST_F(DrivingInputTest, PedalsAndDirectionBecomeThrottleBrakeAndGear) {
    // Both pedals are pressed at once on purpose: throttle and brake are reported side by side,
    // and neither cancels the other.
    HudEvents::GetInstance()->PedalPressed(Pedal::PedalTypes::THROTTLE);
    HudEvents::GetInstance()->PedalPressed(Pedal::PedalTypes::BREAK);
    CarController::Input query = Query();
    EXPECT_FLOAT_EQ(query.throttle, 1.0f);
    EXPECT_FLOAT_EQ(query.brake, 1.0f);
    EXPECT_FLOAT_EQ(query.handbrake, 0.0f);
    EXPECT_EQ(query.targetGear, bus->GetComponent<Drivetrain>()->Gear());
    HudEvents::GetInstance()->DirectionChanged(GearShift::GearStates::REVERS);
    EXPECT_EQ(Query().targetGear, Drivetrain::kReverse);
}

TEST_F(DrivingInputTest, TheDirectionAndTheDrivetrainAnnounceTheGearLabel) {
    Frames(1);
    std::vector<std::string> labels;
    auto token = HudEvents::OnGearShiftAction.AddListener(
        [&](const std::string& label) { labels.push_back(label); });
    // The guard matters because back() on an empty vector is undefined; an empty string simply
    // fails the comparison.
    auto last = [&] { return labels.empty() ? std::string() : labels.back(); };
    Drivetrain* drivetrain = bus->GetComponent<Drivetrain>();
    input->setDirection(false);
    EXPECT_EQ(last(), "R");
    input->setDirection(true);
    EXPECT_EQ(last(), "1");
    // Labels count forward gears from kFirst, so two above it reads "3".
    drivetrain->SetGear(Drivetrain::kFirst + 2);
    EXPECT_EQ(last(), "3") << "a shift of the gearbox";
    drivetrain->SetEngineStarted(false);
    EXPECT_EQ(last(), "-");
    input->setDirection(true);
    EXPECT_EQ(last(), "-") << "forward with the engine off";
    // The event is static and the listener refers to a local vector, so leaving it registered
    // would let later events write to a dead object.
    HudEvents::OnGearShiftAction.RemoveListener(token);
}

TEST_F(DrivingInputTest, TheGovernorHoldsTheTopSpeed) {
    input->maxSpeed = 30.0f;
    HudEvents::GetInstance()->PedalPressed(Pedal::PedalTypes::THROTTLE);
    float fastest = 0.0f;
    // Forty rounds of 25 frames at 0.02 s make 20 s of driving, sampled twice a second. Keeping
    // the maximum catches an overshoot between the start and the end, which a single reading at
    // the end would miss.
    for (int i = 0; i < 40; ++i) {
        Frames(25);
        fastest = std::max(fastest, bus->GetComponent<CarDynamics>()->ForwardSpeed() * 3.6f);
    }
    // The lower bound is needed as well: a bus that hardly moved would also stay under the limit.
    EXPECT_GT(fastest, 29.0f);
    EXPECT_LT(fastest, 30.5f);
    EXPECT_FLOAT_EQ(input->_throttleInput, 1.0f) << "the pedal still holds";
}

// A release that happens while the window is out of focus may not be reported, so pedal, handbrake
// and steering are dropped at once and the bus does not drive on by itself.
TEST_F(DrivingInputTest, FocusLossReleasesEverything) {
    input->setThrottle();
    input->setHandBrake();
    input->setSteerValue(0.4f);
    Frames(1);
    engine->SendApplicationFocus(false);
    EXPECT_FLOAT_EQ(input->_throttleInput, 0.0f);
    EXPECT_FLOAT_EQ(input->_handbrakeInput, 0.0f);
    EXPECT_FLOAT_EQ(input->_steerValue, 0.0f);
}

TEST_F(DrivingInputTest, TheOnScreenWheelSteersAndSpringsBack) {
    GameObject* canvas = GameObject::Create("Wheel");
    auto* wheelUi = canvas->AddComponent<SteeringWheelUI>();
    Frames(1);
    // The centre and return speed are set after the first frame and given plain values, so that
    // the angles below can be worked out by hand.
    wheelUi->centerPoint = glm::vec2(200.0f, 200.0f);
    wheelUi->wheelReleasedSpeed = 0.1f;  // 2° per frame
    wheelUi->PressEvent(glm::vec2(200.0f, 300.0f));
    wheelUi->DragEvent(glm::vec2(300.0f, 200.0f));  // a quarter turn clockwise
    // From straight up to the right is 90°, and this point, down and to the right, adds 45°,
    // giving 135°. The next drag lies about 22 pixels from the centre, where a small movement
    // would mean a large change of angle, so it is ignored.
    wheelUi->DragEvent(glm::vec2(200.0f + 70.71f, 200.0f - 70.71f));
    wheelUi->DragEvent(glm::vec2(220.0f, 190.0f));  // inside the dead zone: no turn
    EXPECT_NEAR(wheelUi->GetAngle(), 135.0f, 0.05f);
    wheelUi->wheelAngle = 100.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(input->_steerValue, 2.5f);
    EXPECT_FLOAT_EQ(Query().steer, 1.0f);
    wheelUi->ReleaseEvent(glm::vec2(200.0f, 300.0f));
    // The return takes 2° a frame, so 3° becomes 1°. The remaining 1° is less than a step, and it
    // ends at exactly 0 without swinging past the centre.
    wheelUi->wheelAngle = 3.0f;
    Frames(1);
    EXPECT_NEAR(wheelUi->GetAngle(), 1.0f, 1e-3f);
    Frames(1);
    EXPECT_FLOAT_EQ(wheelUi->GetAngle(), 0.0f) << "the last part snaps to the centre";
}

// The scheme is spread over four integer entries, one for each layout. On a fresh store the answer
// is RIGHT, and its entry is 1 while the others are 0.
TEST_F(DrivingInputTest, TheSchemeIsStoredInItsKeys) {
    EXPECT_EQ(Controllers::getActiveController(), Controllers::controllerTypes::RIGHT);
    for (const char* key : {"controller_left", "controller_tile", "controller_wheel"})
        EXPECT_EQ(OrvPlayerPrefs::GetInt(key), 0) << key;
    EXPECT_EQ(OrvPlayerPrefs::GetInt("controller_right"), 1);

    // Writing the entries directly creates combinations that setController would not leave behind.
    // They show the precedence: with left and tile both set, tile wins, and wheel wins over both.
    OrvPlayerPrefs::SetInt("controller_right", 0);
    OrvPlayerPrefs::SetInt("controller_left", 1);
    OrvPlayerPrefs::SetInt("controller_tile", 1);
    EXPECT_EQ(Controllers::getActiveController(), Controllers::controllerTypes::TILE);
    OrvPlayerPrefs::SetInt("controller_wheel", 1);
    EXPECT_EQ(Controllers::getActiveController(), Controllers::controllerTypes::WHEEL);

    Controllers::setController(Controllers::controllerTypes::LEFT);
    EXPECT_EQ(Controllers::getActiveController(), Controllers::controllerTypes::LEFT);
    // Choosing a scheme must clear the others' entries; a tile entry left at 1 would outrank the
    // left layout just chosen.
    EXPECT_EQ(OrvPlayerPrefs::GetInt("controller_tile"), 0);

    // A fresh store gives the gear lever switched on and a sensitivity of 0.5.
    EXPECT_TRUE(Controllers::getGearShift());
    EXPECT_EQ(OrvPlayerPrefs::GetInt("Controlls_GearShift"), 1);
    Controllers::setGearShift(false);
    EXPECT_FALSE(Controllers::getGearShift());
    EXPECT_FLOAT_EQ(Controllers::getSensitivity(), 0.5f);
    Controllers::setSensitivity(0.8f);
    EXPECT_FLOAT_EQ(OrvPlayerPrefs::GetFloat("Controlls_Sensitivity"), 0.8f);
}

TEST_F(DrivingInputTest, ControlsShowTheirLayoutAndTheFirstThrottleStartsTheGame) {
    GameObject* controls = GameObject::Create("Controlls");
    auto* layouts = controls->AddComponent<Controllers>();
    // The order of this list is the link between scheme and layout: index 2 is shown for TILE and
    // index 1 belongs to RIGHT. A different order would show the wrong controls.
    for (const char* name : {"Left", "Right", "Tile", "Wheel"})
        layouts->controllersUI.emplace_back(GameObject::Create(name, controls->transform()));
    layouts->gearShift = GameObject::Create("Lever", controls->transform());
    Controllers::setController(Controllers::controllerTypes::TILE);
    Controllers::setGearShift(false);
    // Storing the scheme and the lever preference does not by itself redraw the controls; this
    // call makes the layouts follow them.
    controller->resetControllers();
    EXPECT_TRUE(layouts->controllersUI[2]->activeSelf());
    EXPECT_FALSE(layouts->controllersUI[1]->activeSelf());
    EXPECT_FALSE(layouts->gearShift->activeSelf());

    layouts->setThrottle();
    EXPECT_EQ(controller->getStatus(), GameController::status::RUNNING);
    EXPECT_FLOAT_EQ(input->_throttleInput, 1.0f);
    layouts->setSteerLeft();
    // Steering from a held button takes time: 50 frames are one second, enough to pass −0.05, and
    // 250 more reach full lock at −1. After release, 60 frames, or 1.2 s, are enough to return to
    // the centre.
    Frames(50);
    const float turned = input->_steerValue;
    EXPECT_LT(turned, -0.05f);
    Frames(250);
    EXPECT_FLOAT_EQ(input->_steerValue, -1.0f) << "full lock within 5 s";
    layouts->unsetSteerLeft();
    Frames(60);
    EXPECT_FLOAT_EQ(input->_steerValue, 0.0f) << "released, it returns to the centre";
}

TEST_F(DrivingInputTest, TheGearLeverSwitchesOnceAtCreationAndOnEveryClick) {
    std::vector<GearShift::GearStates> states;
    // The listener has to be in place before the lever is added, or the switch made at creation
    // would go unseen.
    auto token = HudEvents::OnDirectionChangeAction.AddListener(
        [&](GearShift::GearStates state) { states.push_back(state); });
    GameObject* leverObject = GameObject::Create("Lever");
    leverObject->AddComponent<Button>();
    GearShift* lever = leverObject->AddComponent<GearShift>();
    EXPECT_EQ(lever->state, GearShift::GearStates::REVERS) << "authored forward";
    leverObject->GetComponent<Button>()->onClick.Invoke();
    HudEvents::OnDirectionChangeAction.RemoveListener(token);
    // Creation turns the authored forward into reverse, and the click turns it back, so exactly
    // these two events arrive in this order and the bus ends in forward.
    EXPECT_EQ(states, (std::vector<GearShift::GearStates>{GearShift::GearStates::REVERS,
                                                          GearShift::GearStates::FORWARD}));
    EXPECT_TRUE(input->getDirection());
}

TEST_F(DrivingInputTest, TheIndicatorLeverActsOncePerPress) {
    struct Case {
        float angleBefore;
        float movement;
        float angleAfter;
        int raised;  // -1 none, else the direction
    };
    // Both moves back to the centre raise the direction being left: from 30° a pull of −5 raises
    // RIGHT again, so the same event serves to switch that side on and off. At an end stop, a pull
    // further outwards moves nothing and raises nothing.
    const Case cases[] = {
        {0.0f, 5.0f, 30.0f, static_cast<int>(TurnLight::TurnDirections::RIGHT)},
        {30.0f, -5.0f, 0.0f, static_cast<int>(TurnLight::TurnDirections::RIGHT)},
        {-30.0f, 5.0f, 0.0f, static_cast<int>(TurnLight::TurnDirections::LEFT)},
        {0.0f, -5.0f, -30.0f, static_cast<int>(TurnLight::TurnDirections::LEFT)},
        {30.0f, 5.0f, 30.0f, -1},
        {-30.0f, -5.0f, -30.0f, -1},
    };
    auto* lever = GameObject::Create("Indicators")->AddComponent<TurningLights>();
    for (const Case& c : cases) {
        std::vector<int> raised;
        auto token = HudEvents::OnTurnLightClickAction.AddListener(
            [&](TurnLight::TurnDirections d) { raised.push_back(static_cast<int>(d)); });
        // One lever serves all the cases, so its starting angle is set by hand for each of them.
        lever->wheelAngle = c.angleBefore;
        lever->PressEvent();
        lever->DragEvent(c.movement);
        // The repeated movement checks that one press gives one step. Without that rule, a lever
        // at 30° pulled by −5 would go to 0 and then on to −30°, raising a second event.
        lever->DragEvent(c.movement);
        lever->ReleaseEvent(0.0f);
        // The listener writes to a vector that lives for one round of the loop, so it is removed
        // before the round ends.
        HudEvents::OnTurnLightClickAction.RemoveListener(token);
        EXPECT_FLOAT_EQ(lever->wheelAngle, c.angleAfter) << c.angleBefore << " " << c.movement;
        EXPECT_EQ(raised, c.raised < 0 ? std::vector<int>{} : std::vector<int>{c.raised});
    }
    // When the indicators are switched off elsewhere, the lever returns to the centre without
    // being touched; otherwise its next movement would start from a stale position.
    lever->wheelAngle = 30.0f;
    HudEvents::GetInstance()->TurnLightsOff();
    EXPECT_FLOAT_EQ(lever->wheelAngle, 0.0f);
}

TEST_F(DrivingInputTest, TheGearDisplayShowsTheDriversGear) {
    auto* label = GameObject::Create("GearLabel")->AddComponent<Text>();
    auto* display = GameObject::Create("Gear")->AddComponent<ChangeGear>();
    display->gearLabel = label;
    HudEvents::GetInstance()->GearShift("R");
    EXPECT_EQ(label->text(), "R");
    // The label first takes the text carried by the event. After a frame it shows the drivetrain's
    // own gear as a number, where reverse is −1 and not "R".
    bus->GetComponent<Drivetrain>()->SetGear(Drivetrain::kReverse);
    Frames(1);
    EXPECT_EQ(label->text(), "-1");
}

TEST_F(DrivingInputTest, TheProSwitchStoresTheGearLeverPreference) {
    GameObject* proOff = GameObject::Create("ProOff");
    proOff->AddComponent<Button>();
    auto* choice = proOff->AddComponent<ChangeGearShift>();
    choice->changeType = ChangeGearShift::SwitchType::TWO_BUTTONS;
    choice->pro = GameObject::Create("Pro");
    choice->easy = GameObject::Create("Easy");
    // The preference is stored before the first frame, so the choice starts out showing the easy
    // side and the click has something to change.
    Controllers::setGearShift(false);
    Frames(1);
    EXPECT_FALSE(choice->pro->activeSelf());
    proOff->GetComponent<Button>()->onClick.Invoke();
    // The stored preference and the two visible halves have to change together, so all three are
    // checked after one click.
    EXPECT_TRUE(Controllers::getGearShift());
    EXPECT_TRUE(choice->pro->activeSelf());
    EXPECT_FALSE(choice->easy->activeSelf());
}

// An axis combines keys and pad by taking the value of larger size, not the sum: with D held and
// the stick at −0.6 the result is 1, not 0.4. A stick at 0.1 lies in the dead zone and gives 0,
// while −0.6 comes through unscaled.
TEST_F(DrivingInputTest, KeysAndPadAreTheDrivingAxes) {
    Input::SetKey(KeyCode::W, true);
    Input::SetAxis("PadLeftX", 0.1f);
    EXPECT_FLOAT_EQ(DesktopBindings::Axis("Throttle"), 1.0f);
    EXPECT_FLOAT_EQ(DesktopBindings::Axis("Horizontal"), 0.0f) << "pad dead zone";
    Input::SetAxis("PadLeftX", -0.6f);
    EXPECT_FLOAT_EQ(DesktopBindings::Axis("Horizontal"), -0.6f);
    Input::SetKey(KeyCode::D, true);
    EXPECT_FLOAT_EQ(DesktopBindings::Axis("Horizontal"), 1.0f) << "the stronger one";
    Input::SetAxis("PadTriggerLeft", 0.7f);
    EXPECT_FLOAT_EQ(DesktopBindings::Axis("Brake"), 0.7f);
    EXPECT_NE(DesktopBindings::HelpText().find("K / pad X: kneel"), std::string::npos);
}

TEST_F(DrivingInputTest, TheKeyboardPressesThePedalsAndSteers) {
    GameObject::Create("Controlls")->AddComponent<KeyboardInput>();
    Frames(1);
    // The up arrow drives like W, and it is pressed along with a steering key to show that the two
    // do not disturb each other.
    Input::SetKey(KeyCode::UpArrow, true);
    Input::SetKey(KeyCode::A, true);
    Frames(1);
    EXPECT_FLOAT_EQ(input->_throttleInput, 1.0f);
    EXPECT_FLOAT_EQ(input->_steerValue, -1.0f);
    Input::SetKey(KeyCode::UpArrow, false);
    Input::SetKey(KeyCode::A, false);
    Input::SetKey(KeyCode::S, true);
    // One frame sees two releases and a new press together: throttle and steering go back to 0
    // while the brake goes on.
    Frames(1);
    EXPECT_FLOAT_EQ(input->_throttleInput, 0.0f);
    EXPECT_FLOAT_EQ(input->_steerValue, 0.0f);
    EXPECT_TRUE(bus->isBreaking) << "as the brake pedal does";
    Input::SetKey(KeyCode::S, false);
    // No throttle key is down here. If the keyboard released the throttle on every idle frame, it
    // would undo a finger resting on the on-screen pedal.
    input->setThrottle();
    Frames(3);
    EXPECT_FLOAT_EQ(input->_throttleInput, 1.0f) << "an on-screen pedal is left alone";
}

TEST_F(DrivingInputTest, DesktopKeysDoWhatTheHudControlsDo) {
    GameObject::Create("Controlls")->AddComponent<DesktopControls>();
    Frames(1);
    // The key is held for one frame and up for the next, so a second press of the same key counts
    // as new. Without the second frame, the two R presses below could merge into one.
    auto press = [this](KeyCode key) {
        Input::SetKey(key, true);
        Frames(1);
        Input::SetKey(key, false);
        Frames(1);
    };
    press(KeyCode::R);
    EXPECT_FALSE(input->getDirection()) << "reverse";
    press(KeyCode::R);
    EXPECT_TRUE(input->getDirection());

    GameObject* doorButton = GameObject::Create("Door2");
    auto* toggle = doorButton->AddComponent<Toggle>();
    auto* stopButton = doorButton->AddComponent<UIButtonFunction>();
    stopButton->action = UIButtonFunction::BusAction::DOOROPEN;
    stopButton->revaction = UIButtonFunction::BusAction::DOORCLOSE;
    // Door indices start at 0, so this toggle belongs to the second door and to key 2. The first
    // door has no toggle, which lets the test cover both ways of opening.
    stopButton->doorIndex = 1;
    // The stop keys count in a stop's bay, both stop sensors inside.
    bus->ActivateTrigger();
    bus->ActivateTrigger();
    press(KeyCode::Alpha1);
    EXPECT_TRUE(bus->doors[0]->isOpen) << "no HUD toggle: straight through the HUD event";
    press(KeyCode::Alpha2);
    EXPECT_TRUE(toggle->isOn()) << "the HUD's toggle is flipped";
    EXPECT_TRUE(bus->doors[1]->isOpen);
    // With doors 0 and 1 open, O opens what is still closed. Pressed again further down, when the
    // doors are open, the same key closes them.
    press(KeyCode::O);
    EXPECT_TRUE(bus->doors[2]->isOpen) << "the closed one opens";
    press(KeyCode::K);
    // Lowering the body takes time, so the flag is read after a further 0.3 s and not straight
    // after the key.
    Frames(15);
    EXPECT_TRUE(bus->_down);
    press(KeyCode::P);
    // The platform belongs to the second door, the one for wheelchairs, and that door has been
    // opened above.
    EXPECT_TRUE(bus->doors[1]->isPlatformOpen);
    press(KeyCode::O);
    for (const auto& door : bus->doors)
        EXPECT_FALSE(door->isOpen);
    // Closing the doors with O must bring the HUD's toggle back as well; a toggle still on would
    // make its next click do the opposite of what it shows.
    EXPECT_FALSE(toggle->isOn());
    press(KeyCode::L);
    EXPECT_EQ(bus->lightsType, Vehicle::LightsTypes::LOW_BEAM);
    int cameras = 0;
    auto token = DesktopControls::OnNextCameraAction.AddListener([&] { ++cameras; });
    press(KeyCode::C);
    // This event is static too, and its listener counts into a local variable, so it is removed as
    // soon as the key has been tried.
    DesktopControls::OnNextCameraAction.RemoveListener(token);
    EXPECT_EQ(cameras, 1);
    // The same key pauses and resumes, so the second press checks that keys are still read while
    // the game is paused.
    press(KeyCode::Escape);
    EXPECT_EQ(controller->getStatus(), GameController::status::PAUSE);
    press(KeyCode::Escape);
    EXPECT_EQ(controller->getStatus(), GameController::status::RUNNING);
}

}  // namespace
