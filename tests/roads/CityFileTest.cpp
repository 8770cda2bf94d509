/*
 * Checks how city files are read, refused and written. Short JSON texts are put together by the
 * helpers below, or a city comes from the small fixture or from GridCityGenerator, and
 * CityFile::Parse must either fill the city or return false with a message that names the file and
 * the element at fault. A refused text must leave the caller's city as it was. Cities written by
 * ToJson must parse back to the same text, including values at the very edge of the world.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

#include "roads/CityFile.h"
#include "roads/GridCityGenerator.h"
#include "roads/RoadTestSupport.h"

namespace {

/// A valid two-node city with one part replaced.
std::string City(const std::string& nodes, const std::string& rest = "") {
    // The rest is pasted straight after the closing bracket of the node list, so it must start
    // with its own comma, as in `, "stops": {}`.
    return R"({"name": "t", "nodes": [)" + nodes + "]" + rest + "}";
}
// kA and kB name each other as neighbours, so they are valid only together. City(kA) alone is used
// below as the case of a link to an unknown node.
const std::string kA = R"({"name": "A", "position": [0, 0, 0], "connectedNodes": ["B"]})";
const std::string kB = R"({"name": "B", "position": [50, 0, 0], "connectedNodes": ["A"]})";

/// `"N0", "N1", …` for `count` neighbours, and the nodes themselves, each
/// joined back to "A".
std::string Neighbours(int count) {
    std::string names;
    for (int i = 0; i < count; ++i)
        names += (i ? ", \"N" : "\"N") + std::to_string(i) + "\"";
    return names;
}
std::string Nodes(int count) {
    std::string nodes;
    for (int i = 0; i < count; ++i) {
        // Spaces the nodes 10 apart along x at z 40, so that N3 is at [30, 0, 40] and no two share
        // a position.
        nodes += (i ? "," : "") + std::string(R"({"name": "N)") + std::to_string(i) +
                 R"(", "position": [)" + std::to_string(10 * i) +
                 R"(, 0, 40], "connectedNodes": ["A"]})";
    }
    return nodes;
}

TEST(CityFileTest, ACityIsNamedPlainly) {
    struct Case {
        std::string name;
        bool plain;
    };
    // The refused names are empty, are dots alone, or hold a slash, a backslash or a control
    // character. The last two cases sit on either side of the length limit: 64 characters pass and
    // 65 do not.
    const Case cases[] = {
        {"testtown", true},
        {"Harbor City 2", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../evil", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"tab\there", false},
        {std::string(64, 'x'), true},
        {std::string(65, 'x'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CityFile::IsPlainName(c.name), c.plain) << c.name;
        CityFile::City city;
        std::string error;
        // dump() quotes and escapes the name, so a backslash or a tab still makes valid JSON and
        // the refusal comes from the name rule, not from the JSON parser. The empty node list is
        // accepted.
        const std::string text =
            R"({"name": )" + nlohmann::json(c.name).dump() + R"(, "nodes": []})";
        EXPECT_EQ(CityFile::Parse(text, "cities/t.json", city, error), c.plain) << c.name << error;
    }
}

TEST(CityFileTest, ACityOfMoreLanesThanTheBakeTakesIsRefused) {
    GridCityGenerator::Options grid;
    // A grid of 100 by 100 nodes has 2 × 100 × 99 = 19800 streets. With two lanes the message
    // counts 79200 lane ends, 4 for each street, which is over the limit of 50000.
    grid.size = 100;
    grid.lanes = 2;
    CityFile::City city;
    std::string error;
    EXPECT_FALSE(CityFile::Parse(CityFile::ToJson(GridCityGenerator::Generate(grid)), "g.json",
                                 city, error));
    EXPECT_NE(error.find("the streets have 79200 lane ends"), std::string::npos) << error;
    EXPECT_NE(error.find("a city has at most 50000"), std::string::npos) << error;
    // The same grid with one lane comes in under the limit, which shows that the lanes and not the
    // 10000 nodes caused the refusal.
    grid.lanes = 1;
    EXPECT_TRUE(
        CityFile::Parse(CityFile::ToJson(GridCityGenerator::Generate(grid)), "g.json", city, error))
        << error;
}

TEST(CityFileTest, LoadsTheFixtureWithDefaultsAndOtherSections) {
    CityFile::City city = LoadFixtureCity("small.json");
    // The size checks are ASSERTs because the lines after them index into the lists.
    ASSERT_EQ(city.nodes.size(), 7u);
    EXPECT_EQ(city.nodes[0].name, "C");
    EXPECT_TRUE(city.nodes[0].streetLights);
    EXPECT_FLOAT_EQ(city.nodes[1].offset, 0.4f);
    EXPECT_FLOAT_EQ(city.nodes[1].crossRange, 10.0f);
    ASSERT_EQ(city.streets.size(), 1u);
    EXPECT_TRUE(city.streets[0].isOneWay);
    ASSERT_EQ(city.lights.size(), 2u);
    EXPECT_TRUE(city.lights[0].hasBusTrigger);
    EXPECT_TRUE(city.roadManager.lightsActive);
    // Sections such as "stops" are kept as pairs next to the road data, with the section's name in
    // first.
    ASSERT_EQ(city.otherSections.size(), 2u);
    EXPECT_EQ(city.otherSections[0].first, "stops");
}

TEST(CityFileTest, MistakesAreErrorsNamingTheFileAndTheElement) {
    struct Case {
        std::string text;
        // Only a part of the message. The file name in front of it is checked separately in the
        // loop.
        std::string expected;
    };
    // Two cases look alike but fail at different stages: 1e999 is too large even for a double, so
    // the JSON parser stops, while 1e39 fits a double but not a float and is caught as a node's
    // position. Limits are tested just outside: 50000.5 against 50000, and 17 neighbours against
    // 16. Nodes(17) defines every neighbour, so that an unknown node cannot be the error reported
    // instead.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {City(kA), "nodes[0] \"A\": \"connectedNodes\"[0]: unknown node \"B\""},
        {City(kA + "," + kB + "," + kA), "nodes[2] \"A\": the name is used twice"},
        {City(R"({"name": "A", "position": [0, 0, 0], "connectedNodes": ["A"]})"),
         "nodes[0] \"A\": \"connectedNodes\"[0]: the node is linked to itself"},
        {City(R"({"name": "A", "position": [0, 0, 0], "connectedNodes": ["B", "B"]},)" + kB),
         "nodes[0] \"A\": \"connectedNodes\"[1]: \"B\" is listed twice"},
        {City(R"({"name": "A", "position": [0, 1e999, 0]})"), "number overflow"},
        {City(R"({"name": "A", "position": [0, 1e39, 0]})"),
         "nodes[0] \"A\": \"position\": is not a finite number"},
        {City(R"({"name": "A", "position": [0, 0]})"),
         "nodes[0] \"A\": \"position\": must be [x, y, z]"},
        {City(R"({"name": "A", "position": [0, 0, 0], "streetLights": 1})"),
         "nodes[0] \"A\": \"streetLights\": must be true or false"},
        {City(R"({"name": "A"})"), "nodes[0] \"A\": \"position\": is missing"},
        {City(R"({"name": "A", "position": [0, 0, 0], "ofset": 1})"),
         "nodes[0] \"A\": \"ofset\": is not a known field"},
        {City(R"({"name": 7, "position": [0, 0, 0]})"), "nodes[0]: \"name\": must be a string"},
        {City(kA + "," + kB, R"(, "streets": [{"nodes": ["A", "C"]}])"),
         "streets[0]: unknown node \"C\""},
        {City(kA + "," + kB + R"(, {"name": "C", "position": [9, 0, 9]})",
              R"(, "streets": [{"nodes": ["A", "C"]}])"),
         "streets[0]: nodes \"A\" and \"C\" are not neighbours"},
        {City(kA + "," + kB, R"(, "streets": [{"nodes": ["A", "B"]}, {"nodes": ["B", "A"]}])"),
         "streets[1]: a second street between \"B\" and \"A\""},
        {City(kA + "," + kB, R"(, "streets": [{"nodes": ["A", "B"], "linesNumber": 0}])"),
         "streets[0]: \"linesNumber\": must be from 1 to 16"},
        {City(kA + "," + kB, R"(, "roadManager": {"turnBezierStrength": 0})"),
         "roadManager: \"turnBezierStrength\": must be above"},
        {City(kA + "," + kB, R"(, "lights": [{"name": "L", "position": [0, 0, 0]}])"),
         "lights[0] \"L\": \"connectionPosition\": is missing"},
        {City(kA + "," + kB, R"(, "stops": {})"), "city: \"stops\": must be a list"},
        {City(kA + "," + kB, R"(, "trams": [])"), "city: \"trams\": is not a known field"},
        {City(R"({"name": "A", "position": [50000.5, 0, 0]})"),
         "nodes[0] \"A\": \"position\": must be within ±50000 (the world is 100 km across)"},
        {City(kA + "," + kB, R"(, "roadManager": {"lineSpacing": 1e30})"),
         "roadManager: \"lineSpacing\": must be within ±50000"},
        {City(kA + "," + kB,
              R"(, "streets": [{"nodes": ["A", "B"], "streetOffset": [0, 0, 1e9]}])"),
         "streets[0]: \"streetOffset\": must be within ±50000"},
        {City(R"({"name": "A", "position": [0, 0, 0], "connectedNodes": [)" + Neighbours(17) +
              "]}," + Nodes(17)),
         "nodes[0] \"A\": \"connectedNodes\": a node has at most 16 neighbours"},
    };
    for (const Case& c : cases) {
        CityFile::City city;
        // A marker that must survive the failed parse. It shows that Parse does not write to the
        // caller's city before the whole text has been accepted.
        city.name = "untouched";
        std::string error;
        EXPECT_FALSE(CityFile::Parse(c.text, "cities/t.json", city, error)) << c.text;
        // The message has to start with the file name that was passed in, not merely contain it.
        EXPECT_EQ(error.rfind("cities/t.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
        EXPECT_EQ(city.name, "untouched") << "nothing is loaded";
    }
    std::string error;
    CityFile::City city;
    // A file that cannot be opened is an error from Load itself, and its message still names the
    // file.
    EXPECT_FALSE(CityFile::Load(CityFixturePath("absent.json"), city, error));
    EXPECT_NE(error.find("absent.json: cannot be read"), std::string::npos) << error;
}

TEST(CityFileTest, WrittenCitiesReadBackTheSame) {
    // Size 3 gives 9 nodes, and the options turn on two lanes, lights and one-way streets so that
    // more than the default values go through the round trip.
    GridCityGenerator::Options options;
    options.size = 3;
    options.lanes = 2;
    options.lights = true;
    options.oneWayEvery = 2;
    const CityFile::City grid = GridCityGenerator::Generate(options);
    CityFile::City read;
    std::string error;
    ASSERT_TRUE(CityFile::Parse(CityFile::ToJson(grid), "grid.json", read, error)) << error;
    // Comparing the written text covers each field that ToJson writes, without a comparison for
    // each type.
    EXPECT_EQ(CityFile::ToJson(read), CityFile::ToJson(grid));
    ASSERT_EQ(read.nodes.size(), 9u);
    // Index 4 is the middle of the 3 by 3 grid. It has neighbours on all four sides, listed along
    // the first number of the name and then the second, and it has lights, while the corner at
    // index 0 has none.
    EXPECT_EQ(read.nodes[4].name, "N_1_1");
    EXPECT_EQ(read.nodes[4].connectedNodes,
              (std::vector<std::string>{"N_0_1", "N_2_1", "N_1_0", "N_1_2"}));
    EXPECT_TRUE(read.nodes[4].streetLights);
    EXPECT_FALSE(read.nodes[0].streetLights);

    CityFile::City fixture = LoadFixtureCity("small.json");
    // The city still holds the grid from above, so anything that Parse failed to replace would
    // show up in the text compared next.
    ASSERT_TRUE(CityFile::Parse(CityFile::ToJson(fixture), "small.json", read, error)) << error;
    EXPECT_EQ(CityFile::ToJson(read), CityFile::ToJson(fixture));

    // The edges of the world read back as they were written.
    fixture.nodes[0].offset = CityFile::kWorldHalfSizeMetres;
    // The limit itself is allowed, with either sign. The comparisons below are exact, because the
    // value must not move when it is written as text and read again.
    fixture.nodes[0].position.x = -CityFile::kWorldHalfSizeMetres;
    ASSERT_TRUE(CityFile::Parse(CityFile::ToJson(fixture), "small.json", read, error)) << error;
    EXPECT_EQ(read.nodes[0].offset, CityFile::kWorldHalfSizeMetres);
    EXPECT_EQ(read.nodes[0].position.x, -CityFile::kWorldHalfSizeMetres);
    // One step beyond what a float holds is refused.
    CityFile::City beyond;
    // 3.5e38 is a valid double but above the largest float, about 3.4028235e38. It is reported as
    // not finite, not as outside the world.
    EXPECT_FALSE(
        CityFile::Parse(R"({"name": "A", "nodes": [{"name": "N", "position": [3.5e38, 0, 0]}]})",
                        "far.json", beyond, error));
    EXPECT_NE(error.find("is not a finite number"), std::string::npos) << error;
}

}  // namespace
