/*
 * Checks how the "scenery" section of a city is turned into typed lists. One JSON list mixes all
 * kinds of item; parsing sorts them by their "kind" into separate lists, fills in defaults and
 * checks the values. A successful read replaces what the scenery held before, even when the
 * section is absent, whereas a failed one leaves it untouched and reports the file and the item.
 */
#include <string>

#include <gtest/gtest.h>

#include "roads/CityScenery.h"

namespace {

// Ground positions are [x, z] pairs, trees are [x, z, height] and lamps [x, z, yaw]. The second
// block gives only its corners, so its other values must come from the defaults.
const char* const kAllKinds = R"([
  {"kind": "ground", "min": [-100, -50], "max": [100, 50], "surface": "grass"},
  {"kind": "ground", "min": [0, 0], "max": [10, 5], "surface": "water"},
  {"kind": "block", "name": "Elm Court", "min": [10, 12], "max": [70, 80], "seed": 17,
   "minHeight": 9, "maxHeight": 16, "depth": 12, "minFront": 8, "maxFront": 20},
  {"kind": "block", "min": [80, 12], "max": [90, 30]},
  {"kind": "building", "name": "Town Hall", "position": [5, -20], "yaw": 90,
   "size": [40, 15, 20], "seed": 3, "shopFront": true, "wallColor": [0.8, 0.7, 0.5, 1]},
  {"kind": "park", "name": "Maple Park", "min": [-90, 10], "max": [-20, 45],
   "trees": [[-60, 20, 8.5], [-40, 30, 6]]},
  {"kind": "trees", "name": "Woods", "trees": [[-95, -45, 12]]},
  {"kind": "lamps", "name": "Lamps", "lamps": [[0, 4, 180], [30, 4, 180]]},
  {"kind": "garage", "name": "Depot", "position": [60, -40], "yaw": 180, "size": [48, 9, 26],
   "spawnPoint": {"position": [61.65, 0, -20], "yaw": 0},
   "exitTrigger": {"position": [60, 1.5, 0], "yaw": 0, "size": [12, 3, 2]}}
])";

// Reports a failure without stopping, as it must return a value; the ASSERTs on list sizes in the
// caller then guard the indexing.
CityScenery ParseOk(const std::string& text) {
    CityScenery scenery;
    std::string error;
    EXPECT_TRUE(CityScenery::Parse(text, "town.json", scenery, error)) << error;
    return scenery;
}

TEST(CitySceneryTest, ReadsEveryKindWithItsValuesAndDefaults) {
    const CityScenery s = ParseOk(kAllKinds);
    // Items keep their order within a kind, so index 1 is the water although the two grounds share
    // a list with seven other items.
    ASSERT_EQ(s.grounds.size(), 2u);
    EXPECT_EQ(s.grounds[1].surface, CityScenery::Surface::Water);
    // The name is a C string, so its characters are compared and not the pointers.
    EXPECT_STREQ(CityScenery::SurfaceName(s.grounds[1].surface), "water");
    ASSERT_EQ(s.blocks.size(), 2u);
    EXPECT_EQ(s.blocks[0].name, "Elm Court");
    EXPECT_EQ(s.blocks[0].seed, 17u);
    EXPECT_FLOAT_EQ(s.blocks[0].maxHeightMetres, 16.0f);
    EXPECT_FLOAT_EQ(s.blocks[0].depthMetres, 12.0f);
    // Fields left out keep the block defaults.
    EXPECT_FLOAT_EQ(s.blocks[1].minHeightMetres, 9.0f);
    // The first block sets 20 here, so 22 shows that the default is used and nothing is carried
    // over from the item before.
    EXPECT_FLOAT_EQ(s.blocks[1].maxFrontMetres, 22.0f);
    ASSERT_EQ(s.buildings.size(), 1u);
    EXPECT_TRUE(s.buildings[0].shopFront);
    EXPECT_TRUE(s.buildings[0].hasWallColor);
    // The colour's y is its second component, 0.7 in [0.8, 0.7, 0.5, 1].
    EXPECT_FLOAT_EQ(s.buildings[0].wallColor.y, 0.7f);
    EXPECT_FLOAT_EQ(s.buildings[0].yaw, 90.0f);
    ASSERT_EQ(s.parks.size(), 1u);
    ASSERT_EQ(s.parks[0].trees.size(), 2u);
    EXPECT_FLOAT_EQ(s.parks[0].trees[0].heightMetres, 8.5f);
    // Positions on the ground have two components, so y holds the z of the file: 30 from [-40, 30,
    // 6].
    EXPECT_FLOAT_EQ(s.parks[0].trees[1].position.y, 30.0f);
    ASSERT_EQ(s.treeGroups.size(), 1u);
    ASSERT_EQ(s.lampGroups.size(), 1u);
    EXPECT_FLOAT_EQ(s.lampGroups[0].lamps[1].yaw, 180.0f);
    const CityScenery::Garage* garage = s.FindGarage();
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->name, "Depot");
    EXPECT_FLOAT_EQ(garage->spawnPoint.position.x, 61.65f);
    EXPECT_FLOAT_EQ(garage->exitTrigger.size.x, 12.0f);
}

TEST(CitySceneryTest, AMissingSectionIsEmptyScenery) {
    CityFile::City city;
    city.name = "bare";
    CityScenery scenery;
    // A leftover block makes the check meaningful: the missing section has to clear it, and an
    // already empty scenery would prove nothing.
    scenery.blocks.emplace_back();
    std::string error;
    ASSERT_TRUE(CityScenery::Read(city, "bare.json", scenery, error)) << error;
    EXPECT_TRUE(scenery.blocks.empty());
    EXPECT_EQ(scenery.FindGarage(), nullptr);
}

// Holds one item without the list brackets, which the loop adds, so that errors speak of
// scenery[0]. The message is only a part of the expected error.
struct BadItem {
    const char* json;
    const char* message;
};

TEST(CitySceneryTest, RejectsBadItemsNamingTheItemAndLeavesTheSceneryAlone) {
    // Every item is meant to fail for one reason, so the rest of it is valid. The block from [5,
    // 0] to [1, 9] is wrong in x only, which shows that one bad axis is enough. A named item is
    // reported with its name, and a bad field inside "spawnPoint" is reported under that part.
    const BadItem cases[] = {
        {R"({"min": [0, 0], "max": [1, 1]})", "scenery[0]: \"kind\": is missing"},
        {R"({"kind": "tower"})", "\"tower\" is not a kind of scenery"},
        {R"({"kind": "ground", "min": [0, 0], "max": [1, 1], "surface": "lava"})",
         "\"surface\": must be"},
        {R"({"kind": "ground", "min": [0, 0], "max": [1, 1], "surface": "grass", "height": 1})",
         "\"height\": is not a known field"},
        {R"({"kind": "ground", "max": [1, 1], "surface": "grass"})", "\"min\": is missing"},
        {R"({"kind": "block", "name": "B", "min": [5, 0], "max": [1, 9]})",
         "scenery[0] \"B\": \"max\": must lie beyond \"min\""},
        {R"({"kind": "block", "min": [0, 0], "max": [1, 1], "minHeight": 20, "maxHeight": 10})",
         "\"minHeight\": must not be above \"maxHeight\""},
        {R"({"kind": "block", "min": [0, 0], "max": [1, 1], "depth": 0})",
         "\"depth\": must be above"},
        {R"({"kind": "block", "min": [0, 0], "max": [1, 1], "seed": -3})", "\"seed\": must be"},
        {R"({"kind": "building", "position": [0, 0], "size": [10, -1, 10]})",
         "\"size\": must be sizes above 0"},
        {R"({"kind": "building", "position": [0, 0], "size": [10, 5, 10],
             "wallColor": [1, 1, 2, 1]})",
         "\"wallColor\": components must lie from 0 to 1"},
        {R"({"kind": "park", "min": [0, 0], "max": [9, 9], "trees": [[1, 2]]})",
         "\"trees[0]\": must be [x, z, height]"},
        {R"({"kind": "trees", "trees": [[1, 2, 0]]})", "\"trees[0]\": the height must be above 0"},
        {R"({"kind": "lamps", "lamps": [[1, "a", 0]]})", "\"lamps[0]\": must be [x, z, yaw]"},
        {R"({"kind": "garage", "name": "G", "position": [0, 0], "size": [9, 9, 9],
             "exitTrigger": {"position": [0, 0, 0], "size": [1, 1, 1]}})",
         "\"spawnPoint\": is missing"},
        {R"({"kind": "garage", "name": "G", "position": [0, 0], "size": [9, 9, 9],
             "spawnPoint": {"position": [0, 0, 0], "pitch": 3},
             "exitTrigger": {"position": [0, 0, 0], "size": [1, 1, 1]}})",
         "spawnPoint: \"pitch\": is not a known field"},
    };
    for (const BadItem& bad : cases) {
        CityScenery scenery;
        // The block stands for earlier content; its count must still be 1 after the failed parse.
        scenery.blocks.emplace_back();
        std::string error;
        EXPECT_FALSE(
            CityScenery::Parse(std::string("[") + bad.json + "]", "town.json", scenery, error))
            << bad.json;
        EXPECT_NE(error.find("town.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(bad.message), std::string::npos) << error;
        EXPECT_EQ(scenery.blocks.size(), 1u) << bad.json;
    }
}

TEST(CitySceneryTest, ACityHasOneGarage) {
    // Valid on its own, with "yaw" left out as optional, so the only thing wrong with the list
    // below is that it holds two.
    const std::string garage = R"({"kind": "garage", "name": "G", "position": [0, 0],
        "size": [9, 9, 9], "spawnPoint": {"position": [0, 0, 0]},
        "exitTrigger": {"position": [0, 0, 0], "size": [1, 1, 1]}})";
    CityScenery scenery;
    std::string error;
    EXPECT_FALSE(
        CityScenery::Parse("[" + garage + ", " + garage + "]", "town.json", scenery, error));
    // The first garage is accepted, so the error falls on index 1.
    EXPECT_NE(error.find("scenery[1] \"G\": a city has one garage"), std::string::npos) << error;
}

TEST(CitySceneryTest, RejectsASectionThatIsNotAList) {
    CityScenery scenery;
    std::string error;
    // An empty object is valid JSON, so this reaches the check for a list and not the syntax
    // error. No item is involved, and the whole message can be compared.
    EXPECT_FALSE(CityScenery::Parse("{}", "town.json", scenery, error));
    EXPECT_EQ(error, "town.json: \"scenery\" must be a list");
}

}  // namespace
