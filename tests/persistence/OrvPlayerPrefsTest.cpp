/*
 * Checks OrvPlayerPrefs as a thin front to SettingsStore: both see the same keys, and a change
 * stays pending in memory until it is flushed.
 */
#include "persistence/OrvPlayerPrefs.h"

#include "persistence/PersistenceTestSupport.h"

namespace {

class OrvPlayerPrefsTest : public PersistenceTest {};

TEST_F(OrvPlayerPrefsTest, MissingAndMistypedKeysReadAsDefaultsWithoutCreatingKeys) {
    EXPECT_EQ(OrvPlayerPrefs::GetInt("coinsNum_1"), 0);
    EXPECT_EQ(OrvPlayerPrefs::GetFloat("SoundVolume"), 0.0f);
    EXPECT_EQ(OrvPlayerPrefs::GetString("profiles"), "");
    EXPECT_FALSE(OrvPlayerPrefs::HasKey("coinsNum_1"));
    EXPECT_FALSE(OrvPlayerPrefs::HasKey("SoundVolume"));

    // The key exists but holds text. Reading it as a number gives 0 and leaves the text in place,
    // so a wrong read does no damage.
    OrvPlayerPrefs::SetString("rescue_items", "three");
    EXPECT_EQ(OrvPlayerPrefs::GetInt("rescue_items"), 0);
    EXPECT_EQ(OrvPlayerPrefs::GetString("rescue_items"), "three");
}

TEST_F(OrvPlayerPrefsTest, SharesTheSettingsStoreWithDirectCallers) {
    OrvPlayerPrefs::SetInt("coinsNum_2", 40, true);
    EXPECT_EQ(SettingsStore::GetInt("coinsNum_2"), 40);
    // Written directly to the store, then read and deleted through the front, which covers sharing
    // in both directions.
    SettingsStore::SetFloat("reward_bonus", 1.3f);
    EXPECT_FLOAT_EQ(OrvPlayerPrefs::GetFloat("reward_bonus"), 1.3f);
    OrvPlayerPrefs::DeleteKey("reward_bonus");
    EXPECT_FALSE(SettingsStore::HasKey("reward_bonus"));
}

TEST_F(OrvPlayerPrefsTest, OnlySaveFlushes) {
    OrvPlayerPrefs::SetInt("coinsNum_1", 500);
    OrvPlayerPrefs::Synchronize();
    EXPECT_GT(SettingsStore::PendingChangeCount(), 0u) << "Synchronize must not flush";
    // Save has to come before the restart, because closing the store flushes as well and would
    // hide a Save that did nothing.
    EXPECT_TRUE(OrvPlayerPrefs::Save());
    EXPECT_EQ(SettingsStore::PendingChangeCount(), 0u);
    RestartStore();
    EXPECT_EQ(OrvPlayerPrefs::GetInt("coinsNum_1"), 500);
}

}  // namespace
