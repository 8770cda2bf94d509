/*
 * Checks how counters kept in OrvPlayerPrefs unlock achievements. A test puts its own definitions
 * into the static list dbAchievements, clears their done state, sets a counter and calls
 * updateAchievements with an event name; the event picks the counter and the rule to compare it
 * by. Results are read from isDone or from the OnAchievementUnlocked listeners. List and listeners
 * are shared by all tests, so the fixture clears both.
 */
#include "services/ZedudarAchievements.h"

#include "persistence/OrvPlayerPrefs.h"
#include "persistence/PersistenceTestSupport.h"

namespace {

using TYPE = ZedudarAchievement::TYPE;

// Points default to 10 because an achievement with 0 points does not unlock, which would hide the
// rule under test.
ZedudarAchievement Make(TYPE type, float value, int points = 10, std::string id = "a") {
    ZedudarAchievement achievement;
    achievement.id = std::move(id);
    achievement.type = type;
    achievement.value = value;
    achievement.points = points;
    return achievement;
}

class ZedudarAchievementsTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        ZedudarAchievements::Clear();
        // Loads the content definitions, which the first test inspects; the other tests replace
        // the list with their own.
        ZedudarAchievements::init();
    }
    void TearDown() override {
        ZedudarAchievements::Clear();
        ZedudarAchievements::OnAchievementUnlocked.Clear();
        PersistenceTest::TearDown();
    }
    // Keys come in list order, not in the order of unlocking; the listener in the last test
    // records that order.
    static std::vector<std::string> Done() {
        std::vector<std::string> done;
        for (const auto& a : ZedudarAchievements::dbAchievements)
            if (a.isDone()) done.push_back(a.Key());
        return done;
    }
};

TEST_F(ZedudarAchievementsTest, TheContentDefinitionsLoadWithTheirKeys) {
    const auto& all = ZedudarAchievements::dbAchievements;
    ASSERT_FALSE(all.empty());
    for (const auto& a : all) {
        EXPECT_EQ(a.type, TYPE::DISTANCE) << a.id;
        EXPECT_GT(a.points, 0) << a.id;
    }
    // The key is made of type and value alone, so id and points do not affect it. A million must
    // be written out in full, not as 1e+06, and 0.5 without trailing zeros.
    EXPECT_EQ(Make(TYPE::DISTANCE, 1000000).Key(), "achievement_DISTANCE_1000000_unlocked");
    EXPECT_EQ(Make(TYPE::STARS, 0.5f).Key(), "achievement_STARS_0.5_unlocked");
}

// Each rule at, below and above a threshold of 1000 with a second one at
// 5000: a counter equal to a threshold unlocks that one only, and only for
// the rules that take equality.
TEST_F(ZedudarAchievementsTest, EachCounterUnlocksByItsRule) {
    struct Case {
        const char* event;
        const char* counterKey;
        bool intCounter;
        TYPE type;
        float counter;
        const char* unlocked;  // key of the one unlocked, "" for none
    };
    // Distance and score need more than the threshold, obstacles at least the threshold, and stars
    // exactly the threshold: 6000 stars lie above both and unlock nothing. The jumps event unlocks
    // nothing although the distance of 9000 would pass both thresholds.
    const std::vector<Case> cases = {
        {"distance", "truck_distance", false, TYPE::DISTANCE, 1000, ""},
        {"distance", "truck_distance", false, TYPE::DISTANCE, 1000.5f,
         "achievement_DISTANCE_1000_unlocked"},
        {"highscore", "highscore", true, TYPE::SCORE, 1000, ""},
        {"highscore", "highscore", true, TYPE::SCORE, 1001, "achievement_SCORE_1000_unlocked"},
        {"obstacle", "truck_obstacle", false, TYPE::OBSTACLE, 999, ""},
        {"obstacle", "truck_obstacle", false, TYPE::OBSTACLE, 1000,
         "achievement_OBSTACLE_1000_unlocked"},
        {"stars", "truck_3stars", false, TYPE::STARS, 1000, "achievement_STARS_1000_unlocked"},
        {"stars", "truck_3stars", false, TYPE::STARS, 6000, ""},
        {"stars", "truck_3stars", false, TYPE::STARS, 5000, "achievement_STARS_5000_unlocked"},
        {"jumps", "truck_distance", false, TYPE::DISTANCE, 9000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " at " + std::to_string(c.counter));
        ZedudarAchievements::dbAchievements = {Make(c.type, 1000), Make(c.type, 5000)};
        // The same keys come back in several cases, so an unlock left from an earlier case would
        // be counted again without this.
        ZedudarAchievements::resetAchievements();
        // The counter has to be stored with the type the rule reads: the high score as an integer,
        // the others as floats.
        if (c.intCounter)
            OrvPlayerPrefs::SetInt(c.counterKey, static_cast<int>(c.counter));
        else
            OrvPlayerPrefs::SetFloat(c.counterKey, c.counter);
        ZedudarAchievements::updateAchievements(c.event);
        const std::vector<std::string> expected = std::string(c.unlocked).empty()
                                                      ? std::vector<std::string>{}
                                                      : std::vector<std::string>{c.unlocked};
        EXPECT_EQ(Done(), expected);
    }
}

TEST_F(ZedudarAchievementsTest, OneUnlocksPerCallSmallestFirstAndNoPointsNever) {
    ZedudarAchievements::dbAchievements = {Make(TYPE::DISTANCE, 5000, 10, "far"),
                                           Make(TYPE::DISTANCE, 1000, 10, "near"),
                                           Make(TYPE::DISTANCE, 2000, 0, "unscored")};
    ZedudarAchievements::resetAchievements();
    std::vector<std::string> unlocked;
    ZedudarAchievements::OnAchievementUnlocked.AddListener(
        [&](const ZedudarAchievement& a) { unlocked.push_back(a.id); });
    // 6000 is beyond all three thresholds, so what unlocks depends on order and points alone.
    OrvPlayerPrefs::SetFloat("truck_distance", 6000);
    ZedudarAchievements::updateAchievements("distance");
    EXPECT_EQ(unlocked, (std::vector<std::string>{"near"}));
    // Takes out the 0-point entry at 2000, which leaves 5000 as the smallest open threshold for
    // the second call.
    ZedudarAchievements::dbAchievements.pop_back();
    ZedudarAchievements::updateAchievements("distance");
    EXPECT_EQ(unlocked, (std::vector<std::string>{"near", "far"}));

    unlocked.clear();
    ZedudarAchievements::dbAchievements = {Make(TYPE::DISTANCE, 5000, 10, "far"),
                                           Make(TYPE::DISTANCE, 1000, 10, "near"),
                                           Make(TYPE::DISTANCE, 2000, 0, "unscored")};
    ZedudarAchievements::resetAchievements();
    // The first call unlocks the one at 1000. The other three stop at the 0-point one at 2000 and
    // never get to 5000, though the counter is past it.
    for (int call = 0; call < 4; ++call)
        ZedudarAchievements::updateAchievements("distance");
    // The 0-point one stands in the way once it is the smallest left.
    EXPECT_EQ(unlocked, (std::vector<std::string>{"near"}));
    EXPECT_FALSE(ZedudarAchievements::dbAchievements[2].isDone());
}

}  // namespace
