/*
 * Damages a small, valid content folder in one way after another and expects the checker to blame
 * the right file with the right message. Cases work on a temporary copy, change it as JSON or raw
 * text, run a new checker over it and search its problem list. The city and its baked file have to
 * agree, so a case either bakes again after its edit or accepts that the checker also reports the
 * stale file. The later tests cover buses, pictures and a folder that does not exist.
 */
#include "scenes/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "busline/BusManager.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "roads/BakedCityFile.h"
#include "roads/CityFile.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// A copy of tests/fixtures/content/good (a small playable city with its
/// catalogue entry, the three hints the game starts and an achievement) in
/// a temporary folder, edited case by case.
class ContentCheckTest : public ::testing::Test {
public:
    // Also called by the table test before each of its cases, so it must build the complete folder
    // from nothing each time.
    void SetUp() override {
        // The folder carries the running test's name, so different tests do not write into the
        // same place.
        dir = fs::temp_directory_path() /
              ("citybus-content-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run may have left behind. The copy below does not overwrite,
        // so it would throw on the first file that already exists.
        fs::remove_all(dir);
        fs::copy(fs::path(CITYBUS_TEST_FIXTURES_DIR) / "content" / "good", dir,
                 fs::copy_options::recursive);
        // The traffic's car templates and the tunings they are built from
        // are the game's own.
        fs::copy(fs::path(CITYBUS_DEFAULT_CONTENT_DIR) / "vehicles", dir / "vehicles",
                 fs::copy_options::recursive);
    }
    // Harmless on a folder that is already gone, so it may be called more often than SetUp.
    void TearDown() override { fs::remove_all(dir); }

    // A missing or broken file makes the parser throw, so a case with a mistyped path fails
    // instead of quietly testing nothing.
    json Read(const std::string& file) {
        std::ifstream in(dir / file);
        return json::parse(in);
    }
    // Replaces the whole file and makes its folders if needed. The text goes out as given, so a
    // case can also write something that is not valid JSON.
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << text;
    }
    /// A file's JSON with `patch` merged in.
    json Patched(const std::string& file, const json& patch) {
        // Returns the changed document without saving it, which lets a case store it under another
        // name. A merge patch replaces the fields it names, swaps arrays as a whole and removes
        // fields set to null.
        json document = Read(file);
        document.merge_patch(patch);
        return document;
    }
    // Reads, changes and writes back one file. When that file is the city, its baked file stays as
    // it was, and the checker may report the mismatch next to the problem the case is about.
    void Edit(const std::string& file, const std::function<void(json&)>& change) {
        json document = Read(file);
        change(document);
        Write(file, document.dump(2));
    }
    /// Edits the city and bakes it again, as an author would.
    void EditAndBake(const std::function<void(json&)>& change) {
        // Used where the problem should be seen in a city whose baked file is up to date. The new
        // baked text is written only after loading and baking have both succeeded; a failed ASSERT
        // leaves this helper, and the case loop checks for that.
        Edit("cities/loop.json", change);
        CityFile::City city;
        std::string error, text;
        ASSERT_TRUE(CityFile::Load((dir / "cities/loop.json").string(), city, error)) << error;
        ASSERT_TRUE(BusManager::GamePipeline().Run(city, text, error)) << error;
        Write("cities/loop.baked.json", text);
    }
    // Gives a reference into the document, so an assignment to it changes the city itself. Finds
    // the first item of the kind and throws if there is none, which keeps a case from passing on a
    // fixture that has lost the item.
    static json& Scenery(json& city, const std::string& kind) {
        for (json& item : city["scenery"]) {
            if (item["kind"] == kind) return item;
        }
        throw std::runtime_error("no scenery of kind " + kind);
    }
    // Both lists are emptied together: lines name stops, and a stop without a line is a problem of
    // its own.
    static void NoLines(json& city) {
        city["lines"] = json::array();
        city["stops"] = json::array();
    }
    // The reference points into the array of stops, so it must not be used after a stop has been
    // added or removed.
    static json& Stop(json& city, const std::string& name) {
        for (json& stop : city["stops"]) {
            if (stop["name"] == name) return stop;
        }
        throw std::runtime_error("no stop " + name);
    }
    // Works like Stop, for streets. Its callers patch the one-way flags through the reference and
    // leave the rest of the street as it is.
    static json& Street(json& city, const std::string& name) {
        for (json& street : city["streets"]) {
            if (street["name"] == name) return street;
        }
        throw std::runtime_error("no street " + name);
    }

    // Makes a new checker for each call, so the result describes the folder as it stands now and
    // holds nothing from an earlier run. The list is returned by value and outlives the checker.
    std::vector<ContentCheck::Problem> Check() {
        ContentCheck check(dir.string());
        check.Run();
        return check.Problems();
    }
    // One problem per line, as "file: message". It is printed when a test fails, and the bus test
    // also searches it, so the wording of this join matters there.
    static std::string Text(const std::vector<ContentCheck::Problem>& problems) {
        std::string text;
        for (const ContentCheck::Problem& p : problems)
            text += p.file + ": " + p.message + "\n";
        return text;
    }

    // Public like the rest of the fixture, because the cases are free functions that get the
    // fixture as an argument.
    fs::path dir;
    // Lives as long as the fixture: the TearDown and SetUp between cases renew the folder but not
    // the engine.
    Engine engine;
};

// The baseline for the other tests: since the untouched folder gives no problems, a complaint in a
// case comes from that case's edit.
TEST_F(ContentCheckTest, GoodContentHasNoProblems) {
    const auto problems = Check();
    EXPECT_TRUE(problems.empty()) << Text(problems);
}

// One way of damaging the content and the complaint it must cause.
struct Case {
    const char* name;
    // Gets the fixture as an argument instead of capturing it, and runs after the folder has been
    // renewed.
    std::function<void(ContentCheckTest&)> change;
    // Relative to the content folder. This is the file that must be blamed, which need not be the
    // one that was edited: removing a city's picture is reported on its catalogue entry.
    const char* file;
    // A part of the message, found anywhere in it, so the rest of the wording is free to change.
    const char* message;
};

TEST_F(ContentCheckTest, EachProblemIsReportedWithItsFile) {
    // The table is built once, before any of its changes run; the lambdas do nothing until the
    // loop below calls them.
    const std::vector<Case> cases = {
        {"hint missing", [](ContentCheckTest& t) { fs::remove(t.dir / "tutorial/Change.json"); },
         "tutorial/Change.json", "the game shows the hint \"Change\", but no hint has that id"},
        {"hint chain to nowhere",
         [](ContentCheckTest& t) {
             t.Edit("tutorial/FirstStop.json", [](json& j) { j["nextTutorialId"] = "Nowhere"; });
         },
         "tutorial/FirstStop.json", "field 'nextTutorialId' names \"Nowhere\", which is no hint"},
        {"hint chain that never ends",
         [](ContentCheckTest& t) {
             // The two hints now name each other: FirstStop leads to Test1 and Test1 back to
             // FirstStop. Both ids exist, so only following the chain shows the problem.
             t.Edit("tutorial/FirstStop.json", [](json& j) { j["nextTutorialId"] = "Test1"; });
             t.Edit("tutorial/Test1.json", [](json& j) { j["nextTutorialId"] = "FirstStop"; });
         },
         "tutorial/FirstStop.json", "comes back to \"FirstStop\" and never ends"},
        {"hint outline of an unknown kind",
         [](ContentCheckTest& t) {
             t.Edit("tutorial/Test1.json", [](json& j) { j["rects"][0]["lineType"] = "Dashed"; });
         },
         "tutorial/Test1.json", "rects[0]: field 'lineType' must be \"Continous\" or \"Dotted\""},
        {"hint outline upside down",
         [](ContentCheckTest& t) {
             t.Edit("tutorial/Test1.json", [](json& j) {
                 j["rects"][0]["topRightOffset"] = {5, 5};
             });
         },
         "tutorial/Test1.json", "puts the upper-right corner below or left of the lower-left"},
        {"hint named unlike its file",
         [](ContentCheckTest& t) {
             t.Edit("tutorial/Test1.json", [](json& j) { j["id"] = "Test2"; });
         },
         "tutorial/Test1.json", "must be the file's name"},
        {"two achievements with one key",
         [](ContentCheckTest& t) {
             // The copy gets an id that fits its new file name, so what remains wrong is the
             // shared type and threshold.
             t.Write("achievements/distance_one.json",
                     t.Patched("achievements/distance_1km.json", {{"id", "distance_one"}}).dump());
         },
         "achievements/distance_one.json", "shares its type and threshold (DISTANCE_1000)"},
        {"achievement without points",
         [](ContentCheckTest& t) {
             t.Edit("achievements/distance_1km.json", [](json& j) { j["points"] = 0; });
         },
         "achievements/distance_1km.json", "can never unlock"},
        {"city naming no city file",
         [](ContentCheckTest& t) {
             t.Edit("catalogue/cities/loop.json",
                    [](json& j) { j["cityFile"] = "cities/nowhere"; });
         },
         "catalogue/cities/loop.json", "names cities/nowhere.json, which does not exist"},
        {"city with a mistyped field",
         [](ContentCheckTest& t) {
             t.Edit("catalogue/cities/loop.json", [](json& j) { j["levelReg"] = 2; });
         },
         "catalogue/cities/loop.json", "field 'levelReg' is not a known field"},
        {"city missing from the map",
         [](ContentCheckTest& t) {
             // The second city needs its own name, scene and key, or it would clash with the first
             // one. Its list then replaces the old one, which leaves "loop" in the catalogue but
             // off the map.
             t.Write("catalogue/cities/other.json",
                     t.Patched("catalogue/cities/loop.json", {{"cityName", "Other"},
                                                              {"sceneName", "Other"},
                                                              {"anroid_key", "city_other"}})
                         .dump());
             t.Write("catalogue/citieslist.json", R"({"cities": ["catalogue/cities/other"]})");
         },
         "catalogue/cities/loop.json", "the city is not on the map"},
        {"shop item with a negative price",
         [](ContentCheckTest& t) {
             t.Write("catalogue/shop/bad.json", R"({"anroid_key": "bad", "coinPrice": -1})");
         },
         "catalogue/shop/bad.json", "field 'coinPrice' must be from 0 to 100000000"},
        {"a city file outside the content folder",
         [](ContentCheckTest& t) {
             t.Edit("catalogue/cities/loop.json",
                    [](json& j) { j["cityFile"] = "../elsewhere/loop"; });
         },
         "catalogue/cities/loop.json", "field 'cityFile' must name a file inside the content"},
        {"a bus list naming no bus",
         [](ContentCheckTest& t) { t.Write("buses/buses.json", R"({"buses": []})"); },
         "buses/buses.json", "\"buses\" lists no bus"},
        {"a bus whose pay would overflow",
         [](ContentCheckTest& t) {
             // 2147483647 is the largest 32-bit int, so almost any sum or product with it
             // overflows. The number is valid JSON and fits the field, which is why an explicit
             // range has to catch it.
             t.Write("catalogue/trucks/huge.json",
                     R"({"num": 9, "vehicletName": "Huge", "vehicletResourcesPatch": "x",
                         "passengersNumber": 2147483647, "realPassengersNumber": 2147483647})");
         },
         "catalogue/trucks/huge.json", "field 'passengersNumber' must be from 0 to 500"},
        {"a bus body of 1e30 metres",
         [](ContentCheckTest& t) {
             // 1e30 still fits a float, so reading it succeeds and only the size limit can reject
             // it.
             t.Edit("vehicles/citybus12.json", [](json& j) {
                 j["body"][0]["size"] = json::array({1e30, 3, 12});
             });
         },
         "vehicles/citybus12.json", "has a size over 100 m"},
        {"an empty desk file", [](ContentCheckTest& t) { t.Write("tickets/desk.json", ""); },
         "tickets/desk.json", "cannot be read: not valid JSON"},
        {"a node far beyond the world",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 // 3e38 lies just below the largest float, about 3.4e38. It is read as a finite
                 // number, but a distance computed from it would overflow to infinity.
                 j["nodes"][0]["position"] = json::array({3e38, 0, 0});
             });
         },
         "cities/loop.json", "\"position\": must be within ±50000"},
        {"a stop far beyond the world",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 Stop(j, "North Side")["position"] = json::array({1e38, 0, 0});
             });
         },
         "cities/loop.json", "must be within ±50000"},
        {"a city named with a path",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) { j["name"] = "../../evil"; });
         },
         "cities/loop.json", "\"name\": must be a plain name"},
        {"a city of too many junctions",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 // Copied before the array is emptied; a reference to the first node would not
                 // survive the next line.
                 const json node = j["nodes"][0];
                 j["nodes"] = json::array();
                 // The `<=` is needed: counting from 0 to 10000 gives 10001 nodes, one more than
                 // the limit.
                 for (int i = 0; i <= 10000; ++i)
                     j["nodes"].push_back(node);
             });
         },
         "cities/loop.json", "\"nodes\": a city holds at most 10000 of these, not 10001"},
        {"a section nested too deeply",
         [](ContentCheckTest& t) {
             // The nesting is spliced in as text, because building and dumping a JSON value 100000
             // levels deep would recurse that deep here in the test. A placeholder marks the place
             // in the dumped city and is swapped for the brackets.
             std::string nested(100000, '[');
             nested += std::string(100000, ']');
             json city = t.Read("cities/loop.json");
             city["pedestrians"] = "here";
             std::string text = city.dump();
             // The 6 covers the four letters of the placeholder and its two quotes, so the
             // brackets become an array and not a string.
             text.replace(text.find("\"here\""), 6, nested);
             t.Write("cities/loop.json", text);
         },
         "cities/loop.json", "too deeply nested (more than 64 levels) at /pedestrians/0/0"},
        {"a file that is not JSON",
         [](ContentCheckTest& t) { t.Write("misc/notes.json", "{ \"open\": "); }, "misc/notes.json",
         "not valid JSON"},
        {"lights that never change",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) { j["roadManager"]["lightsActive"] = false; });
         },
         "cities/loop.json", "their lights never change"},
        {"a signalled lane without a head",
         [](ContentCheckTest& t) {
             // Removes the first light head but leaves its lane signalled, so the complaint gives
             // the position of the lane that lost its head.
             t.Edit("cities/loop.json", [](json& j) { j["lights"].erase(0); });
         },
         "cities/loop.json", "the signalled lane at (104.0, -1.8) has no light head"},
        {"a bus trigger facing the traffic's way",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) { j["lights"][0]["busTrigger"]["yaw"] = 90; });
         },
         "cities/loop.json", "the bus trigger of light head \"B from A\" does not face against"},
        {"a block on the road",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 // Only one corner moves, so the block grows out over the lane while its other
                 // corner stays in place.
                 Scenery(j, "block")["min"] = json::array({-20, 7});
             });
         },
         "cities/loop.json", "scenery block \"Middle\" stands on a lane"},
        {"a lamp on the road",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 // The first two numbers are the lamp's x and z, as the message's (60.0, -1.0)
                 // shows.
                 Scenery(j, "lamps")["lamps"][0] = json::array({60, -1, 0});
             });
         },
         "cities/loop.json", "a lamp of \"Lamps\" stands on a lane at (60.0, -1.0)"},
        {"no garage",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 auto& items = j["scenery"];
                 // The size is read again in each round, because erasing an item shortens the
                 // array.
                 for (std::size_t i = 0; i < items.size(); ++i) {
                     if (items[i]["kind"] == "garage") items.erase(i);
                 }
             });
         },
         "cities/loop.json", "the city has no garage"},
        {"the bus waiting off the road",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 // Positions are x, y, z, while the messages give x and z: {186, 0, -9} is
                 // reported as (186.0, -9.0).
                 Scenery(j, "garage")["spawnPoint"]["position"] = json::array({186, 0, -9});
             });
         },
         "cities/loop.json", "the garage's spawn point (186.0, -9.0) is on no lane"},
        {"the bus waiting against its lane",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json",
                    [](json& j) { Scenery(j, "garage")["spawnPoint"]["yaw"] = 90; });
         },
         "cities/loop.json", "does not face along its lane"},
        {"a yard gate off the road",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 Scenery(j, "garage")["exitTrigger"]["position"] = json::array({160, 1, 30});
             });
         },
         "cities/loop.json", "the garage's exit trigger lies on no lane"},
        {"a bay beside the lane",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 // The bay is given relative to its stop. Here the stop's local x adds to world z,
                 // counted from 123.6, so -5 gives the 118.6 in the message.
                 Stop(j, "North Side")["bayPosition"] = json::array({-5, 0, 0});
             });
         },
         "cities/loop.json", "stop \"North Side\": its bay (40.0, 118.6) is not on the lane"},
        {"a bay running into the junction",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 // Keeps the bay at -1.5 across the road and slides it 20 along it, so it stays on
                 // the lane but comes too close to the stop line.
                 Stop(j, "North Side")["bayPosition"] = json::array({-1.5, 0, 20});
             });
         },
         "cities/loop.json", "before the stop line: a bus in the bay blocks the junction"},
        {"a bay round the corner",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 // Slides the bay the other way, back to just behind the junction, where a bus
                 // that has turned has no room to straighten.
                 Stop(j, "North Side")["bayPosition"] = json::array({-1.5, 0, -60});
             });
         },
         "cities/loop.json", "after the junction: a bus coming round the corner is not straight"},
        {"passengers waiting on the road",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 // Counted from 123.6 as for the bay, -2 gives z 121.6, which is still on the
                 // lane.
                 Stop(j, "North Side")["spawnPoints"][0] = json::array({-2, 0, 1});
             });
         },
         "cities/loop.json", "stop \"North Side\": a waiting point (45.0, 121.6) is on a lane"},
        {"passengers walking into a building",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 // With -12 the point comes to z 111.6, past the pavement and inside the block.
                 Stop(j, "North Side")["leavePoints"][0] = json::array({-12, 0, 1});
             });
         },
         "cities/loop.json", "a leave point (45.0, 111.6) is inside a block of buildings"},
        {"a stop on no line",
         [](ContentCheckTest& t) {
             t.EditAndBake([](json& j) {
                 // A copy, not a reference, since adding to the array may move the stops it holds.
                 // The copy needs a name of its own, or the lines would not tell the two stops
                 // apart.
                 json spare = Stop(j, "West Side");
                 spare["name"] = "Spare";
                 j["stops"].push_back(spare);
             });
         },
         "cities/loop.json", "stop \"Spare\" is on no line"},
        {"a city without lines",
         [](ContentCheckTest& t) { t.EditAndBake([](json& j) { NoLines(j); }); },
         "cities/loop.json", "the city has no bus lines"},
        {"a catalogue that counts the lines wrong",
         [](ContentCheckTest& t) {
             t.Edit("catalogue/cities/loop.json", [](json& j) { j["linesNumber"] = 2; });
         },
         "catalogue/cities/loop.json",
         "field 'linesNumber' is 2, but cities/loop.json has 1 lines"},
        {"a catalogue that counts the stops wrong",
         [](ContentCheckTest& t) {
             t.Edit("catalogue/cities/loop.json", [](json& j) { j["busStops"] = 3; });
         },
         "catalogue/cities/loop.json", "field 'busStops' is 3, but cities/loop.json has 2 stops"},
        {"a baked file without the stops",
         [](ContentCheckTest& t) {
             // Changes the baked file alone; the city it was baked from stays as it was.
             t.Edit("cities/loop.baked.json", [](json& j) { j.erase("busStops"); });
         },
         "cities/loop.baked.json", "has no \"busStops\" section"},
        {"a line that names no stop",
         [](ContentCheckTest& t) {
             // The stop does not exist, and the check asks only that the message names it.
             t.Edit("cities/loop.json", [](json& j) { j["lines"][0]["stops"][1] = "South Side"; });
         },
         "cities/loop.json", "South Side"},
        {"a car spawning off the road",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 j["spawnZones"][0]["spawnPoints"][0]["position"] = json::array({60, 0, 60});
             });
         },
         "cities/loop.json", "the spawn point (60.0, 60.0) is on no lane"},
        {"a car spawning against its lane",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 json& point = j["spawnZones"][0]["spawnPoints"][0];
                 // Turning the sign of each component reverses the direction whatever it was, and
                 // keeps its length.
                 for (auto& v : point["forward"])
                     v = -v.get<float>();
             });
         },
         "cities/loop.json", "does not face along its lane"},
        {"spawn points outside their zone",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 // Moves the zone but not its spawn points, which are given in world positions and
                 // so end up outside it.
                 j["spawnZones"][0]["position"] = json::array({900, 0, 900});
             });
         },
         "cities/loop.json", "lies outside the zone"},
        {"a lane where no traffic starts",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json",
                    [](json& j) { j["spawnZones"][0]["spawnPoints"] = json::array(); });
         },
         "cities/loop.json", "has no spawn point: no traffic ever starts there"},
        {"a pool of too few cars",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 // The fixture's pool has four templates, so one car of each makes the 4 in the
                 // message, far below the 30 a city needs.
                 for (json& entry : j["aiPool"])
                     entry["count"] = 1;
             });
         },
         "cities/loop.json", "\"aiPool\" holds 4 cars; a city of the game keeps 30 to 60"},
        {"a car template that is not there",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json",
                    [](json& j) { j["aiPool"][0]["template"] = "vehicles/traffic/tram"; });
         },
         "cities/loop.json", "the car template vehicles/traffic/tram does not load"},
        {"pedestrians walking across the road",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 // Puts the waypoint at z -1.8, the same line as the signalled lane at (104.0,
                 // -1.8), so the walk leads over it.
                 j["pedestrians"][0]["waypoints"][0] = json::array({60, 0.15, -1.8});
             });
         },
         "cities/loop.json", "crosses a lane or a block"},
        {"a city without pedestrians",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) { j["pedestrians"] = json::array(); });
         },
         "cities/loop.json", "the city has no pedestrians"},
        {"a city card without its picture",
         [](ContentCheckTest& t) { fs::remove(t.dir / "CitiesPhotos/loop.png"); },
         "catalogue/cities/loop.json",
         "the city card shows no picture: CitiesPhotos/loop.png is missing"},
        {"a city card's picture that is no PNG",
         [](ContentCheckTest& t) {
             // The name still ends in .png, so this passes only if the checker looks at the
             // content of the file.
             t.Write("CitiesPhotos/loop.png", "GIF89a......................");
         },
         "CitiesPhotos/loop.png", "is not a PNG picture"},
        {"a city card's picture far too big",
         [](ContentCheckTest& t) {
             // Just the start of a PNG: the signature and the header chunk up to the size, with no
             // pixels. The checker must take the size from the header instead of decoding the
             // picture.
             std::string png = "\x89PNG\r\n\x1a\n";
             // The lengths are given because the text holds zero bytes, which would otherwise end
             // it early. Width and height are big-endian: 0x0fa0 is 4000 and 0x0bb8 is 3000.
             png += std::string("\0\0\0\rIHDR", 8) + std::string("\0\0\x0f\xa0\0\0\x0b\xb8", 8);
             t.Write("CitiesPhotos/loop.png", png);
         },
         "CitiesPhotos/loop.png", "is 4000 x 3000 pixels"},
        {"a baked file of another version",
         [](ContentCheckTest& t) {
             t.Edit("cities/loop.json", [](json& j) {
                 // Moves a node without baking again, so the baked file no longer belongs to this
                 // city.
                 j["nodes"][3]["position"] = json::array({0, 0, 125});
             });
         },
         "cities/loop.baked.json", "was baked from another version"},
        {"cars trapped at a junction they cannot leave",
         [](ContentCheckTest& t) {
             t.EditAndBake([](json& j) {
                 // Taken out first, so that no line has to run over streets that are about to
                 // become one-way.
                 NoLines(j);
                 // The two streets meet at a junction, and with opposite flags both now lead into
                 // it. Cars can arrive from either side but have no way out.
                 Street(j, "Loop Road 2")
                     .merge_patch(json{{"isOneWay", true}, {"isOneWayRevers", true}});
                 Street(j, "Loop Road 3")
                     .merge_patch(json{{"isOneWay", true}, {"isOneWayRevers", false}});
             });
         },
         "cities/loop.json", "can never get back into the city"},
        {"a junction no car can reach",
         [](ContentCheckTest& t) {
             t.EditAndBake([](json& j) {
                 NoLines(j);
                 // The flags of the case before, swapped: both streets now lead away from the
                 // junction, so nothing can drive into it.
                 Street(j, "Loop Road 2")
                     .merge_patch(json{{"isOneWay", true}, {"isOneWayRevers", false}});
                 Street(j, "Loop Road 3")
                     .merge_patch(json{{"isOneWay", true}, {"isOneWayRevers", true}});
             });
         },
         "cities/loop.json", "no car can ever reach the lane"},
        {"no radio stations",
         [](ContentCheckTest& t) { fs::remove(t.dir / "radio/stations.json"); },
         "radio/stations.json", "the bus radio would have no stations"},
        {"a radio station of a style the radio does not play",
         [](ContentCheckTest& t) {
             t.Edit("radio/stations.json", [](json& j) { j["stations"][0]["style"] = "jazz"; });
         },
         "radio/stations.json", "stations[0]: field 'style' unknown value \"jazz\""},
        {"a radio station off the dial",
         [](ContentCheckTest& t) {
             t.Edit("radio/stations.json", [](json& j) { j["stations"][1]["frequency"] = 120; });
         },
         "radio/stations.json",
         "stations[1]: field 'frequency' must be on the dial, from 87.5 to 108 MHz"},
        {"two radio stations on one frequency",
         [](ContentCheckTest& t) {
             // 90.04 is 90.0 at the one decimal the dial shows, so it falls on a station that is
             // already there although the two numbers differ.
             t.Edit("radio/stations.json", [](json& j) { j["stations"][1]["frequency"] = 90.04; });
         },
         "radio/stations.json", "two stations are on 90.0 FM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Renews the folder before each case, so no edit reaches the next one. In the first round
        // this discards the folder the test framework has just had made.
        TearDown();
        SetUp();
        c.change(*this);
        // A failed ASSERT inside a change returns from that helper alone; without this line the
        // checker would run on a half-made city.
        if (::testing::Test::HasFatalFailure()) return;
        const auto problems = Check();
        int matches = 0;
        for (const ContentCheck::Problem& p : problems) {
            // File and text must match in the same problem. Other problems are allowed, since one
            // edit often has several effects, such as a baked file that no longer fits.
            if (p.file == c.file && p.message.find(c.message) != std::string::npos) ++matches;
        }
        EXPECT_GE(matches, 1) << "wanted " << c.file << ": " << c.message << "\ngot:\n"
                              << Text(problems);
    }
}

// Adds two of the game's real buses with their shop entries, renders and ticket desk. Unlike the
// table above, this test keeps one folder throughout, so its steps build on each other and their
// order matters.
TEST_F(ContentCheckTest, LinesNeedSeatsAndABusOwnedFromTheStart) {
    const fs::path game(CITYBUS_DEFAULT_CONTENT_DIR);
    for (const char* file :
         {"buses/bus1.json", "buses/bus3.json", "buses/animators.json", "vehicles/citybus12.json",
          "catalogue/trucks/bus1.json", "catalogue/trucks/bus3.json", "catalogue/shop/bus1.json",
          "catalogue/shop/bus3.json", "VehicleRenders/bus1.png", "VehicleRenders/bus3.png",
          "tickets/desk.json"}) {
        fs::create_directories((dir / file).parent_path());
        fs::copy_file(game / file, dir / file, fs::copy_options::overwrite_existing);
    }
    Write("buses/buses.json", R"({"buses": ["buses/bus1", "buses/bus3"]})");
    // Shows that the added buses fit the small city, so that the complaints below come from the
    // edits.
    EXPECT_TRUE(Check().empty()) << Text(Check());

    // Every bus has its render, and every coin, note and ticket of the desk
    // a picture of the game's.
    struct Picture {
        // The same shape as the table's cases, but run without renewing the folder in between.
        const char* name;
        std::function<void(ContentCheckTest&)> change;
        const char* file;
        const char* message;
    };
    const Picture pictures[] = {
        {"a bus without its render",
         [](ContentCheckTest& t) { fs::remove(t.dir / "VehicleRenders/bus3.png"); },
         "catalogue/trucks/bus3.json", "the bus has no picture: VehicleRenders/bus3.png"},
        {"a bus's render looked for elsewhere",
         [](ContentCheckTest& t) {
             t.Edit("catalogue/trucks/bus1.json", [](json& j) { j["imageAtlasName"] = "Buses"; });
         },
         "catalogue/trucks/bus1.json", "bus renders are in \"VehicleRenders\""},
        {"a coin the game has no picture of",
         [](ContentCheckTest& t) {
             // Only the first coin's picture is changed, to a name that the game does not have.
             t.Edit("tickets/desk.json",
                    [](json& j) { j["changeMoney"][0]["picture"] = "coin_0_2"; });
         },
         "tickets/desk.json", "the game has no picture \"coin_0_2\""},
    };
    for (const Picture& c : pictures) {
        SCOPED_TRACE(c.name);
        c.change(*this);
        const auto problems = Check();
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const ContentCheck::Problem& p) {
                                    return p.file == c.file &&
                                           p.message.find(c.message) != std::string::npos;
                                }))
            << Text(problems);
        // Puts back the files these three cases change. A new case that touches another file needs
        // that file in this list, or its damage stays for the steps below.
        for (const char* file :
             {"VehicleRenders/bus3.png", "catalogue/trucks/bus1.json", "tickets/desk.json"})
            fs::copy_file(game / file, dir / file, fs::copy_options::overwrite_existing);
    }
    // Confirms that everything has been restored before the bus itself is changed.
    ASSERT_TRUE(Check().empty()) << Text(Check());

    // Takes the wheelchair place from all seats of the second bus, while the bus still claims to
    // take wheelchair users. This edit stays in force for the last step.
    Edit("buses/bus3.json", [](json& j) {
        for (json& seat : j["seats"])
            seat["wheelchair"] = false;
    });
    // Searches the joined text, so the file name, the colon and the line are all part of what must
    // match.
    EXPECT_NE(Text(Check()).find("cities/loop.json: line \"1\": bus \"City Low Floor\" takes "
                                 "wheelchair users but has no wheelchair place"),
              std::string::npos)
        << Text(Check());

    // The fixture city has a single line, so raising the demand of this one is enough to leave the
    // player with nothing to drive at the start.
    Edit("cities/loop.json", [](json& j) { j["lines"][0]["passengersReq"] = 7; });
    EXPECT_NE(Text(Check()).find("no line of the city can be driven with a bus owned from the "
                                 "start"),
              std::string::npos)
        << Text(Check());
}

// The checker has to stop at the missing folder; if it went on, it would add a problem for each
// required file it cannot find. Check() is not used, because it looks at the fixture's own folder,
// which exists.
TEST_F(ContentCheckTest, AMissingFolderIsOneProblem) {
    ContentCheck check((dir / "nothing").string());
    check.Run();
    ASSERT_EQ(check.Problems().size(), 1u);
    EXPECT_EQ(check.Problems()[0].message, "is not a folder");
}

}  // namespace
