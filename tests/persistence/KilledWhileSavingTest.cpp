// A game killed (-9) at any moment of its saves: the settings store's flush
// and the vehicle records' file. After every kill each file holds the old or
// the new whole state, and the store opens as the player's own.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "persistence/OrvFile.h"
#include "persistence/PersistenceTestSupport.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/VehiclesManager.h"

namespace {

using Records = std::vector<VehiclesManager::VehicleData>;

constexpr int kKills = 100;
/// The longest the game saves before it is killed, microseconds.
constexpr int kMostMicrosecondsBeforeTheKill = 12000;

class KilledWhileSavingTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        profile.profileNumber = 1;
        profile.currentTruck = 1;
        Play(&profile);
    }

    /// The child: saves over and over, each save one step on from what the
    /// files held when it started; says so on `ready` after the first.
    /// Never returns.
    [[noreturn]] void SaveForever(int ready) {
        auto* manager = GameObject::Create("VehiclesManager")->AddComponent<VehiclesManager>();
        Records records(2);
        records[0].truckId = 1;
        // A long name makes each write of the file take a while.
        records[0].prefabName = std::string(256 * 1024, 'b');
        records[1].truckId = 2;
        manager->vehiclesLoaded = records;
        for (int step = SettingsStore::GetInt("1_coins") + 1;; ++step) {
            SettingsStore::SetInt("1_coins", step);
            SettingsStore::SetInt("1_exp", step);
            SettingsStore::SetString("profiles", "{\"1\":\"Save " + std::to_string(step) + "\"}");
            SettingsStore::Save();
            manager->vehiclesLoaded[0].collisions = step;
            manager->vehiclesLoaded[1].engineDamage = step;
            manager->Save(1);
            const char byte = 1;
            if (ready >= 0 && write(ready, &byte, 1) != 1) _exit(1);
            ready = -1;
        }
    }

    GameProfiles::GameProfile profile;
};

TEST_F(KilledWhileSavingTest, EveryKillLeavesTheOldOrTheNewWholeState) {
    std::mt19937 dice(28);
    std::uniform_int_distribution<int> delay(0, kMostMicrosecondsBeforeTheKill);
    const std::string vehicles = VehiclesManager::FilePath(1);
    int lastSettings = 0;
    int lastRecords = 0;
    for (int round = 0; round < kKills; ++round) {
        SettingsStore::Close();
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(ready[1]);
        // Killed somewhere in the saves after its first whole one.
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        close(ready[1]);
        usleep(static_cast<useconds_t>(delay(dice)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << round;

        LogRecorder log;
        const int coins = SettingsStore::GetInt("1_coins");
        ASSERT_TRUE(SettingsStore::IsPersistent()) << "kill " << round;
        EXPECT_TRUE(log.Entries().empty()) << "kill " << round << ": " << log.Entries()[0].message;
        // One flush is one transaction: the keys of a save agree.
        EXPECT_EQ(SettingsStore::GetInt("1_exp"), coins) << "kill " << round;
        EXPECT_EQ(SettingsStore::GetString("profiles"),
                  coins == 0 ? "" : "{\"1\":\"Save " + std::to_string(coins) + "\"}")
            << "kill " << round;
        EXPECT_GE(coins, lastSettings) << "kill " << round;
        lastSettings = coins;

        if (!OrvFile::ExistsOnDisc(vehicles)) continue;
        const std::optional<Records> records = OrvFile::Load<Records>(vehicles);
        ASSERT_TRUE(records) << "kill " << round << ": the vehicle file is not whole";
        ASSERT_EQ(records->size(), 2u);
        EXPECT_EQ((*records)[0].collisions, (*records)[1].engineDamage) << "kill " << round;
        EXPECT_GE((*records)[0].collisions, lastRecords) << "kill " << round;
        lastRecords = (*records)[0].collisions;
    }
    // Every round saved at least once, going on from the state before.
    EXPECT_GE(lastSettings, kKills);
    EXPECT_GE(lastRecords, kKills);
}

}  // namespace
