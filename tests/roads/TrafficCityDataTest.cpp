/*
 * Checks the traffic part of a city: reading its JSON sections into plain data, writing that data
 * back, and building scene objects from it. Two helpers wrap the sections under test in a minimal
 * city, so the tests state just the traffic members. Reading has two stages: the city file is
 * parsed first, then the traffic reader checks its own sections and reports errors by file,
 * section index and field. The last test takes the town from the game's content through to a
 * filled pool, a spawn zone and pedestrians.
 */
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/Resources.h"
#include "roads/OrvAiSpawnZone.h"
#include "roads/OrvPedestrian.h"
#include "roads/OrvPedestrianWaypoints.h"
#include "roads/TrafficCarLook.h"
#include "roads/TrafficCityData.h"
#include "roads/TrafficSceneBuilder.h"
#include "roads/TrafficTestSupport.h"

namespace {

/// A one-node city with `sections` (JSON members) added.
CityFile::City CityWith(const std::string& sections) {
    // The text before the sections ends in a comma, so they must hold at least one member and no
    // outer braces.
    return ParseCity(R"({ "name": "t", "nodes": [ { "name": "A", "position": [0, 0, 0] } ], )" +
                     sections + "}");
}

// A fault in the city itself fails the test inside ParseCity, while a fault in a traffic section
// comes back here as false. The malformed cases below rely on the city parser letting such
// sections through. The file name given here is the prefix of every expected message.
bool ReadTraffic(const std::string& sections, TrafficCityData& data, std::string& error) {
    return TrafficCityData::Read(CityWith(sections), "t.json", data, error);
}

}  // namespace

class TrafficCityDataTest : public TrafficTest {};

TEST_F(TrafficCityDataTest, ReadsEverySection) {
    TrafficCityData data;
    std::string error;
    ASSERT_TRUE(ReadTraffic(R"(
        "aiPool": [ { "template": "vehicles/traffic/compact", "count": 3 } ],
        "spawnZones": [ { "name": "Z", "position": [1, 0, 2], "yaw": 90, "size": [50, 60],
                          "maxCarCount": 4, "collisionCheckLayers": ["NPC"],
                          "spawnPoints": [ { "position": [5, 0, 5], "forward": [0, 0, 1],
                                             "sleepTime": 2 } ] } ],
        "pedestrians": [ { "name": "P", "waypoints": [[0, 0, 0], [1, 0, 0]],
                           "walkers": [ { "position": [0, 0, 1], "speed": 0.05 } ] } ],
        "waypointMovers": [ { "name": "L", "waypoints": [ { "position": [0, 0, 9] } ],
                              "movers": [ { "position": [0, 0, 0], "maxSpeed": 6 } ] } ])",
                            data, error))
        << error;
    // The sizes are asserted rather than expected, since the lines after them index into the
    // lists.
    ASSERT_EQ(data.aiPool.size(), 1u);
    EXPECT_EQ(data.aiPool[0].count, 3);
    ASSERT_EQ(data.spawnZones.size(), 1u);
    const TrafficCityData::Zone& zone = data.spawnZones[0];
    EXPECT_EQ(zone.size, glm::vec2(50, 60));
    EXPECT_EQ(zone.maxCarCount, 4);
    // The JSON leaves this field out, so the value is the default.
    EXPECT_EQ(zone.despawnDistance, 100.0f);
    ASSERT_EQ(zone.spawnPoints.size(), 1u);
    EXPECT_EQ(zone.spawnPoints[0].sleepTime, 2.0f);
    ASSERT_EQ(data.pedestrians.size(), 1u);
    EXPECT_EQ(data.pedestrians[0].waypoints.size(), 2u);
    EXPECT_EQ(data.pedestrians[0].walkers[0].speed, 0.05f);
    ASSERT_EQ(data.waypointMovers.size(), 1u);
    EXPECT_EQ(data.waypointMovers[0].movers[0].maxSpeed, 6.0f);
}

TEST_F(TrafficCityDataTest, MalformedSectionsAreRejectedWithWhereAndWhy) {
    // Each case breaks one field and expects the complete message. Nested lists add one indexed
    // step per level, as in "spawnZones[0]: spawnPoints[0]", and a bad element inside a field is
    // named with its own index, as in "waypoints[0]".
    const struct {
        const char* sections;
        const char* message;
    } cases[] = {
        {R"("aiPool": [ { "count": 3 } ])", "t.json: aiPool[0]: \"template\": is missing"},
        {R"("aiPool": [ { "template": "x", "colour": 1 } ])",
         "t.json: aiPool[0]: \"colour\": is not a known field"},
        {R"("spawnZones": [ { "collisionCheckLayers": ["Clouds"] } ])",
         "t.json: spawnZones[0]: \"collisionCheckLayers\": names no layer \"Clouds\""},
        {R"("spawnZones": [ { "spawnPoints": [ { "position": [0, 0] } ] } ])",
         "t.json: spawnZones[0]: spawnPoints[0]: \"position\": must be [x, y, z]"},
        {R"("pedestrians": [ { "waypoints": [[0, 0, "a"]] } ])",
         "t.json: pedestrians[0]: \"waypoints[0]\": must be three finite numbers"},
        {R"("waypointMovers": [ { "movers": [ { "maxSpeed": -1, "position": [0, 0, 0] } ] } ])",
         "t.json: waypointMovers[0]: movers[0]: \"maxSpeed\": must be at least 0.000000"},
    };
    for (const auto& c : cases) {
        TrafficCityData data;
        // An entry from before the read: after a failure the pool must still hold exactly one, so
        // a rejected section neither empties the list nor adds to it.
        data.aiPool.push_back({"kept", 1});
        std::string error;
        EXPECT_FALSE(ReadTraffic(c.sections, data, error)) << c.sections;
        EXPECT_EQ(error, c.message) << c.sections;
        EXPECT_EQ(data.aiPool.size(), 1u);
    }
}

TEST_F(TrafficCityDataTest, ThePoolAndZonesWrittenReadBackTheSame) {
    TrafficCityData data;
    data.aiPool = {{"vehicles/traffic/van", 2}};
    // Fields not set here keep their defaults; the checks at the end cover the pool's template,
    // the layer names and the forward direction.
    TrafficCityData::Zone zone;
    zone.name = "Z";
    zone.collisionCheckLayers = {"NPC", "Player"};
    zone.spawnPoints.push_back({{1, 0, 2}, {0, 0, -1}, 3.0f});
    data.spawnZones.push_back(zone);
    CityFile::City city = CityWith("\"aiPool\": []");
    // Write must fill in the city's empty pool list and add a spawn zone section that the city did
    // not have.
    TrafficCityData::Write(data, city);
    CityFile::City again;
    std::string error;
    // The round trip goes through text, so a value that is written in a form the parser refuses
    // fails here and not at the comparison.
    ASSERT_TRUE(CityFile::Parse(CityFile::ToJson(city), "again.json", again, error)) << error;
    TrafficCityData read;
    ASSERT_TRUE(TrafficCityData::Read(again, "again.json", read, error)) << error;
    EXPECT_EQ(read.aiPool[0].templatePath, "vehicles/traffic/van");
    EXPECT_EQ(read.spawnZones[0].collisionCheckLayers, zone.collisionCheckLayers);
    EXPECT_EQ(read.spawnZones[0].spawnPoints[0].forward, glm::vec3(0, 0, -1));
}

TEST_F(TrafficCityDataTest, TheTestTownBuildsItsPoolZoneAndPedestrians) {
    CityFile::City city;
    std::string error;
    // Loads the town from the game's resources, not from the test fixtures, so changing its pool,
    // zones or pedestrians means changing the counts below.
    ASSERT_TRUE(CityFile::Load(Resources::PathOf("cities/testtown.json"), city, error)) << error;
    TrafficSceneBuilder::Report report;
    ASSERT_TRUE(TrafficSceneBuilder::CreateTrafficForCity(*scene, city, "testtown", error, &report))
        << error;
    EXPECT_EQ(report.cars, 6);
    EXPECT_EQ(report.zones, 1);
    EXPECT_EQ(report.pedestrians, 2);
    // The pool is not returned by the builder but reached through its global instance, as is the
    // control manager checked at the end.
    OrvAIPoolManager* cars = OrvAIPoolManager::GetInstance();
    ASSERT_NE(cars, nullptr);
    // Asserted before the loop, which takes exactly six cars and uses each without a null check.
    ASSERT_EQ(cars->Count(), 6);
    // Models come in turn: compact, sedan, van, taxi, compact, sedan.
    const char* models[] = {"compact", "sedan", "van", "taxi", "compact", "sedan"};
    for (const char* model : models) {
        // Each call must hand out the next car in building order. The six cars run through the
        // four models and start again, so the fifth is a compact and the sixth a sedan.
        GameObject* car = cars->GetItem();
        // Taking a car from the pool does not switch it on; that is left to whoever takes it.
        EXPECT_FALSE(car->activeSelf());
        EXPECT_EQ(car->GetComponent<TrafficCarLook>()->model, model);
    }
    EXPECT_NE(FindObjectOfType<OrvAiSpawnZone>(), nullptr);
    EXPECT_EQ(FindObjectsOfType<OrvPedestrian>().size(), 2u);
    EXPECT_NE(AiControlManager::GetInstance(), nullptr);
}
