/*
 * Checks how city descriptions and the list that names them are read from JSON, and how buying,
 * owning and discovering a city is recorded in the preferences. Loaded cities and the loaded list
 * are kept between calls and handed out as shared pointers, so both are cleared before and after
 * each test. The reading tests start from one good asset and change it per case, which ties a
 * failure to the field that was changed. The ownership tests switch the profile number and look at
 * the stored keys, because the answer depends on who is playing.
 */
#include "persistence/GameCity.h"

#include <nlohmann/json.hpp>

#include "persistence/CitiesList.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/PersistenceTestSupport.h"

namespace {

class GameCityTest : public PersistenceTest {
protected:
    // The base set-up runs first and Reset after it, so a test starts with nothing loaded;
    // TearDown undoes this in reverse order.
    void SetUp() override {
        PersistenceTest::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        PersistenceTest::TearDown();
    }
    // The list holds plain pointers to the cities that GameCity::Load keeps, so it is cleared
    // first and is never left pointing at cleared cities.
    static void Reset() {
        CitiesList::ClearLoaded();
        GameCity::ClearLoaded();
    }
    /// Plays as profile `n`: the game controller's number and the wallet's.
    static void PlayAs(int n) {
        // No profile object is needed here, since the keys checked in these tests are built from
        // the number alone.
        Play(nullptr, n);
        OrvPaymentSystem::getInstance().slotNum = n;
    }
    // A complete asset that Read accepts. It leaves out unlockOther, which is a known but optional
    // field, so a case can add it as well as replace the others.
    static nlohmann::json GoodAsset() {
        return nlohmann::json::parse(R"({
            "name": "Port Town", "anroid_key": "city_port", "coinPrice": 500,
            "cityName": "Port Town", "sceneName": "PortTown", "photo": "port",
            "shortName": "Port", "linesNumber": 3, "busStops": 11, "population": 900,
            "levelReq": 2, "cityFile": "cities/port"})");
    }
};

TEST_F(GameCityTest, TheMapShowsMaplewoodThenHarborCity) {
    const CitiesList* list = CitiesList::Load();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cities.size(), 2u);
    const GameCity& town = *list->cities[0];
    const GameCity& city = *list->cities[1];
    EXPECT_EQ(town.cityName, "Maplewood");
    EXPECT_EQ(town.levelReq, 1);
    EXPECT_TRUE(town.isUnlocked) << "the starter town needs no purchase";
    EXPECT_EQ(city.cityName, "Harbor City");
    EXPECT_EQ(city.levelReq, 3);
    EXPECT_GT(city.coinPrice, 0);
    for (const GameCity* c : list->cities) {
        // The asset stores cityFile without its extension, so it is added here before the lookup.
        EXPECT_TRUE(Resources::Exists(c->cityFile + ".json")) << c->cityFile;
        EXPECT_EQ(c->PhotoPath(), "CitiesPhotos/" + c->photo + ".png");
        EXPECT_FALSE(c->anroid_key.empty());
    }
    EXPECT_EQ(list->IndexOf("Harbor City"), 1);
    EXPECT_EQ(list->IndexOf("Atlantis"), -1);
    EXPECT_EQ(CitiesList::Load(), list) << "loaded once";
    // Compares pointers, not contents: loading by path gives back the very object the list refers
    // to. The path works with ".json" as here, and without it as in the purchase test.
    EXPECT_EQ(GameCity::Load("catalogue/cities/harborcity.json"), list->cities[1]);
}

TEST_F(GameCityTest, ABoughtCityIsOwnedByTheProfileThatBoughtIt) {
    GameCity city;
    std::string error;
    ASSERT_TRUE(GameCity::Read(GoodAsset(), "port.json", city, error)) << error;
    PlayAs(2);
    EXPECT_FALSE(city.IsOwned());
    city.setProfileUnlocked(true);
    // The key joins the profile number and the city name, here 2 and "Port Town", and its presence
    // is the mark.
    EXPECT_TRUE(OrvPlayerPrefs::HasKey("bus_profile_unlocked_2_Port Town"));
    EXPECT_TRUE(city.profileUnlocked());
    EXPECT_TRUE(city.IsOwned());
    PlayAs(1);
    // Profile 1 has no such key, so the purchase made by profile 2 does not carry over.
    EXPECT_FALSE(city.profileUnlocked());
    EXPECT_FALSE(city.IsOwned());
    // Its shop item owned counts as well.
    city.setUnlocked(true);
    EXPECT_TRUE(city.IsOwned());
    // The shop item's key puts the number last: "city_port" for profile 1 becomes "city_port_1".
    // Either this or the profile's own mark makes IsOwned true.
    EXPECT_TRUE(OrvPlayerPrefs::HasKey("city_port_1"));
    PlayAs(2);
    city.setProfileUnlocked(false);
    EXPECT_FALSE(city.profileUnlocked()) << "unmarking removes the key, whose presence counts";
}

TEST_F(GameCityTest, BuyingACityChargesItsCoinPrice) {
    GameCity* city = GameCity::Load("catalogue/cities/harborcity");
    ASSERT_NE(city, nullptr);
    PlayAs(1);
    OrvPaymentSystem& wallet = OrvPaymentSystem::getInstance();
    // Adding 10 above the price makes the expected remainder 10 whatever the catalogue asks for
    // the city.
    wallet.addCoins(city->coinPrice + 10);
    city->Buy();
    EXPECT_EQ(wallet.getCoins(), 10);
    // Marking it owned is the map screen's answer to the purchase.
    EXPECT_FALSE(city->IsOwned());
}

TEST_F(GameCityTest, DiscoveredReadsOnlyAStoredOne) {
    GameCity city;
    // The key is built from cityName, so a city filled in by hand is enough and no asset has to be
    // read.
    city.cityName = "Maplewood";
    EXPECT_FALSE(city.discovered());
    // A stored 2 is not taken as discovered, so reading the value as a plain nonzero flag would
    // break this.
    OrvPlayerPrefs::SetInt("discovered_Maplewood", 2);
    EXPECT_FALSE(city.discovered());
    city.setDiscovered(true);
    EXPECT_TRUE(city.discovered());
    city.setDiscovered(false);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("discovered_Maplewood"), 0);
    EXPECT_FALSE(city.discovered());
}

TEST_F(GameCityTest, ReadsEveryFieldAndRejectsBadAssetsWithEveryProblem) {
    GameCity city;
    std::string error;
    ASSERT_TRUE(GameCity::Read(GoodAsset(), "port.json", city, error)) << error;
    EXPECT_EQ(city.name, "Port Town");
    EXPECT_EQ(city.coinPrice, 500);
    // The asset has no useSaveSlots member, so this is the value a city has without one.
    EXPECT_TRUE(city.useSaveSlots);
    EXPECT_EQ(city.sceneName, "PortTown");
    EXPECT_EQ(city.shortName, "Port");
    EXPECT_EQ(city.linesNumber, 3);
    EXPECT_EQ(city.busStops, 11);
    EXPECT_EQ(city.population, 900);
    EXPECT_EQ(city.levelReq, 2);

    struct Case {
        const char* patch;
        const char* message;
    };
    // Each patch spoils a single field. The messages are fragments, because Read puts the file
    // name in front and may add more text behind.
    const Case cases[] = {
        {R"({"cityName": 7})", "field 'cityName' must be a string"},
        {R"({"photo": ""})", "field 'photo' must not be empty"},
        {R"({"coinPrice": -5})", "field 'coinPrice' must be from 0"},
        {R"({"levelReq": 0})", "field 'levelReq' must be from 1"},
        {R"({"busStops": "many"})", "field 'busStops' must be a whole number"},
        {R"({"colour": "red"})", "field 'colour' is not a known field"},
        {R"({"unlockOther": ["catalogue/shop/nothing"]})", "which cannot be loaded"},
    };
    for (const Case& c : cases) {
        nlohmann::json asset = GoodAsset();
        // A merge patch replaces a member that exists and adds one that does not, so "colour" and
        // "unlockOther" are added while the rest of the good asset stays.
        asset.merge_patch(nlohmann::json::parse(c.patch));
        GameCity kept;
        // A name set beforehand shows that a failed Read leaves the caller's object as it was,
        // instead of half filled.
        kept.cityName = "kept";
        error.clear();
        EXPECT_FALSE(GameCity::Read(asset, "port.json", kept, error)) << c.patch;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix check.
        EXPECT_EQ(error.rfind("content file port.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(kept.cityName, "kept");
    }
    // One field is missing and another is a number that is not whole. Both must appear in a single
    // message, joined by a semicolon, so reading may not stop at the first problem.
    nlohmann::json twoProblems = GoodAsset();
    twoProblems.erase("sceneName");
    twoProblems["population"] = 1.5;
    EXPECT_FALSE(GameCity::Read(twoProblems, "port.json", city, error));
    EXPECT_NE(error.find("field 'sceneName' is missing; field 'population' must be a whole "
                         "number"),
              std::string::npos)
        << error;
}

TEST_F(GameCityTest, AListMustNameLoadableCitiesOnce) {
    struct Case {
        const char* asset;
        const char* message;
    };
    // The duplicate case spells one path with ".json" and one without, so repeats have to be found
    // by the city and not by comparing the path texts.
    const Case cases[] = {
        {R"({"cities": []})", "must name at least one city"},
        {R"({"cities": ["catalogue/cities/maplewood", "catalogue/cities/maplewood.json"]})",
         "lists \"Maplewood\" twice"},
        {R"({"cities": ["catalogue/cities/atlantis"]})", "which cannot be loaded"},
        {R"({"towns": []})", "field 'cities' is missing"},
    };
    for (const Case& c : cases) {
        CitiesList list;
        std::string error;
        EXPECT_FALSE(CitiesList::Read(nlohmann::json::parse(c.asset), "list.json", list, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The list stays empty even when the first city named could be loaded, as in the duplicate
        // case.
        EXPECT_TRUE(list.cities.empty());
    }
}

}  // namespace
