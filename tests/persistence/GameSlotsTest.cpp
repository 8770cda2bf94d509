/*
 * Checks the save slots: creating, numbering, stamping, removing and reloading them. The slots are
 * kept in a file of their own, while the running counter and the marks for taken places are in the
 * preferences, so creating or removing a slot has to keep both in step. A slot has a number that
 * is never given out twice and a visible place that can be freed and taken again. Constructing
 * another GameSlots shows what really reached the file, as cloud slots exist only in the object
 * that made them.
 */
#include "persistence/GameSlots.h"

#include <filesystem>
#include <fstream>

#include "persistence/OrvPlayerPrefs.h"
#include "persistence/PersistenceTestSupport.h"

namespace {

class GameSlotsTest : public PersistenceTest {
protected:
    void SetUp() override {
        PersistenceTest::SetUp();
        // A known minute makes the creation and save times comparable as exact text; a test that
        // checks stamping moves the clock on.
        SetClock(2016, 3, 7, 9, 5);
    }
};

TEST_F(GameSlotsTest, NoFileGivesEmptyLists) {
    GameSlots slots;
    EXPECT_TRUE(slots.GetSlots().empty());
    EXPECT_TRUE(slots.GetCloudSlots().empty());
}

TEST_F(GameSlotsTest, CreatedSlotsTakeTheFreePlacesAndSurviveARestart) {
    {
        GameSlots slots;
        // Places 1 and 2 are given once each, and every further slot here gets 3. That is why the
        // third place has no mark in the preferences and two slots can share it.
        for (int expectedPlace : {1, 2, 3, 3}) {
            auto slot = slots.CreateSlot();
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->visibleSlotNumber, expectedPlace);
        }
        // The slot number goes on counting where the place does not: the fourth slot has number 4
        // at place 3.
        EXPECT_EQ(slots.GetSlots().back()->slotNumber, 4);
        EXPECT_EQ(OrvPlayerPrefs::GetInt("gameslots_counter"), 4);
        EXPECT_EQ(SettingsStore::PendingChangeCount(), 0u) << "slot creation flushes";
    }
    EXPECT_TRUE(OrvPlayerPrefs::HasKey("gameslots_num_1"));
    EXPECT_TRUE(OrvPlayerPrefs::HasKey("gameslots_num_2"));
    EXPECT_FALSE(OrvPlayerPrefs::HasKey("gameslots_num_3"));
    RestartStore();
    GameSlots reloaded;
    ASSERT_EQ(reloaded.GetSlots().size(), 4u);
    const GameSlots::GameSlot& first = *reloaded.GetSlots()[0];
    EXPECT_EQ(first.slotNumber, 1);
    EXPECT_EQ(first.coins, 10000);
    EXPECT_EQ(first.createTime, "2016-03-07 09:05");
    EXPECT_EQ(first.saveTime, "2016-03-07 09:05");
}

TEST_F(GameSlotsTest, ATakenFirstPlaceGivesPlaceTwo) {
    // Only the mark is set and no slot exists, so the place is chosen by the marks and not by
    // looking through the list.
    OrvPlayerPrefs::SetInt("gameslots_num_1", 1);
    GameSlots slots;
    EXPECT_EQ(slots.CreateSlot()->visibleSlotNumber, 2);
    EXPECT_TRUE(OrvPlayerPrefs::HasKey("gameslots_num_2"));
}

TEST_F(GameSlotsTest, RemovingASlotFreesItsPlace) {
    GameSlots slots;
    slots.CreateSlot();
    auto second = slots.CreateSlot();
    // Removal deletes the mark along with the slot; otherwise the next slot would be given place
    // 3.
    ASSERT_TRUE(slots.RemoveSlot(second.get()));
    EXPECT_FALSE(OrvPlayerPrefs::HasKey("gameslots_num_2"));
    EXPECT_EQ(slots.CreateSlot()->visibleSlotNumber, 2);
    EXPECT_EQ(slots.GetSlots().back()->slotNumber, 3) << "numbers are not reused";
    // A new object reads the file, so this shows that the removal and the later creation were both
    // written.
    EXPECT_EQ(GameSlots().GetSlots().size(), 2u);
}

TEST_F(GameSlotsTest, SavingStampsOnlyTheCurrentProfilesSlot) {
    GameSlots slots;
    slots.CreateSlot();
    slots.CreateSlot();
    // Makes number 2 the current one without a profile object; the slot to stamp is found by that
    // number.
    Play(nullptr, 2);
    // The later time tells a new stamp from the one each slot got at its creation.
    SetClock(2016, 3, 9, 18, 30);
    ASSERT_TRUE(slots.SaveSlots());
    GameSlots reloaded;
    EXPECT_EQ(reloaded.GetSlots()[0]->saveTime, "2016-03-07 09:05");
    EXPECT_EQ(reloaded.GetSlots()[1]->saveTime, "2016-03-09 18:30");
}

TEST_F(GameSlotsTest, CloudSlotsStayInMemory) {
    GameSlots slots;
    // The caller chooses the number of a cloud slot. It starts with 0 coins, not the 10000 of a
    // local slot, and neither the file nor a later object sees it.
    auto cloud = slots.CreateCloudSlot(5);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->slotNumber, 5);
    EXPECT_EQ(cloud->coins, 0);
    EXPECT_EQ(slots.GetCloudSlots().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(GameSlots::FilePath()));
    EXPECT_TRUE(GameSlots().GetCloudSlots().empty());
}

TEST_F(GameSlotsTest, ACorruptSlotFileGivesAnEmptyListAndIsKept) {
    std::ofstream(GameSlots::FilePath(), std::ios::binary) << "\x00\x01\x02 broken";
    LogRecorder log;
    GameSlots slots;
    EXPECT_TRUE(slots.GetSlots().empty());
    EXPECT_TRUE(log.Has(LogType::Error, "gameslots.orv"));
    EXPECT_TRUE(std::filesystem::exists(GameSlots::FilePath()));
}

TEST_F(GameSlotsTest, AnUnwritableFileFailsCreationAndAddsNothing) {
    // A directory standing at the file's path makes writing fail.
    std::filesystem::create_directory(GameSlots::FilePath());
    GameSlots slots;
    EXPECT_EQ(slots.CreateSlot(), nullptr);
    EXPECT_TRUE(slots.GetSlots().empty());
    // A failed creation must not leave the place marked, or it would stay taken with no slot in
    // it.
    EXPECT_FALSE(OrvPlayerPrefs::HasKey("gameslots_num_1")) << "the place stays free";
}

TEST_F(GameSlotsTest, ASlotFileWrittenByTheFormatterIsReadAndWrittenBackAlike) {
    const std::string fixture = std::string(CITYBUS_TEST_FIXTURES_DIR) + "/nrbf/gameslots.orv";
    // Works on a copy, because saving writes to this path and the fixture is needed unchanged for
    // the comparison at the end.
    std::filesystem::copy_file(fixture, GameSlots::FilePath());
    GameSlots slots;
    ASSERT_EQ(slots.GetSlots().size(), 2u);
    const GameSlots::GameSlot& second = *slots.GetSlots()[1];
    EXPECT_EQ(second.slotNumber, 2);
    EXPECT_EQ(second.visibleSlotNumber, 2);
    EXPECT_EQ(second.createTime, "2024-05-01 10:30");
    EXPECT_EQ(second.saveTime, "");
    EXPECT_EQ(second.modifyTime, 1.5f);
    EXPECT_EQ(second.coins, 9500);

    ASSERT_TRUE(slots.SaveSlots()) << "no current profile: no slot is stamped";
    // Compares the files byte for byte, so the layout has to match as well as the values. A stamp
    // would show here, since the second slot's save time is empty.
    EXPECT_EQ(OrvFile::LoadBytesFromDisc(GameSlots::FilePath()),
              OrvFile::LoadBytesFromDisc(fixture));
}

}  // namespace
