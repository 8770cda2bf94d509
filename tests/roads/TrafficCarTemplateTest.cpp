/*
 * Checks the path from a car template's JSON to a car object in the scene. Load reads a template
 * by its content path and FromJson takes JSON already parsed; on bad input both give nothing and
 * fill the error text. The factory then builds an inactive car from the template, or returns null
 * when the tuning it names cannot be found.
 */
#include <nlohmann/json.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/AiCarController.h"
#include "roads/LightLamp.h"
#include "roads/TrafficCarLook.h"
#include "roads/TrafficCarTemplate.h"
#include "roads/TrafficTestSupport.h"

class TrafficCarTemplateTest : public TrafficTest {};

TEST_F(TrafficCarTemplateTest, EveryModelOfTheContentBuildsADriveableCar) {
    for (const char* model : {"compact", "sedan", "van", "taxi"}) {
        std::string error;
        const auto t = TrafficCarTemplate::Load(std::string("vehicles/traffic/") + model, error);
        ASSERT_TRUE(t) << error;
        EXPECT_GT(t->topSpeed, 8.0f) << model;
        EXPECT_FALSE(t->colours.empty()) << model;
        // The index 1 selects the paint, wrapping round the colour list: a template with three
        // colours uses entry 1, one with a single colour uses entry 0.
        GameObject* car = TrafficCarFactory::Build(*t, *scene, nullptr, 1, model);
        ASSERT_NE(car, nullptr) << model;
        // The car is built inactive, which is why the child searches below pass true to include
        // inactive objects.
        EXPECT_FALSE(car->activeSelf());
        EXPECT_EQ(car->layer, Layers::NameToLayer("NPC"));
        EXPECT_TRUE(car->CompareTag("NPC"));
        // Setting the layer on the root alone is not enough: each object that holds a box must
        // carry it too.
        for (BoxCollider* box : car->GetComponentsInChildren<BoxCollider>(true)) {
            EXPECT_EQ(box->gameObject()->layer, Layers::NameToLayer("NPC"));
        }
        EXPECT_EQ(car->GetComponent<AiCarController>()->topSpeed, t->topSpeed);
        const auto* driver = car->GetComponent<VehicleAIControlHigh>();
        ASSERT_NE(driver, nullptr);
        EXPECT_EQ(driver->slowDownDistance, t->driver.slowDownDistance);
        // The mask must equal exactly these two layers, so adding a third to the content fails
        // here.
        EXPECT_EQ(driver->collisionDetectionMask.value, Layers::GetMask({"NPC", "Player"}));
        EXPECT_EQ(car->GetComponentsInChildren<LightLamp>(true).size(),
                  t->headLamps.size() + t->tailLamps.size());
        EXPECT_EQ(car->GetComponent<TrafficCarLook>()->bodyColour,
                  t->colours[1 % t->colours.size()]);
    }
}

TEST_F(TrafficCarTemplateTest, ABadTemplateIsRefusedNamingTheField) {
    // Each template has a single fault, because the whole message is compared. The message starts
    // with the name given to FromJson, adds "driver" for a nested field, then quotes the field.
    // The speed cases lie on both sides of the accepted range: 0 is refused as too low and 500 as
    // above 100.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({ "tuning": "vehicles/car_compact" })", "m: \"name\": is missing"},
        {R"({ "name": "a", "tuning": "t", "topSpeed": 0 })",
         "m: \"topSpeed\": must be above 0.000000"},
        {R"({ "name": "a", "tuning": "t", "topSpeed": 500 })", "m: \"topSpeed\": is above 100 m/s"},
        {R"({ "name": "a", "tuning": "t", "driver": { "raycastCount": 0 } })",
         "m: driver: \"raycastCount\": must be from 1 to 32"},
        {R"({ "name": "a", "tuning": "t", "driver": { "collisionDetectionMask": ["Sky"] } })",
         "m: driver: \"collisionDetectionMask\": names no layer \"Sky\""},
        {R"({ "name": "a", "tuning": "t", "wings": 2 })", "m: \"wings\": is not a known field"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(TrafficCarTemplate::FromJson(nlohmann::json::parse(c.json), "m", error))
            << c.json;
        EXPECT_EQ(error, c.message) << c.json;
    }
    std::string error;
    // For a file that cannot be read, the content path takes the place of the name in the message.
    EXPECT_FALSE(TrafficCarTemplate::Load("vehicles/traffic/no_such_model", error));
    EXPECT_EQ(error, "vehicles/traffic/no_such_model: the car template cannot be read");
}

TEST_F(TrafficCarTemplateTest, ATemplateWithAMissingTuningBuildsNothing) {
    // Keeps the console off until the end of the test, when its destructor turns it on again.
    LogCapture log;
    std::string error;
    // Parsing does not look the tuning up, so this template is accepted and the failure shows only
    // in Build, as a null car.
    auto t = TrafficCarTemplate::FromJson(
        nlohmann::json::parse(R"({ "name": "ghost", "tuning": "vehicles/none" })"), "m", error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(TrafficCarFactory::Build(*t, *scene, nullptr, 0, "Ghost"), nullptr);
}
