/*
 * Converts records to JSON and back under a layout, and turns a whole document into JSON without
 * one. FromJson uses the layout to find members, check their types and fill in what is absent;
 * ToJson writes the same records back in layout order. ListToJson gets no layout and has to work
 * from the document that NrbfReader produced.
 */
#include "platform/serialization/NrbfRecordJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "persistence/SaveRecordLayouts.h"
#include "platform/serialization/NrbfReader.h"
#include "support/NrbfBytes.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(NrbfRecordJson, RecordsTakeInitialValuesForMissingMembers) {
    const NrbfRecordLayout& layout = SaveRecordLayouts::VehicleData();
    const auto records = NrbfRecordJson::FromJson(
        layout,
        Json::parse(R"([{"truckId": 7, "prefabName": "Bus_Citaro", "isStarted": true}, {}])"));
    ASSERT_TRUE(records.Ok()) << records.Error();
    ASSERT_EQ(records.Value().size(), 2u);
    // The empty object {} is a valid record and comes out as the layout's initial record.
    EXPECT_EQ(records.Value()[1], layout.InitialRecord());
    const NrbfRecordList::Record& first = records.Value()[0];
    EXPECT_EQ(first[layout.IndexOf("truckId")].Primitive().AsInt32(), 7);
    EXPECT_EQ(first[layout.IndexOf("prefabName")].Text(), "Bus_Citaro");
    EXPECT_TRUE(first[layout.IndexOf("isStarted")].Primitive().AsBoolean());
    // Neither this member nor currentFuel is in the input, so true and -1 come from the initial
    // record, not from a zeroed field.
    EXPECT_TRUE(first[layout.IndexOf("isAvailable")].Primitive().AsBoolean());
    EXPECT_EQ(first[layout.IndexOf("currentFuel")].Primitive().AsSingle(), -1.0f);

    const Json json = NrbfRecordJson::ToJson(layout, records.Value());
    // The ordered JSON type keeps insertion order, so the first key is the first member that
    // ToJson wrote.
    EXPECT_EQ(json[0].begin().key(), "truckId");  // declaration order
    const auto again = NrbfRecordJson::FromJson(layout, json);
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.Value(), records.Value());
}

TEST(NrbfRecordJson, NamesTheRecordAndMemberOfAFault) {
    // Record numbers count from 0: the bad coins value sits in the second object and is reported
    // as record 1. A misspelt member is an error, since ignoring it would silently leave
    // slotNumber at its initial value.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"slotNumber": 1})", "list of records"},
        {R"([{"slotNumbr": 1}])", "record 0: GameSlots+GameSlot has no member slotNumbr"},
        {R"([{}, {"coins": "many"}])", "record 1.coins"},
        {R"([{"createTime": 5}])", "record 0.createTime must be a string or null"},
        {R"([7])", "record 0 is not a JSON object"},
    };
    for (const auto& [text, expected] : cases) {
        const auto records =
            NrbfRecordJson::FromJson(SaveRecordLayouts::GameSlot(), Json::parse(text));
        ASSERT_FALSE(records.Ok()) << text;
        EXPECT_NE(records.Error().find(expected), std::string::npos) << records.Error();
    }
}

TEST(NrbfRecordJson, ListsAnyListOfFlatRecords) {
    const auto document = NrbfReader::Read(nrbf_test::Fixture("gameslots.orv"));
    ASSERT_TRUE(document.Ok());
    const auto json = NrbfRecordJson::ListToJson(document.Value());
    ASSERT_TRUE(json.Ok()) << json.Error();
    // Comparing the dumped text also fixes key order and number form: a Single of zero appears as
    // 0.0, an Int32 without a decimal point.
    EXPECT_EQ(json.Value().dump(),
              R"([{"slotNumber":1,"visibleSlotNumber":1,"createTime":"2024-05-01 10:30",)"
              R"("saveTime":"2024-05-02 18:02","modifyTime":0.0,"playTime":0.0,"coins":10000},)"
              R"({"slotNumber":2,"visibleSlotNumber":2,"createTime":"2024-05-01 10:30",)"
              R"("saveTime":"","modifyTime":1.5,"playTime":0.0,"coins":9500}])");
    const auto mixed = NrbfReader::Read(nrbf_test::Fixture("mixed.bin"));
    ASSERT_TRUE(mixed.Ok());
    // The mixed fixture parses, as asserted just before, so this refusal comes from ListToJson
    // itself.
    EXPECT_FALSE(NrbfRecordJson::ListToJson(mixed.Value()).Ok());
}

}  // namespace
