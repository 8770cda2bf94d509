/*
 * Checks the engine, gears, fuel, sound and choice of controller of vehicles by driving them
 * without a window. Apart from the torque curve test, which is plain arithmetic on a CarEngine,
 * the tests spawn a vehicle on a VehicleTestTrack, set inputs and advance time with Steps, at 0.02
 * s a step, before they read the components. Inputs stay as set until they are changed, so a
 * throttle or start request lasts across later steps. The last test takes its inputs from the
 * static Input axes and buttons instead of the ScriptedController.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/vehicle/AxisCarController.h"
#include "platform/vehicle/FuelTank.h"
#include "platform/vehicle/SoundController.h"
#include "platform/vehicle/VehicleTestTrack.h"

namespace {

// Below its first point the curve is held flat, so 500 rpm gives the 100 of 1000 rpm, and 2000 rpm
// lies midway between 100 and 200. Above maxRpm the governor cuts the torque: half of 200 is left
// at 3045 rpm and nothing at 3100.
TEST(CarEngine, TorqueFollowsTheCurveAndTheGovernor) {
    CarEngine engine;
    engine.torqueCurve = {{1000.0f, 100.0f}, {3000.0f, 200.0f}};
    engine.maxRpm = 3000.0f;
    engine.frictionTorque = 30.0f;
    EXPECT_FLOAT_EQ(engine.MaxTorqueAt(500.0f), 100.0f);
    EXPECT_FLOAT_EQ(engine.MaxTorqueAt(2000.0f), 150.0f);
    EXPECT_FLOAT_EQ(engine.MaxTorqueAt(3000.0f), 200.0f);
    EXPECT_NEAR(engine.MaxTorqueAt(3045.0f), 100.0f, 0.01f) << "half way through the governor";
    EXPECT_FLOAT_EQ(engine.MaxTorqueAt(3100.0f), 0.0f);
    // Half throttle gives half of 150, which is 75. The loss of 10 fits a friction of 30 scaled by
    // 2000/3000 of the speed and by the unused half of the throttle; at 3000 rpm with no throttle
    // the full 30 remains.
    EXPECT_FLOAT_EQ(engine.Torque(2000.0f, 0.5f), 75.0f - 10.0f);
    EXPECT_FLOAT_EQ(engine.Torque(3000.0f, 0.0f), -30.0f) << "engine braking";
    EXPECT_FLOAT_EQ(engine.PeakTorque(), 200.0f);
}

TEST(Drivetrain, ControllerModeDecidesWhoDrives) {
    VehicleTestTrack track;
    GameObject* car = track.Spawn("car_compact");
    auto* dynamics = car->GetComponent<CarDynamics>();
    ScriptedController& driver = VehicleTestTrack::Driver(car);
    driver.input.throttle = 1.0f;
    // The scripted driver serves Mobile, so in External mode no controller matches and its full
    // throttle must not reach the car.
    dynamics->controller = CarDynamics::ControllerMode::External;
    track.Steps(100);
    EXPECT_EQ(dynamics->ActiveController(), nullptr);
    EXPECT_LT(std::abs(dynamics->ForwardSpeed()), 0.05f) << "no controller: neutral inputs";
    dynamics->controller = CarDynamics::ControllerMode::Mobile;
    track.Steps(100);
    EXPECT_EQ(dynamics->ActiveController(), &driver);
    EXPECT_GT(dynamics->ForwardSpeed(), 3.0f);
    // From here on the controller is asked for without stepping in between, so a change has to
    // show at once and not only after the next physics step.
    driver.SetEnabled(false);
    EXPECT_EQ(dynamics->ActiveController(), nullptr) << "a disabled controller does not drive";

    // Controllers that come, go and move below the car later are followed.
    GameObject* seat = GameObject::Create("Seat", car->transform());
    // A new ScriptedController serves Mobile by default, which is the car's current mode, so being
    // below the car is enough for it to be picked.
    auto* later = seat->AddComponent<ScriptedController>();
    EXPECT_EQ(dynamics->ActiveController(), later) << "added on a child";
    seat->SetActive(false);
    EXPECT_EQ(dynamics->ActiveController(), nullptr) << "its object inactive";
    seat->SetActive(true);
    seat->transform().SetParent(nullptr);
    EXPECT_EQ(dynamics->ActiveController(), nullptr) << "moved off the car";
    seat->transform().SetParent(&car->transform());
    EXPECT_EQ(dynamics->ActiveController(), later) << "moved back";
    later->mode = CarDynamics::ControllerMode::External;
    EXPECT_EQ(dynamics->ActiveController(), nullptr) << "serving another mode";
    // The seat's controller now serves External, which leaves the driver as the one match.
    driver.SetEnabled(true);
    EXPECT_EQ(dynamics->ActiveController(), &driver);
}

TEST(Drivetrain, StoppedEngineGivesNoDriveUntilStarted) {
    VehicleTestTrack track;
    GameObject* car = track.Spawn("car_compact");
    auto* drivetrain = car->GetComponent<Drivetrain>();
    std::vector<bool> states;
    drivetrain->engineStateChanged.AddListener([&](bool on) { states.push_back(on); });
    // Spawn leaves the engine running, so this is a real change and gives the first entry in
    // states.
    drivetrain->SetEngineStarted(false);
    ScriptedController& driver = VehicleTestTrack::Driver(car);
    driver.input.throttle = 1.0f;
    track.Steps(100);
    EXPECT_LT(car->GetComponent<CarDynamics>()->ForwardSpeed(), 0.05f);
    EXPECT_LT(drivetrain->Rpm(), 50.0f);
    driver.input.startEngine = true;
    track.Steps(100);
    EXPECT_TRUE(drivetrain->EngineStarted());
    EXPECT_GT(car->GetComponent<CarDynamics>()->ForwardSpeed(), 3.0f);
    // The start request stays set for 100 steps but is announced once, because only a change of
    // state raises the event.
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

TEST(FuelTank, EngineBurnsFuelByLoadAndStopsWhenEmpty) {
    VehicleTestTrack track;
    GameObject* bus = track.Spawn("citybus12");
    auto* tank = bus->GetComponent<FuelTank>();
    // The tolerance covers the fuel burnt in the 25 steps in which Spawn lets the bus settle. The
    // exact level is read afterwards as the base for the measurements.
    EXPECT_NEAR(tank->currentFuel, tank->tankCapacity, 0.01f);
    const float full = tank->currentFuel;
    track.Steps(500);
    const float idling = full - tank->currentFuel;
    // 500 steps of 0.02 s are 10 s, and 2.5 an hour over that time comes to about 0.0069.
    EXPECT_NEAR(idling, 2.5f * 10.0f / 3600.0f, 1e-3f) << "idle consumption for 10 s";
    // The result is not used: the call serves to hold full throttle for up to 10 s, a stretch no
    // longer than the idle one it is compared with.
    track.AccelerateTo(bus, 200.0f, 10.0f);
    const float driving = full - idling - tank->currentFuel;
    EXPECT_GT(driving, 5.0f * idling) << "full load burns far more";
    EXPECT_NEAR(tank->Fraction(), tank->currentFuel / tank->tankCapacity, 1e-6f);

    // Even idling at 2.5 an hour would use this up in about 1.5 s, and 200 steps last 4 s.
    tank->currentFuel = 0.001f;
    track.Steps(200);
    EXPECT_TRUE(tank->IsEmpty());
    EXPECT_FALSE(bus->GetComponent<Drivetrain>()->EngineStarted());
    VehicleTestTrack::Driver(bus).input.startEngine = true;
    track.Steps(5);
    EXPECT_FALSE(bus->GetComponent<Drivetrain>()->EngineStarted()) << "no start on an empty tank";
    // The start request is still set from before, so filling the tank is all that is needed for
    // the engine to start.
    tank->FillUp();
    track.Steps(5);
    EXPECT_TRUE(bus->GetComponent<Drivetrain>()->EngineStarted());
}

TEST(SoundController, PitchFollowsEngineSpeedAndOneShotsAreCounted) {
    VehicleTestTrack track;
    GameObject* car = track.Spawn("car_compact");
    auto* sound = car->GetComponent<SoundController>();
    EXPECT_NEAR(sound->EnginePitch(), sound->engineMinPitch, 0.01f);
    track.AccelerateTo(car, 45.0f);
    const float revving = sound->EnginePitch();
    EXPECT_GT(revving, sound->engineMinPitch + 0.3f);
    EXPECT_LE(revving, sound->engineMaxPitch);
    std::vector<std::string> played;
    sound->oneShotPlayed.AddListener([&](const std::string& clip) { played.push_back(clip); });
    sound->PlayOneShotDoor();
    sound->PlayOneShotHydraulics();
    sound->PlayOneShotDoor();
    EXPECT_EQ(sound->DoorSoundCount(), 2);
    EXPECT_EQ(sound->HydraulicsSoundCount(), 1);
    EXPECT_EQ(played, (std::vector<std::string>{"door", "hydraulics", "door"}));
    car->GetComponent<Drivetrain>()->SetEngineStarted(false);
    // The pitch is brought up to date by a step, so one has to pass after the engine stops.
    track.Steps(1);
    EXPECT_EQ(sound->EnginePitch(), 0.0f);
}

}  // namespace

namespace {

TEST(AxisCarController, ReadsTheAxesAndShiftsOncePerPress) {
    VehicleTestTrack track;
    GameObject* car = track.Spawn("car_compact");
    // The car now carries two controllers, and the mode set next decides that this one drives
    // instead of the scripted one.
    car->AddComponent<AxisCarController>();
    car->GetComponent<CarDynamics>()->controller = CarDynamics::ControllerMode::Axis;
    auto* drivetrain = car->GetComponent<Drivetrain>();
    // With automatic shifting off, a gear change can be put down to the buttons alone.
    drivetrain->automatic = false;
    ::Input::SetAxis("Throttle", 1.0f);
    ::Input::SetAxis("Horizontal", -1.0f);
    track.Steps(50);
    EXPECT_GT(car->GetComponent<CarDynamics>()->ForwardSpeed(), 2.0f);
    EXPECT_LT(car->GetComponent<CarDynamics>()->Steering(), -0.9f);
    const int gear = drivetrain->Gear();
    ::Input::SetButton("ShiftUp", true);
    // Three frames of 0.04 s make six physics steps with the button held down, and still the gear
    // may rise by only one.
    track.engine->RunFrames(3, 0.04f);  // two physics steps a frame
    EXPECT_EQ(drivetrain->Gear(), gear + 1);
    ::Input::SetButton("ShiftUp", false);
    track.Steps(2);
    ::Input::SetButton("ShiftDown", true);
    track.Steps(1);
    EXPECT_EQ(drivetrain->Gear(), gear);
}

}  // namespace
