/*
 * Checks how vehicle tunings are read from JSON and turned into game objects. The shipped tunings
 * must load, and spoiled copies of the compact car must be refused with an error that points at
 * the fault. The factory test then builds the same car in a scene and inspects its parts, first as
 * built and then after a second of physics.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "platform/vehicle/VehicleTestTrack.h"
#include "platform/vehicle/VehicleTuning.h"
#include "platform/vehicle/Wheel.h"

namespace {

// Returns a copy, so a test can spoil it without touching the JSON that Resources handed out. A
// tuning that cannot be loaded gives a null JSON value.
nlohmann::json CompactCar() {
    const nlohmann::json* json = Resources::LoadJson("vehicles/car_compact");
    return json ? *json : nlohmann::json();
}

TEST(VehicleTuning, ContentTuningsLoad) {
    for (const char* name : {"citybus12", "citybus18", "car_compact", "car_sedan", "car_van"}) {
        std::string error;
        const auto tuning = VehicleTuning::Load(std::string("vehicles/") + name, error);
        ASSERT_TRUE(tuning) << name << ": " << error;
        EXPECT_EQ(tuning->name, name);
    }
    std::string error;
    const auto bus = VehicleTuning::Load("vehicles/citybus12", error);
    EXPECT_EQ(bus->kind, "bus");
    EXPECT_GE(bus->mass, 11000.0f);
    EXPECT_LE(bus->mass, 13000.0f);
    EXPECT_EQ(bus->kneelingWheels, (std::vector<std::string>{"FrontRight", "RearRight"}));
}

TEST(VehicleTuning, MalformedFieldsAreNamed) {
    // One way to break a good tuning: `spoil` edits the JSON in place, and `mentions` is text the
    // error must contain, so a refusal for some other reason fails the case.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {"missing mass", [](nlohmann::json& j) { j.erase("mass"); }, "'mass'"},
        {"negative mass", [](nlohmann::json& j) { j["mass"] = -5; }, "'mass'"},
        {"mass as text", [](nlohmann::json& j) { j["mass"] = "heavy"; }, "'mass'"},
        {"short vector",
         [](nlohmann::json& j) {
             j["centerOfMass"] = {0, 1};
         },
         "'centerOfMass'"},
        {"no axles", [](nlohmann::json& j) { j["axles"] = nlohmann::json::array(); }, "'axles'"},
        {"axle radius", [](nlohmann::json& j) { j["axles"][1]["radius"] = 0; }, "axles[1]"},
        {"nothing driven",
         [](nlohmann::json& j) {
             // Clears the flag on each axle, because a single powered one left over would still
             // drive the vehicle.
             for (auto& axle : j["axles"])
                 axle["powered"] = false;
         },
         "powered"},
        {"curve order",
         [](nlohmann::json& j) {
             // The points are well formed, but their rpm runs backwards from 3000 to 1000.
             j["engine"]["torqueCurve"] = {{3000, 1}, {1000, 2}};
         },
         "torque curve"},
        {"neutral ratio", [](nlohmann::json& j) { j["gearbox"]["ratios"][1] = 1.0; }, "neutral"},
        {"shift points",
         [](nlohmann::json& j) { j["gearbox"]["shiftDownRpm"] = j["gearbox"]["shiftUpRpm"]; },
         "shifts down"},
        {"kneeling name", [](nlohmann::json& j) { j["kneelingWheels"] = {"Nose"}; }, "kneeling"},
        {"not an object", [](nlohmann::json& j) { j = nlohmann::json::array(); }, "not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the faults from piling up.
        nlohmann::json json = CompactCar();
        c.spoil(json);
        std::string error;
        EXPECT_FALSE(VehicleTuning::FromJson(json, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(VehicleFactory, BuildsTheVehicleAndRefusesABrokenTuning) {
    VehicleTestTrack track;
    // The two refusals below are expected, so their messages are kept off the console. It must be
    // switched on again afterwards, as the setting is not tied to this track.
    Debug::SetConsoleEnabled(false);
    nlohmann::json broken = CompactCar();
    broken["gearbox"].erase("finalDrive");
    EXPECT_EQ(VehicleFactory::Build(broken, *track.scene), nullptr);
    EXPECT_EQ(VehicleFactory::BuildFromContent("vehicles/no_such_car", *track.scene), nullptr);
    Debug::SetConsoleEnabled(true);

    GameObject* car = VehicleFactory::Build(CompactCar(), *track.scene, {5.0f, 0.0f, 3.0f});
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name, "car_compact");
    EXPECT_NE(car->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(car->GetComponent<Rigidbody>()->Mass(), 1300.0f);
    EXPECT_NE(car->GetComponent<Drivetrain>(), nullptr);
    EXPECT_NE(car->transform().Find("Colliders/Body0"), nullptr);
    Transform* wheel = car->transform().Find("Wheels/FrontRight");
    ASSERT_NE(wheel, nullptr);
    // The car stands at x = 5 and its right wheels sit 0.75 m out, giving 5.75. No physics step
    // has run yet, so the position is exactly as built.
    EXPECT_NEAR(wheel->Position().x, 5.75f, 1e-4f);
    EXPECT_TRUE(wheel->gameObject()->GetComponent<Wheel>()->steerable);
    track.Steps(50);
    EXPECT_EQ(car->GetComponent<CarDynamics>()->Wheels().size(), 4u);
    EXPECT_NEAR(car->transform().Position().y, 0.0f, 0.01f);
}

}  // namespace
