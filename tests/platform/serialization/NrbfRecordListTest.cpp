#include "platform/serialization/NrbfRecordList.h"

#include <gtest/gtest.h>

#include "persistence/SaveRecordLayouts.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"
#include "support/NrbfBytes.h"

namespace {

using Record = NrbfRecordList::Record;
using Value = NrbfDocument::Value;

// These four helpers fix a field's type as well as its value. A Single position needs F even for a
// whole number, because Write refuses a field whose type differs from the layout, as the wrongType
// case shows.
NrbfField I(std::int32_t value) {
    return NrbfField::Of(NrbfPrimitive::Int32(value));
}
NrbfField F(float value) {
    return NrbfField::Of(NrbfPrimitive::Single(value));
}
NrbfField B(bool value) {
    return NrbfField::Of(NrbfPrimitive::Boolean(value));
}
NrbfField S(std::string text) {
    return NrbfField::String(std::move(text));
}

// Fields follow the GameSlot layout: slotNumber, visibleSlotNumber, createTime, saveTime,
// modifyTime, playTime, coins. One number serves for the first two, and the two Single fields
// start at zero, so tests that need other values assign them by index afterwards.
Record Slot(int number, std::string created, std::string saved, int coins) {
    return {I(number), I(number), S(std::move(created)), S(std::move(saved)), F(0), F(0), I(coins)};
}

Record Vehicle(int id, std::string prefab) {
    // Starting from the initial record gives the right field count and types, and the indexes
    // assigned below are positions in the layout. Id 4, for example, gives 10 at index 2, 1 at
    // index 15 and false at index 18.
    Record record = SaveRecordLayouts::VehicleData().InitialRecord();
    record[0] = I(id);
    record[1] = S(std::move(prefab));
    record[2] = F(id * 2.5f);
    record[15] = I(id % 3);
    record[18] = B(id % 2 == 1);
    return record;
}

/// The records the formatter wrote into the fixtures (tests/fixtures/nrbf).
std::vector<Record> FixtureSlots() {
    // These values must stay equal to the content of gameslots.orv, since one test reads that file
    // into them and another writes them back to it.
    Record second = Slot(2, "2024-05-01 10:30", "", 9500);
    second[4] = F(1.5f);
    return {Slot(1, "2024-05-01 10:30", "2024-05-02 18:02", 10000), second};
}

std::vector<Record> FixtureVehicles() {
    const NrbfRecordLayout& layout = SaveRecordLayouts::VehicleData();
    Record first = layout.InitialRecord();
    const float firstFloats[] = {1.5f, 0, -3.75f, 0, 0.70710677f, 0, 0.70710677f};
    first[0] = I(1);
    first[1] = S("Bus_Solaris");
    // Fills indexes 2 to 8; the integer loop below continues with 9 to 15. Indexes not assigned,
    // such as 16 and 17, keep the layout's initial values.
    for (int i = 0; i < 7; ++i)
        first[2 + i] = F(firstFloats[i]);
    const int firstInts[] = {1, 7, 0, 0, 2, 13, 3};
    for (int i = 0; i < 7; ++i)
        first[9 + i] = I(firstInts[i]);
    first[18] = B(true);
    first[21] = F(0.1f);
    first[22] = F(0.2f);
    first[23] = F(0.3f);
    first[24] = F(1);
    Record second = layout.InitialRecord();
    second[0] = I(2);
    second[1] = S("Bus_Citaro");
    second[8] = F(1);
    second[20] = F(85);
    Record third = layout.InitialRecord();
    third[0] = I(3);
    third[1] = S("Bus_Solaris");
    third[8] = F(1);
    third[16] = B(false);
    return {first, second, third};
}

TEST(NrbfRecordList, CapacityGrowsAsListAddGrowsIt) {
    // The first add makes room for 4 and a full list doubles: 4 records still fit in 4, the fifth
    // moves to 8, and 1025 moves from 1024 to 2048.
    const std::pair<std::size_t, std::int32_t> cases[] = {
        {0, 0},  {1, 4},   {4, 4},       {5, 8},       {8, 8},
        {9, 16}, {17, 32}, {1000, 1024}, {1024, 1024}, {1025, 2048}};
    for (const auto& [count, capacity] : cases) {
        EXPECT_EQ(NrbfRecordList::CapacityAfterAdds(count), capacity) << count;
    }
}

TEST(NrbfRecordList, ListTypeNameIsTheFormattersGenericName) {
    // The element type is written with its full assembly name inside its own brackets, within the
    // brackets of the argument list. The text has to match exactly because it is stored as the
    // list's class name.
    EXPECT_EQ(NrbfRecordList::ListTypeName(SaveRecordLayouts::VehicleData()),
              "System.Collections.Generic.List`1[[VehiclesManager+VehicleData, Assembly-CSharp, "
              "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]");
}

TEST(NrbfRecordList, ReadsTheFormattersFilesFieldForField) {
    const auto slots =
        NrbfRecordList::Read(SaveRecordLayouts::GameSlot(), nrbf_test::Fixture("gameslots.orv"));
    ASSERT_TRUE(slots.Ok()) << slots.Error();
    EXPECT_EQ(slots.Value().records, FixtureSlots());
    // Two adds leave a capacity of 4 and a version of 2, one step per add. Both are stored in the
    // file apart from the records.
    EXPECT_EQ(slots.Value().capacity, 4);
    EXPECT_EQ(slots.Value().version, 2);

    const auto vehicles = NrbfRecordList::Read(SaveRecordLayouts::VehicleData(),
                                               nrbf_test::Fixture("vehicles_1.orv"));
    ASSERT_TRUE(vehicles.Ok()) << vehicles.Error();
    EXPECT_EQ(vehicles.Value().records, FixtureVehicles());
    EXPECT_EQ(vehicles.Value().capacity, 4);
    EXPECT_EQ(vehicles.Value().version, 3);
}

TEST(NrbfRecordList, WritesTheFormattersFiles) {
    const auto slots = NrbfRecordList::Write(SaveRecordLayouts::GameSlot(), FixtureSlots());
    ASSERT_TRUE(slots.Ok()) << slots.Error();
    // No options are passed, so the default capacity and version must come out as 4 and 2 for the
    // bytes to match.
    EXPECT_EQ(slots.Value(), nrbf_test::Fixture("gameslots.orv"));
    const auto vehicles =
        NrbfRecordList::Write(SaveRecordLayouts::VehicleData(), FixtureVehicles());
    ASSERT_TRUE(vehicles.Ok()) << vehicles.Error();
    EXPECT_EQ(vehicles.Value(), nrbf_test::Fixture("vehicles_1.orv"));
}

TEST(NrbfRecordList, RoundTripsListsOfEverySize) {
    // The counts sit around the growth steps: 0 has no capacity, 1 and 4 share capacity 4, 5 needs
    // 8 and 17 needs 32. Except for 4, the non-empty lists therefore also carry unused slots.
    for (std::size_t count : {0, 1, 4, 5, 17}) {
        std::vector<Record> slots;
        std::vector<Record> vehicles;
        for (std::size_t i = 0; i < count; ++i) {
            const int n = static_cast<int>(i);
            // The day repeats after nine records, so with 17 records numbers 0 and 9 both hold
            // "2024-01-00". Repeated and empty texts put shared strings into the round trip.
            slots.push_back(
                Slot(n, "2024-01-0" + std::to_string(n % 9), i % 3 ? "" : "later", n * 100));
            // The name with Ü is longer in UTF-8 bytes than in characters, which would expose a
            // length prefix that counts characters.
            vehicles.push_back(Vehicle(n, i % 2 ? "Bus_A" : "Bus_Ünicode"));
        }
        for (const auto& [layout, records] :
             {std::pair{&SaveRecordLayouts::GameSlot(), slots},
              std::pair{&SaveRecordLayouts::VehicleData(), vehicles}}) {
            const auto bytes = NrbfRecordList::Write(*layout, records);
            ASSERT_TRUE(bytes.Ok()) << bytes.Error();
            const auto back = NrbfRecordList::Read(*layout, bytes.Value());
            ASSERT_TRUE(back.Ok()) << back.Error();
            EXPECT_EQ(back.Value().records, records) << layout->className << " x" << count;
            EXPECT_EQ(back.Value().capacity, NrbfRecordList::CapacityAfterAdds(count));
            EXPECT_EQ(back.Value().version, static_cast<std::int32_t>(count));
        }
    }
}

TEST(NrbfRecordList, KeepsCapacityVersionAndNullStrings) {
    NrbfRecordList::WriteOptions options;
    // One record in 300 slots leaves 299 nulls, more than a one-byte run count can hold, so the
    // longer run record takes part in this round trip.
    options.capacity = 300;
    options.version = 77;
    Record slot = Slot(1, "", "", 5);
    // createTime is null while saveTime is an empty text, and the comparison at the end requires
    // that the two stay distinct.
    slot[2] = NrbfField::Null();
    const auto bytes = NrbfRecordList::Write(SaveRecordLayouts::GameSlot(), {slot}, options);
    ASSERT_TRUE(bytes.Ok()) << bytes.Error();
    const auto back = NrbfRecordList::Read(SaveRecordLayouts::GameSlot(), bytes.Value());
    ASSERT_TRUE(back.Ok()) << back.Error();
    EXPECT_EQ(back.Value().capacity, 300);
    EXPECT_EQ(back.Value().version, 77);
    EXPECT_EQ(back.Value().records, std::vector<Record>{slot});
}

std::size_t StringObjects(const NrbfDocument& document) {
    std::size_t count = 0;
    for (const NrbfDocument::Object& object : document.objects) {
        // Objects are variants, so the kind is tested by the alternative held; list, array and
        // record objects count as 0.
        count += std::holds_alternative<NrbfDocument::StringObject>(object) ? 1 : 0;
    }
    return count;
}

TEST(NrbfRecordList, SharesStringsAsTheOptionsSay) {
    // The six text fields hold "same" three times, an empty text twice and "other" once. Full
    // sharing leaves one object per distinct text; EmptyOnly merges just the two empty ones.
    const std::vector<Record> slots = {Slot(1, "same", "", 0), Slot(2, "same", "", 0),
                                       Slot(3, "other", "same", 0)};
    NrbfRecordList::WriteOptions options;
    const auto shared = NrbfRecordList::ToDocument(SaveRecordLayouts::GameSlot(), slots, options);
    ASSERT_TRUE(shared.Ok());
    EXPECT_EQ(StringObjects(shared.Value()), 3u);  // "same", "", "other"
    options.strings = NrbfRecordList::StringSharing::EmptyOnly;
    const auto distinct = NrbfRecordList::ToDocument(SaveRecordLayouts::GameSlot(), slots, options);
    ASSERT_TRUE(distinct.Ok());
    EXPECT_EQ(StringObjects(distinct.Value()), 5u);  // three "same", one "", "other"
}

TEST(NrbfRecordList, RefusesRecordsThatDoNotFitTheLayout) {
    Record wrongType = Slot(1, "", "", 0);
    wrongType[0] = F(1);
    Record tooShort = Slot(1, "", "", 0);
    // The layout has seven fields, so removing one produces the "6 fields" in the expected
    // message.
    tooShort.pop_back();
    NrbfRecordList::WriteOptions tooSmall;
    // A requested capacity below the record count must be refused: two records do not fit in one
    // slot.
    tooSmall.capacity = 1;
    const NrbfRecordLayout& layout = SaveRecordLayouts::GameSlot();
    EXPECT_NE(NrbfRecordList::Write(layout, {wrongType}).Error().find("slotNumber"),
              std::string::npos);
    EXPECT_NE(NrbfRecordList::Write(layout, {tooShort}).Error().find("6 fields"),
              std::string::npos);
    EXPECT_NE(NrbfRecordList::Write(layout, {Slot(1, "", "", 0), Slot(2, "", "", 0)}, tooSmall)
                  .Error()
                  .find("capacity 1"),
              std::string::npos);
}

/// A two-slot list document with one change made to it.
template <typename Change>
std::string ReadAfter(Change change) {
    // The document goes through NrbfWriter and back, so a change must leave it consistent enough
    // to be written. An empty result means that the altered list was accepted.
    auto document = NrbfRecordList::ToDocument(SaveRecordLayouts::GameSlot(),
                                               {Slot(1, "a", "b", 1), Slot(2, "a", "b", 2)}, {});
    change(document.Value());
    const auto bytes = NrbfWriter::Write(document.Value());
    // The prefix keeps a writer's refusal apart from the reader's, so that a test does not mistake
    // one for the other.
    if (!bytes) return "write failed: " + bytes.Error();
    const auto contents = NrbfRecordList::Read(SaveRecordLayouts::GameSlot(), bytes.Value());
    return contents.Ok() ? "" : contents.Error();
}

NrbfDocument::ArrayObject& Items(NrbfDocument& document) {
    return std::get<NrbfDocument::ArrayObject>(document.objects.back());
}

TEST(NrbfRecordList, RefusesFilesThatHoldSomethingElse) {
    const auto vehiclesAsSlots =
        NrbfRecordList::Read(SaveRecordLayouts::GameSlot(), nrbf_test::Fixture("vehicles_1.orv"));
    EXPECT_NE(vehiclesAsSlots.Error().find("expected a list of GameSlots+GameSlot"),
              std::string::npos);
    const auto notAList =
        NrbfRecordList::Read(SaveRecordLayouts::GameSlot(), nrbf_test::Fixture("mixed.bin"));
    EXPECT_NE(notAList.Error().find("found Mixed"), std::string::npos);
    // Two stray bytes fail while the stream is being parsed, before there is a list to judge,
    // hence a message that gives an offset.
    const auto garbage =
        NrbfRecordList::Read(SaveRecordLayouts::GameSlot(), std::vector<std::uint8_t>{1, 2});
    EXPECT_NE(garbage.Error().find("offset"), std::string::npos);

    EXPECT_NE(ReadAfter([](NrbfDocument& d) {
                  Items(d).items[1] = Value::Null();
              }).find("record 1 is null"),
              std::string::npos);
    EXPECT_NE(ReadAfter([](NrbfDocument& d) {
                  auto& list = std::get<NrbfDocument::ClassObject>(d.objects[d.root]);
                  // Value 1 of the list object is its element count. Two records give an array of
                  // 4 slots, so a count of 9 points past its end.
                  list.values[1] = Value::Of(NrbfPrimitive::Int32(9));
              }).find("count 9"),
              std::string::npos);
    EXPECT_NE(ReadAfter([](NrbfDocument& d) {
                  // Class 1 describes the records, and index 6 is coins. The member count stays at
                  // seven, so the missing name is what must be noticed.
                  d.classes[1].memberNames[6] = "money";
              }).find("lacks coins"),
              std::string::npos);
    EXPECT_NE(ReadAfter([](NrbfDocument& d) {
                  // Names, types and the values of the record objects have to grow together, or
                  // the writer would refuse the document first. The classIndex test leaves the
                  // list object alone.
                  d.classes[1].memberNames.push_back("extra");
                  d.classes[1].memberTypes.push_back(NrbfDocument::MemberType::String());
                  for (auto& object : d.objects) {
                      auto* record = std::get_if<NrbfDocument::ClassObject>(&object);
                      if (record && record->classIndex == 1)
                          record->values.push_back(Value::Null());
                  }
              }).find("8 members"),
              std::string::npos);
    EXPECT_NE(ReadAfter([](NrbfDocument& d) {
                  // The stored values change along with the declared type, because an Int32 value
                  // in an Int64 member would already stop the writer.
                  d.classes[1].memberTypes[6] =
                      NrbfDocument::MemberType::Primitive(NrbfPrimitiveType::Int64);
                  for (auto& object : d.objects) {
                      auto* record = std::get_if<NrbfDocument::ClassObject>(&object);
                      if (record && record->classIndex == 1) {
                          record->values[6] = Value::Of(NrbfPrimitive::Int64(1));
                      }
                  }
              }).find("coins is stored as another type"),
              std::string::npos);
}

TEST(NrbfRecordList, ReadsRecordsSharedBetweenSlots) {
    auto document = NrbfRecordList::ToDocument(SaveRecordLayouts::GameSlot(),
                                               {Slot(1, "a", "b", 1), Slot(2, "a", "b", 2)}, {});
    ASSERT_TRUE(document.Ok());
    // Both slots now refer to the first record, and the second is no longer referenced. Reading
    // must still yield two entries, each a copy of slot 1.
    Items(document.Value()).items[1] = Items(document.Value()).items[0];
    const auto contents =
        NrbfRecordList::FromDocument(SaveRecordLayouts::GameSlot(), document.Value());
    ASSERT_TRUE(contents.Ok()) << contents.Error();
    ASSERT_EQ(contents.Value().records.size(), 2u);
    EXPECT_EQ(contents.Value().records[1], Slot(1, "a", "b", 1));
}

}  // namespace
