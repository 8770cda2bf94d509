/*
 * Checks that saves survive a trip through the data folder and that bad input is refused rather
 * than half read. Slots go from objects to a file and back with Save and Load, plain bytes with
 * SaveBytes and LoadBytes, and XML with SerializeObject and DeserializeObject, which need no file.
 * Failures come back as false, an empty optional, an empty vector or a failed result, and the file
 * tests also look for an error in the log. The base fixture gives each test a fresh folder, so a
 * file exists only if the test wrote it.
 */
#include "persistence/OrvFile.h"

#include <filesystem>
#include <fstream>

#include "persistence/GameSlots.h"
#include "persistence/PersistenceTestSupport.h"
#include "platform/storage/PersistentDataFolder.h"
#include "vehicle/VehiclesManager.h"

namespace {

using Slots = std::vector<GameSlots::GameSlot>;
using Vehicles = std::vector<VehiclesManager::VehicleData>;

// Takes the characters without a terminating zero, so "short" becomes exactly five bytes.
std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

class OrvFileTest : public PersistenceTest {
protected:
    // Joins without adding a separator, so each name must start with a slash.
    std::string Path(const char* name) { return PersistentDataFolder::Path() + name; }
    // The second slot is a copy of the first with three fields changed. Its saveTime holds
    // characters that XML must escape, which the serialization test relies on.
    static Slots TwoSlots() {
        GameSlots::GameSlot first;
        first.slotNumber = 1;
        first.visibleSlotNumber = 1;
        first.createTime = first.saveTime = "2016-03-07 09:05";
        first.coins = 10000;
        GameSlots::GameSlot second = first;
        second.slotNumber = 2;
        second.visibleSlotNumber = 2;
        second.saveTime = "2016-03-08 <&>";
        return {first, second};
    }
};

TEST_F(OrvFileTest, ObjectsRoundTripThroughTheDisc) {
    const std::string path = Path("/gameslots.orv");
    EXPECT_FALSE(OrvFile::Exists(path));
    ASSERT_TRUE(OrvFile::Save(TwoSlots(), path));
    EXPECT_TRUE(OrvFile::Exists(path));
    EXPECT_TRUE(OrvFile::ExistsOnDisc(path));
    std::optional<Slots> loaded = OrvFile::Load<Slots>(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, TwoSlots());
}

TEST_F(OrvFileTest, TheCloudBranchesAreInert) {
    const std::string path = Path("/gameslots.orv");
    EXPECT_FALSE(OrvFile::Save(TwoSlots(), path, true));
    EXPECT_FALSE(std::filesystem::exists(path)) << "a cloud save writes nothing";
    // With the file now on the disc, the cloud queries below can't be false merely because nothing
    // was saved.
    ASSERT_TRUE(OrvFile::Save(TwoSlots(), path));
    EXPECT_FALSE(OrvFile::Exists(path, true));
    EXPECT_FALSE(OrvFile::ExistsInCloud(path));
    EXPECT_FALSE(OrvFile::IsCloudReady());
    EXPECT_TRUE(OrvFile::Load<Slots>(path, true).has_value()) << "a cloud load reads the disc";
}

TEST_F(OrvFileTest, UnreadableFilesGiveNothingAndAreLogged) {
    struct Case {
        const char* name;
        std::string content;
        const char* logged;
    };
    // A valid save of one default vehicle. Cut in half it is the truncated case; left whole it can
    // only fail because its type is not the one asked for.
    const std::string vehicles = [] {
        auto bytes = OrvFileFormat<Vehicles>::Encode(Vehicles(1)).Value();
        return std::string(bytes.begin(), bytes.end());
    }();
    const Case cases[] = {
        {"/empty.orv", "", "is not a readable save"},
        {"/garbage.orv", "not a save file at all", "is not a readable save"},
        {"/truncated.orv", vehicles.substr(0, vehicles.size() / 2), "is not a readable save"},
        {"/other_type.orv", vehicles, "is not a readable save"},
    };
    for (const Case& c : cases) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(Path(c.name), std::ios::binary) << c.content;
        LogRecorder log;
        EXPECT_FALSE(OrvFile::Load<Slots>(Path(c.name)).has_value()) << c.name;
        EXPECT_TRUE(log.Has(LogType::Error, c.logged)) << c.name;
    }
    LogRecorder log;
    EXPECT_FALSE(OrvFile::Load<Slots>(Path("/missing.orv")).has_value());
    EXPECT_TRUE(log.Has(LogType::Error, "missing.orv"));
}

TEST_F(OrvFileTest, AFailedSaveLeavesTheOldFile) {
    const std::string path = Path("/gameslots.orv");
    ASSERT_TRUE(OrvFile::Save(TwoSlots(), path));
    LogRecorder log;
    // The folders "no/such" do not exist in the fresh data folder, so the save has nowhere to
    // write.
    EXPECT_FALSE(OrvFile::Save(Slots(), PersistentDataFolder::Path() + "/no/such/folder.orv"));
    EXPECT_TRUE(log.Has(LogType::Error, "folder.orv"));
    EXPECT_EQ(*OrvFile::Load<Slots>(path), TwoSlots());
}

TEST_F(OrvFileTest, SavedBytesAreTheWholeFile) {
    const std::string path = Path("/bytes.bin");
    // The first content is 27 bytes long, so a second write that did not truncate would leave 27
    // bytes instead of 5.
    ASSERT_TRUE(OrvFile::SaveBytes(Bytes("a much longer first content"), path));
    ASSERT_TRUE(OrvFile::SaveBytesToDisc(Bytes("short"), path));
    EXPECT_EQ(std::filesystem::file_size(path), 5u);
    EXPECT_EQ(OrvFile::LoadBytes(path), Bytes("short"));
    LogRecorder log;
    // A failed read returns an empty vector, just as an empty file would; the logged error is what
    // tells them apart.
    EXPECT_TRUE(OrvFile::LoadBytesFromDisc(Path("/absent.bin")).empty());
    EXPECT_TRUE(log.Has(LogType::Error, "absent.bin"));
}

TEST_F(OrvFileTest, XmlSerializationIsItsOwnInverse) {
    const std::vector<std::uint8_t> xml = OrvFile::SerializeObject(TwoSlots());
    const std::string text(xml.begin(), xml.end());
    EXPECT_NE(text.find("<ArrayOfGameSlot>"), std::string::npos);
    EXPECT_NE(text.find("<saveTime>2016-03-08 &lt;&amp;&gt;</saveTime>"), std::string::npos);
    NrbfResult<Slots> back = OrvFile::DeserializeObject<Slots>(xml);
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_EQ(back.Value(), TwoSlots());

    Vehicles vehicles(2);
    vehicles[1].truckId = 7;
    vehicles[1].prefabName = "CitySolo12";
    // 123.25 has an exact binary form, so the equality check below is not disturbed by rounding.
    vehicles[1].currentFuel = 123.25f;
    vehicles[1].isStarted = true;
    NrbfResult<Vehicles> vehiclesBack =
        OrvFile::DeserializeObject<Vehicles>(OrvFile::SerializeObject(vehicles));
    ASSERT_TRUE(vehiclesBack.Ok()) << vehiclesBack.Error();
    EXPECT_EQ(vehiclesBack.Value(), vehicles);

    // In order: no input, an unclosed root, a root of another type, text in a number field, and an
    // unknown element, which is refused rather than skipped.
    for (const char* bad :
         {"", "<ArrayOfGameSlot>", "<ArrayOfOther></ArrayOfOther>",
          "<ArrayOfGameSlot><GameSlot><coins>ten</coins></GameSlot></ArrayOfGameSlot>",
          "<ArrayOfGameSlot><GameSlot><nope>1</nope></GameSlot></ArrayOfGameSlot>"}) {
        EXPECT_FALSE(OrvFile::DeserializeObject<Slots>(Bytes(bad)).Ok()) << bad;
    }
}

}  // namespace
