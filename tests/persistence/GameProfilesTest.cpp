/*
 * Checks how player profiles are created, stored, reloaded, repaired and removed, and how levels
 * are worked out from experience. The names live in one JSON object under the key "profiles",
 * while coins, experience, avatar and creation time have a key each, prefixed with the profile's
 * number. Constructing a GameProfiles loads the list, so the tests prepare the stored values first
 * and then construct one, often after restarting the store. That split is also what lets a damaged
 * list be mended from the values stored beside it.
 */
#include "persistence/GameProfiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "persistence/OrvPlayerPrefs.h"
#include "persistence/PersistenceTestSupport.h"

namespace {

using GameProfile = GameProfiles::GameProfile;

// The clock is set to a known minute, so a creation time can be compared with the exact text
// "2016-03-07 09:05".
class GameProfilesTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        SetClock(2016, 3, 7, 9, 5);
    }
};

TEST_F(GameProfilesTest, AFreshStoreHasNoProfilesAndNoCounter) {
    GameProfiles profiles;
    EXPECT_TRUE(profiles.GetProfiles().empty());
    // Loading an empty store must not create the counter; it appears with the first profile.
    EXPECT_FALSE(OrvPlayerPrefs::HasKey("gameprofiles_counter"));
}

TEST_F(GameProfilesTest, TheFirstProfileIsNumberOneWithTenThousandCoins) {
    GameProfiles profiles;
    auto profile = profiles.CreateSlot("Anna", "Town", "avatar_2");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->profileNumber, 1);
    EXPECT_EQ(profile->coins(), 10000);
    EXPECT_EQ(profile->createTime, "2016-03-07 09:05");
    // The counter holds the last number given out, so the next profile gets this value plus one.
    EXPECT_EQ(OrvPlayerPrefs::GetInt("gameprofiles_counter"), 1);
    EXPECT_EQ(OrvPlayerPrefs::GetString("1_createtime"), "2016-03-07 09:05");
    EXPECT_EQ(OrvPlayerPrefs::GetString("1_avatar"), "avatar_2");
    EXPECT_EQ(OrvPlayerPrefs::GetInt("1_coins"), 10000);
    // The stored text is parsed before comparing, so spacing does not matter. The number is a
    // string here because JSON object keys are strings.
    EXPECT_EQ(nlohmann::json::parse(OrvPlayerPrefs::GetString("profiles")),
              nlohmann::json({{"1", "Anna"}}));
    EXPECT_EQ(SettingsStore::PendingChangeCount(), 0u) << "creating a profile flushes";
}

TEST_F(GameProfilesTest, ProfilesSurviveARestartWithTheirStoredFields) {
    {
        GameProfiles profiles;
        profiles.CreateSlot("Anna", "", "a1");
        auto bob = profiles.CreateSlot("Bob", "", "a2");
        bob->setExperience(2500);
        // cameraView is changed only in memory, to show after the reload that it falls back to 0.
        bob->cameraView = 1;
        profiles.SaveSlots();
    }
    RestartStore();
    GameProfiles reloaded;
    ASSERT_EQ(reloaded.GetProfiles().size(), 2u);
    // The second entry is Bob because loaded profiles are ordered by number.
    const GameProfile& bob = *reloaded.GetProfiles()[1];
    EXPECT_EQ(bob.profileNumber, 2);
    EXPECT_EQ(bob.profileName, "Bob");
    EXPECT_EQ(bob.avatar, "a2");
    EXPECT_EQ(bob.createTime, "2016-03-07 09:05");
    EXPECT_EQ(bob.coins(), 10000);
    EXPECT_EQ(bob.experience(), 2500);
    EXPECT_EQ(bob.cameraView, 0) << "not stored";
}

TEST_F(GameProfilesTest, NumbersAreNeverReusedAfterDeletion) {
    GameProfiles profiles;
    profiles.CreateSlot("A", "", "");
    auto second = profiles.CreateSlot("B", "", "");
    profiles.CreateSlot("C", "", "");
    // The shared pointer held here keeps the profile alive after it leaves the list, so passing
    // its raw address is valid for the whole call.
    ASSERT_TRUE(profiles.RemoveProfile(second.get()));
    EXPECT_EQ(profiles.GetProfiles().size(), 2u);
    // Two profiles remain, but the counter stands at 3, so the new one becomes 4. Numbering by
    // list size would give 3 again and mix its keys with those of "C".
    EXPECT_EQ(profiles.CreateSlot("D", "", "")->profileNumber, 4);

    RestartStore();
    GameProfiles reloaded;
    std::vector<int> numbers;
    for (const auto& profile : reloaded.GetProfiles())
        numbers.push_back(profile->profileNumber);
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(OrvPlayerPrefs::HasKey("2_coins")) << "a removed profile's keys stay";
}

TEST_F(GameProfilesTest, LoadedProfilesAreOrderedByNumber) {
    // Ordered as text, the keys would come out as 1, 10, 2. The expected 1, 2, 10 needs a
    // comparison of the numbers.
    OrvPlayerPrefs::SetString("profiles", R"({"10":"Ten","2":"Two","1":"One"})");
    GameProfiles profiles;
    ASSERT_EQ(profiles.GetProfiles().size(), 3u);
    EXPECT_EQ(profiles.GetProfiles()[0]->profileName, "One");
    EXPECT_EQ(profiles.GetProfiles()[1]->profileName, "Two");
    EXPECT_EQ(profiles.GetProfiles()[2]->profileName, "Ten");
}

TEST_F(GameProfilesTest, MissingPerProfileKeysLeaveInitialValues) {
    OrvPlayerPrefs::SetString("profiles", R"({"5":"Eve"})");
    GameProfiles profiles;
    ASSERT_EQ(profiles.GetProfiles().size(), 1u);
    const GameProfile& eve = *profiles.GetProfiles()[0];
    EXPECT_EQ(eve.profileNumber, 5);
    EXPECT_EQ(eve.avatar, "");
    EXPECT_EQ(eve.createTime, "");
    // The 10000 starting coins are given when a profile is created; a loaded profile without a
    // coins key has 0.
    EXPECT_EQ(eve.coins(), 0);
    EXPECT_FALSE(OrvPlayerPrefs::HasKey("5_coins")) << "loading writes only what it read";
}

TEST_F(GameProfilesTest, ACorruptProfileListKeepsWhatWasReadAndReports) {
    struct Case {
        const char* stored;
        std::size_t loaded;
    };
    // Unparsable text and a JSON array give no profiles. In the third case the key "x" is not a
    // number, so only 1 and 2 are loaded; in the fourth the name 7 is not a string, so only 1 is.
    const Case cases[] = {
        {"{not json", 0},
        {R"(["1","2"])", 0},
        {R"({"1":"One","x":"Bad","2":"Two"})", 2},
        {R"({"1":"One","2":7})", 1},
    };
    for (const Case& c : cases) {
        // Without this the copy kept by the case before would still hold "profiles_damaged", and
        // the new one would go under a numbered key instead.
        SettingsStore::DeleteAll();
        OrvPlayerPrefs::SetString("profiles", c.stored);
        // Recording has to start before the profiles are constructed, because the error is
        // reported while loading.
        LogRecorder log;
        GameProfiles profiles;
        EXPECT_EQ(profiles.GetProfiles().size(), c.loaded) << c.stored;
        EXPECT_TRUE(log.Has(LogType::Error, "Load profiles error: ")) << c.stored;
        EXPECT_EQ(OrvPlayerPrefs::GetString("profiles_damaged"), c.stored);
    }
}

TEST_F(GameProfilesTest, AListCutShortIsKeptAsideAndMendedFromTheStoredValues) {
    // Profile 1 is whole in the list; profile 2's member was cut in its
    // name; profile 3 was never reached. Their coins and the rest survive.
    const std::string damaged = R"({"1":"Alice","2":"Bo)";
    OrvPlayerPrefs::SetString("profiles", damaged);
    OrvPlayerPrefs::SetInt("1_coins", 500);
    OrvPlayerPrefs::SetInt("1_exp", 2500);
    OrvPlayerPrefs::SetInt("2_coins", 7000);
    OrvPlayerPrefs::SetString("2_avatar", "cat");
    // A creation time alone is enough for profile 3 to be found, although the list and the counter
    // say nothing of it.
    OrvPlayerPrefs::SetString("3_createtime", "2016-03-07 09:05");
    // The counter lags behind on purpose: counting on from 2 would give the next profile number 3,
    // which is already in use.
    OrvPlayerPrefs::SetInt("gameprofiles_counter", 2);
    OrvPlayerPrefs::Save();

    {
        LogRecorder log;
        GameProfiles profiles;
        EXPECT_TRUE(log.Has(LogType::Error, "Load profiles error: "));
        EXPECT_TRUE(log.Has(LogType::Error, "kept under \"profiles_damaged\""));
        struct Expected {
            int number;
            const char* name;
            int coins, experience;
            const char* avatar;
        };
        // Profile 2 does not keep the cut name "Bo" but gets one made from its number, as does
        // profile 3. Values without a stored key stay 0 or empty.
        const Expected expected[] = {{1, "Alice", 500, 2500, ""},
                                     {2, "Player 2", 7000, 0, "cat"},
                                     {3, "Player 3", 0, 0, ""}};
        ASSERT_EQ(profiles.GetProfiles().size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            const GameProfile& p = *profiles.GetProfiles()[i];
            EXPECT_EQ(p.profileNumber, expected[i].number);
            EXPECT_EQ(p.profileName, expected[i].name);
            EXPECT_EQ(p.coins(), expected[i].coins) << p.profileName;
            EXPECT_EQ(p.experience(), expected[i].experience) << p.profileName;
            EXPECT_EQ(p.avatar, expected[i].avatar) << p.profileName;
        }
        // The next profile is numbered past every one found.
        ASSERT_NE(profiles.CreateSlot("Dora", "", ""), nullptr);
        EXPECT_EQ(profiles.GetProfiles().back()->profileNumber, 4);
    }
    RestartStore();
    EXPECT_EQ(OrvPlayerPrefs::GetString("profiles_damaged"), damaged) << "the damaged list is kept";
    LogRecorder log;
    GameProfiles again;
    // The three mended profiles and the new one are all in the list that was written back.
    EXPECT_EQ(again.GetProfiles().size(), 4u);
    EXPECT_FALSE(log.Has(LogType::Error, "Load profiles error")) << "the mended list loads";

    // A second damage keeps its own copy beside the first.
    OrvPlayerPrefs::SetString("profiles", "{");
    GameProfiles third;
    EXPECT_EQ(third.GetProfiles().size(), 4u);
    EXPECT_EQ(OrvPlayerPrefs::GetString("profiles_damaged"), damaged);
    // The first copy is not overwritten; the next one gets the suffix "_2".
    EXPECT_EQ(OrvPlayerPrefs::GetString("profiles_damaged_2"), "{");
}

TEST_F(GameProfilesTest, ACorruptSettingsFileIsSetAsideAndPlayGoesOn) {
    // The store is restarted before the file is replaced, so that it is the bad file that gets
    // opened next.
    RestartStore();
    std::filesystem::create_directories(dataDir_);
    std::ofstream(StoreFile(), std::ios::binary) << "this is not a database";
    GameProfiles profiles;
    EXPECT_TRUE(profiles.GetProfiles().empty());
    ASSERT_NE(profiles.CreateSlot("Anna", "", ""), nullptr);
    EXPECT_TRUE(std::filesystem::exists(StoreFile() + ".corrupt")) << "the old file is kept";
    RestartStore();
    // A fresh load finds the profile created after the bad file was set aside, so the replacement
    // store really reaches the disc.
    EXPECT_EQ(GameProfiles().GetProfiles().size(), 1u);
}

TEST_F(GameProfilesTest, LevelsAndFills) {
    struct Case {
        int experience, level, points;
        float fill;
        int playerLevel;
    };
    // A level takes 1000 points and counting starts at 1: 2500 gives level 3 with 500 points and a
    // fill of 0.5. The player level follows its own thresholds, rising to 2 at 3000 and to 20 at
    // 740000, where it stays however much is added.
    const Case cases[] = {
        {0, 1, 0, 0.0f, 1},
        {999, 1, 999, 0.999f, 1},
        {2500, 3, 500, 0.5f, 1},
        {2999, 3, 999, 0.999f, 1},
        {3000, 4, 0, 0.0f, 2},
        {14000, 15, 0, 0.0f, 3},
        {739999, 740, 999, 0.999f, 19},
        {740000, 741, 0, 0.0f, 20},
        {2000000, 2001, 0, 0.0f, 20},
    };
    for (const Case& c : cases) {
        GameProfile profile;
        // Setting the field directly avoids the preference write that setExperience makes, which
        // this profile without a number does not need.
        profile._experience = c.experience;
        EXPECT_EQ(profile.GetLevel(), c.level) << c.experience;
        EXPECT_EQ(profile.GetExp(), c.points) << c.experience;
        EXPECT_FLOAT_EQ(profile.GetLevelFill(), c.fill) << c.experience;
        EXPECT_EQ(profile.playerLevel(), c.playerLevel) << c.experience;
    }
    EXPECT_EQ(GameProfiles::levels.size(), 19u);
    EXPECT_EQ(GameProfiles::levels.begin()->second, "Rookie");
    EXPECT_EQ(GameProfiles::levels.rbegin()->second, "Pro");
}

TEST_F(GameProfilesTest, CoinAndExperienceWritesAreImmediateButNotFlushed) {
    GameProfiles profiles;
    auto profile = profiles.CreateSlot("A", "", "");
    profile->setCoins(123);
    profile->setExperience(4500);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("1_coins"), 123);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("1_exp"), 4500);
    // Creating the profile left no pending changes, so what is pending now comes from the two
    // setters.
    EXPECT_GT(SettingsStore::PendingChangeCount(), 0u);
}

TEST_F(GameProfilesTest, SavingRemembersOnlyGameplayScenes) {
    GameProfiles profiles;
    auto profile = profiles.CreateSlot("A", "", "");
    // The scene is remembered in the profile being played, so it has to be made current first.
    Play(profile.get());
    struct Case {
        const char* scene;
        const char* remembered;
    };
    const Case cases[] = {{"NewMenu", ""}, {"PreGame", ""}, {"NextGame", ""}, {"Town", "Town"}};
    for (const Case& c : cases) {
        // Cleared for each case, so a value left by another case cannot be mistaken for the result
        // of this save.
        profile->currentScene.clear();
        SceneManager::SetActiveScene(&SceneManager::CreateScene(c.scene));
        EXPECT_TRUE(profiles.SaveSlots());
        EXPECT_EQ(profile->currentScene, c.remembered) << c.scene;
    }
}

TEST_F(GameProfilesTest, SavingInAGameplaySceneWithoutACurrentProfileStillStores) {
    // A gameplay scene is active but nobody is playing, so the save made by CreateSlot has no
    // profile to put the scene into and must still succeed.
    SceneManager::SetActiveScene(&SceneManager::CreateScene("Town"));
    GameProfiles profiles;
    EXPECT_NE(profiles.CreateSlot("A", "", ""), nullptr);
    EXPECT_TRUE(OrvPlayerPrefs::HasKey("profiles"));
}

TEST_F(GameProfilesTest, TwoProfilesWithOneNumberFailToSaveAndChangeNothing) {
    GameProfiles profiles;
    profiles.CreateSlot("A", "", "");
    auto twin = std::make_shared<GameProfile>();
    twin->profileNumber = 1;
    twin->profileName = "Twin";
    // Pushed straight into the list, because CreateSlot would have given it number 2. Names are
    // stored by number, so saving both would lose one of them.
    profiles.profiles.push_back(twin);
    LogRecorder log;
    EXPECT_FALSE(profiles.SaveSlots());
    EXPECT_TRUE(log.Has(LogType::Error, "Save profile error: "));
    // The stored list is still the one from before the failed save.
    EXPECT_EQ(nlohmann::json::parse(OrvPlayerPrefs::GetString("profiles")),
              nlohmann::json({{"1", "A"}}));
}

TEST_F(GameProfilesTest, TimeStringsCarryNoSecondsAndNoZone) {
    SetClock(2016, 12, 31, 23, 59);
    GameProfiles profiles;
    EXPECT_EQ(profiles.CreateSlot("A", "", "")->createTime, "2016-12-31 23:59");
    // Ten characters of date, a space and five of time make 16; seconds or a zone would make it
    // longer.
    EXPECT_EQ(LocalClock::NowStamp().size(), 16u);
}

TEST_F(GameProfilesTest, OtherFigures) {
    GameProfile profile;
    profile.totalDistance = 10999;
    EXPECT_EQ(profile.GetTotalDistance(), 6);  // 10 km = 6.214 miles
    profile.fatigue = 330;
    // The fraction is taken of 660, the value a reset restores: 330 / 660 = 0.5.
    EXPECT_FLOAT_EQ(profile.GetFatigue(), 0.5f);
    profile.ResetFatigue();
    EXPECT_EQ(profile.fatigue, 660);
}

}  // namespace
