// The table of road distances between the cities: each pair asked once of
// the distance service with its names made safe for the query, the figure
// read from the service's XML, a failure stopping the run with the pairs
// found so far kept, and the table written and read back.
#include "persistence/GameCitiesList.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "persistence/GameCity.h"
#include "persistence/PersistenceTestSupport.h"

namespace {

// The duration comes first with a value of its own, so a reader that took the first value element
// would return 900 instead of the distance. The figure is a string so that a test can pass one
// that is not a whole number.
std::string Answer(const std::string& distance) {
    return "<DistanceMatrixResponse><status>OK</status><row><element><status>OK</status>"
           "<duration><value>900</value><text>15 mins</text></duration>"
           "<distance><value>" +
           distance +
           "</value><text>about that</text></distance></element></row>"
           "</DistanceMatrixResponse>";
}

/// The service as a table of answers by query, keeping what it was asked.
class FakeService : public GameCitiesList::DistanceService {
public:
    // Keyed by the query alone; the path shows up just in the record of requests.
    std::map<std::string, std::string> answers;
    std::vector<std::string> asked;

    bool Request(const std::string& path, const std::string& query, std::string& answer,
                 std::string& error) override {
        // Recorded before the lookup, so requests that fail are counted too.
        asked.push_back(path + "?" + query);
        const auto found = answers.find(query);
        // An unknown query fails like a service without a route and leaves answer untouched.
        if (found == answers.end()) {
            error = "no route";
            return false;
        }
        answer = found->second;
        return true;
    }
};

class GameCitiesListTest : public PersistenceTest {
protected:
    // Loaded cities are kept between uses, so they are cleared before and after a test.
    void SetUp() override {
        PersistenceTest::SetUp();
        shipped_ = Resources::ContentDir();
        GameCity::ClearLoaded();
    }
    void TearDown() override {
        GameCity::ClearLoaded();
        Resources::SetContentDir(shipped_);
        Resources::ClearCache();
        PersistenceTest::TearDown();
    }
    /// A content folder of its own with cities of these names (file names
    /// in the given order).
    void UseCities(const std::vector<std::string>& names) {
        const std::filesystem::path folder = root_ / "content" / GameCitiesList::kCitiesFolder;
        std::filesystem::create_directories(folder);
        // Files are named a.json, b.json and so on, so the order of the names given is also the
        // order of the files: Aston, Bury, Crewe become a, b, c.
        char file = 'a';
        for (const std::string& name : names) {
            nlohmann::json city = {{"name", name},          {"anroid_key", "city_" + name},
                                   {"cityName", name},      {"sceneName", name},
                                   {"photo", "none"},       {"shortName", name},
                                   {"cityFile", "cities/x"}};
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the folder is read.
            std::ofstream(folder / (std::string(1, file++) + ".json")) << city.dump();
        }
        // Both caches have to be emptied after the switch, or cities and JSON read from the
        // previous folder could still be returned.
        Resources::SetContentDir((root_ / "content").string());
        Resources::ClearCache();
        GameCity::ClearLoaded();
    }

    std::string shipped_;
};

TEST_F(GameCitiesListTest, CityNamesAreOnlyEverNamesInTheQuery) {
    struct Case {
        const char* origin;
        const char* destination;
        const char* query;
    };
    // A space becomes "+", so a real "+" has to become %2B. "&" and "=" are escaped because they
    // would otherwise start a new parameter, and "ü" is written as its two UTF-8 bytes, C3 BC.
    const Case cases[] = {
        {"Harbor City", "Maplewood", "origins=Harbor+City&destinations=Maplewood"},
        {"San Francisco", "Los Angeles", "origins=San+Francisco&destinations=Los+Angeles"},
        {"A&destinations=B", "C", "origins=A%26destinations%3DB&destinations=C"},
        {"Zürich", "St. Gallen+Ost", "origins=Z%C3%BCrich&destinations=St.+Gallen%2BOst"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameCitiesList::DistanceQuery(c.origin, c.destination), c.query) << c.origin;
}

TEST_F(GameCitiesListTest, TheShippedCitiesArePairedOnceAndTheTableMatchesTheAnswers) {
    FakeService service;
    // This is the sole answer, so asking for the opposite direction as well would fail with "no
    // route".
    service.answers["origins=Harbor+City&destinations=Maplewood"] = Answer("41250");
    GameCitiesList list;
    std::string error;
    ASSERT_TRUE(list.Generate(service, error)) << error;
    ASSERT_EQ(list.cities.size(), 2u);
    ASSERT_EQ(list.citiesPair.size(), 1u);
    EXPECT_EQ(list.citiesPair[0].city1->cityName, "Harbor City") << "the earlier file first";
    EXPECT_EQ(list.citiesPair[0].distance, 41250);
    EXPECT_EQ(service.asked, (std::vector<std::string>{
                                 "/maps/api/distancematrix/xml?origins=Harbor+City&destinations="
                                 "Maplewood"}));

    // The run is repeated on the same list, which already holds the pair, so the service is not
    // asked again.
    ASSERT_TRUE(list.Generate(service, error));
    EXPECT_EQ(list.cities.size(), 2u) << "a second run adds no city twice";
    EXPECT_EQ(list.citiesPair.size(), 1u);
    EXPECT_EQ(service.asked.size(), 1u) << "nor asks for a pair it has";

    // The table the game ships is the one the shipped answers give.
    const nlohmann::json* table = Resources::LoadJson(GameCitiesList::kAsset);
    ASSERT_NE(table, nullptr);
    GameCitiesList shipped;
    ASSERT_TRUE(GameCitiesList::FromJson(*table, shipped, error)) << error;
    // Compared as JSON, so a difference in whatever the table writes out shows up here.
    EXPECT_EQ(shipped.ToJson(), list.ToJson());
}

TEST_F(GameCitiesListTest, AFailedRequestStopsTheRunAndKeepsThePairsBefore) {
    // Three cities make three pairs, asked in the order Aston-Bury, Aston-Crewe, Bury-Crewe. The
    // answers are set so that successive runs get one step further.
    UseCities({"Aston", "Bury", "Crewe"});
    FakeService service;
    service.answers["origins=Aston&destinations=Bury"] = Answer("12000");
    service.answers["origins=Aston&destinations=Crewe"] =
        "<DistanceMatrixResponse><status>"
        "NOT_FOUND</status>"
        "</DistanceMatrixResponse>";
    GameCitiesList list;
    std::string error;
    // The second request itself succeeds, but its answer carries a status and no distance. The run
    // stops there with the first pair, 12000, already in the list.
    EXPECT_FALSE(list.Generate(service, error));
    EXPECT_NE(error.find("has no distance"), std::string::npos) << error;
    ASSERT_EQ(list.citiesPair.size(), 1u);
    EXPECT_EQ(list.citiesPair[0].distance, 12000);

    // A fraction is refused, not cut down to 9.
    service.answers["origins=Aston&destinations=Crewe"] = Answer("9.5");
    EXPECT_FALSE(list.Generate(service, error));
    EXPECT_NE(error.find("\"9.5\" is not a whole number"), std::string::npos) << error;
    service.answers["origins=Aston&destinations=Crewe"] = Answer("30500");
    // Aston-Crewe is now accepted, so the run gets as far as Bury-Crewe, which has no answer yet.
    // The message holds both the query and the service's own error.
    EXPECT_FALSE(list.Generate(service, error));
    EXPECT_NE(error.find("origins=Bury&destinations=Crewe failed: no route"), std::string::npos)
        << error;
    service.answers["origins=Bury&destinations=Crewe"] = Answer("18000");
    ASSERT_TRUE(list.Generate(service, error)) << error;
    // The pairs were gathered over four runs on one list, with none lost or doubled.
    EXPECT_EQ(list.citiesPair.size(), 3u);

    GameCitiesList back;
    ASSERT_TRUE(GameCitiesList::FromJson(list.ToJson(), back, error)) << error;
    EXPECT_EQ(back.ToJson(), list.ToJson());
    nlohmann::json broken = list.ToJson();
    // City "zz" has no file. The faulty pair is put last, so it is reached after three good ones.
    broken["citiesPair"].push_back(
        {{"city1", "catalogue/cities/a"}, {"city2", "catalogue/cities/zz"}, {"distance", 5}});
    EXPECT_FALSE(GameCitiesList::FromJson(broken, back, error));
    // back still holds the three pairs from the successful read before.
    EXPECT_EQ(back.citiesPair.size(), 3u) << "a table with a fault changes nothing";
}

}  // namespace
