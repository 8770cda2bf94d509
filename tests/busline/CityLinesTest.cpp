/*
 * Checks how a city's stops and lines are read from JSON text into a CityLines value. One test
 * reads a good city and compares given values with defaults, one feeds in a table of broken
 * cities, and one reads a city with neither section. Read returns whether it succeeded, fills the
 * result on success, and on failure writes an error naming the file and leaves the result as it
 * was.
 */
#include <gtest/gtest.h>

#include "busline/CityLines.h"
#include "busline/LineTestSupport.h"

namespace {

/// A city file whose "stops" and "lines" are the given JSON texts.
CityFile::City CityWith(const std::string& stops, const std::string& lines) {
    CityFile::City city;
    city.name = "test";
    // The sections are stored as raw JSON text, so a broken text passes through here and is
    // rejected in Read.
    city.otherSections = {{"stops", stops}, {"lines", lines}};
    return city;
}

// List order gives the indices that lines refer to: Depot is 0, A is 1 and B is 2.
const char* kStops = R"([
  { "name": "Depot", "position": [0, 0, 0], "terminal": true },
  { "name": "A", "position": [0, 0, 50], "yaw": 90 },
  { "name": "B", "position": [0, 0, 90] } ])";

TEST(CityLinesTest, ReadsStopsAndLinesWithTheirDefaults) {
    CityLines lines;
    std::string error;
    // The first line leaves out each optional field to show the defaults; the second sets them to
    // other values, so a field that was ignored would show up.
    ASSERT_TRUE(CityLines::Read(CityWith(kStops, R"([
      { "name": "5", "stops": ["B", "A"], "terminal": "Depot" },
      { "name": "N1", "stops": ["A"], "terminal": "Depot", "ticketPrice": 12,
        "metersPerMinute": 350.5, "levelReq": 4, "passengersReq": 30, "dayCycle": "NIGHT",
        "elderlyPassengers": false, "disabledPassengers": false } ])"),
                                "test.json", lines, error))
        << error;
    ASSERT_EQ(lines.stops.size(), 3u);
    EXPECT_TRUE(lines.stops[0].terminal);
    // The terminal gets no waiting positions, while an ordinary stop that lists none is given
    // five.
    EXPECT_TRUE(lines.stops[0].spawnPoints.empty());
    EXPECT_EQ(lines.stops[1].spawnPoints.size(), 5u);
    EXPECT_EQ(lines.stops[1].yaw, 90.0f);
    ASSERT_EQ(lines.lines.size(), 2u);
    const CityLines::Line& five = lines.lines[0];
    // Names become indices in driving order with the terminal added at the end: B, A, Depot turns
    // into 2, 1, 0.
    EXPECT_EQ(five.BusStops(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(five.ticketPrice, 10);
    EXPECT_EQ(five.metersPerMinute, 400.0f);
    EXPECT_EQ(five.levelReq, 1);
    EXPECT_EQ(five.dayCycle, BusLine::DayCycle::DAY);
    EXPECT_TRUE(five.elderlyPassengers && five.disabledPassengers);
    const CityLines::Line& night = lines.lines[1];
    EXPECT_EQ(night.ticketPrice, 12);
    EXPECT_EQ(night.metersPerMinute, 350.5f);
    EXPECT_EQ(night.passengersReq, 30);
    EXPECT_EQ(night.dayCycle, BusLine::DayCycle::NIGHT);
    EXPECT_FALSE(night.elderlyPassengers || night.disabledPassengers);
}

TEST(CityLinesTest, RejectsBadStopsAndLinesNamingTheElement) {
    // Rows about stops pass an empty line list, and rows about lines pass the valid kStops, so the
    // expected rule is the one that fails. An element is named by its index, followed by its name
    // when it has one, as in stops[1] "A".
    const struct {
        const char* stops;
        const char* lines;
        const char* error;
    } cases[] = {
        {R"([{ "position": [0, 0, 0] }])", "[]", "stops[0]: \"name\": is missing"},
        {R"([{ "name": "A", "position": [0, 0] }])", "[]", "\"position\": must be [x, y, z]"},
        {R"([{ "name": "A", "position": [0, 0, 0], "colour": 1 }])", "[]",
         "\"colour\": is not a known field"},
        {R"([{ "name": "A", "position": [0, 0, 0], "spawnPoints": [[1, 0, 0]] }])", "[]",
         "at least 5 waiting positions"},
        {R"([{ "name": "A", "position": [0, 0, 0] }, { "name": "A", "position": [1, 0, 0] }])",
         "[]", "stops[1] \"A\": the name is used twice"},
        {kStops, R"([{ "name": "1", "stops": ["C"], "terminal": "Depot" }])",
         "no stop is named \"C\""},
        {kStops, R"([{ "name": "1", "stops": ["A", "A"], "terminal": "Depot" }])",
         "\"A\" is listed twice"},
        {kStops, R"([{ "name": "1", "stops": ["Depot"], "terminal": "Depot" }])",
         "\"Depot\" is a terminal"},
        {kStops, R"([{ "name": "1", "stops": ["A"], "terminal": "B" }])",
         "\"B\" is not a terminal"},
        {kStops, R"([{ "name": "1", "stops": [], "terminal": "Depot" }])",
         "a line needs at least one stop"},
        {kStops, R"([{ "name": "1", "stops": ["A"], "terminal": "Depot", "dayCycle": "DUSK" }])",
         "\"dayCycle\": must be"},
        {kStops, R"([{ "name": "1", "stops": ["A"], "terminal": "Depot", "metersPerMinute": 0 }])",
         "\"metersPerMinute\": must be above"},
        {kStops, R"([{ "name": "1", "stops": ["A"], "terminal": "Depot", "ticketPrice": -1 }])",
         "\"ticketPrice\": must be from 0"},
        {kStops, R"({ "name": "1" })", "\"lines\" must be a list"},
    };
    for (const auto& c : cases) {
        CityLines lines;
        // One stop is put in beforehand, so a failed read that cleared or partly filled the result
        // would change the count checked below.
        lines.stops.emplace_back();
        std::string error;
        EXPECT_FALSE(CityLines::Read(CityWith(c.stops, c.lines), "bad.json", lines, error))
            << c.stops << c.lines;
        // The message is matched in parts, first the file name and then the reason, so its other
        // wording can change without breaking the rows.
        EXPECT_NE(error.find("bad.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(lines.stops.size(), 1u) << "left unchanged";
    }
}

// Both sections are optional: without them the read succeeds and gives empty lists, not an error.
TEST(CityLinesTest, ACityWithoutStopsOrLinesHasNone) {
    CityFile::City city;
    CityLines lines;
    std::string error;
    EXPECT_TRUE(CityLines::Read(city, "empty.json", lines, error)) << error;
    EXPECT_TRUE(lines.stops.empty() && lines.lines.empty());
}

}  // namespace
