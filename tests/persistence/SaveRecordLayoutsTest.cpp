/*
 * Pins the record layouts used for save files: class and library names, and the name, type, order
 * and initial value of the members. ExpectMembers compares a layout with a written-out table, and
 * further checks look at particular initial values. The last test writes empty lists with
 * NrbfRecordList and reads them back with the same layout. The names and the order are part of the
 * file format, so a failure here means that existing saves may no longer match.
 */
#include "persistence/SaveRecordLayouts.h"

#include <gtest/gtest.h>

#include "platform/serialization/NrbfRecordList.h"

namespace {

// One row of the expected table; its position in the table is the member's expected index in the
// layout.
struct Expected {
    const char* name;
    const char* type;  // primitive type name or "String"
};

// Compares by position, so two swapped members fail even if both are present. The sizes are
// asserted first, which keeps the index within both lists; that assertion leaves this helper only,
// and the calling test carries on.
void ExpectMembers(const NrbfRecordLayout& layout, const std::vector<Expected>& expected) {
    ASSERT_EQ(layout.members.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const NrbfRecordLayout::Member& member = layout.members[i];
        EXPECT_EQ(member.name, expected[i].name) << i;
        // Text is recognised by its binary type, while the other members are told apart by their
        // primitive type; the two are folded into one name for the table.
        const bool isString = member.type.binaryType == NrbfBinaryType::String;
        EXPECT_EQ(isString ? "String" : NrbfTypeName(member.type.primitiveType), expected[i].type)
            << member.name;
        // The initial value must be of the member's own type, or a record filled with defaults
        // could not be written.
        EXPECT_TRUE(layout.Fits(i, member.initial)) << member.name;
    }
}

TEST(SaveRecordLayouts, GameSlotMembersInDeclarationOrder) {
    const NrbfRecordLayout& layout = SaveRecordLayouts::GameSlot();
    EXPECT_EQ(layout.className, "GameSlots+GameSlot");
    EXPECT_EQ(layout.libraryName,
              "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    ExpectMembers(layout, {{"slotNumber", "Int32"},
                           {"visibleSlotNumber", "Int32"},
                           {"createTime", "String"},
                           {"saveTime", "String"},
                           {"modifyTime", "Single"},
                           {"playTime", "Single"},
                           {"coins", "Int32"}});
    // Member 2 is createTime; its initial value is an empty text.
    EXPECT_EQ(layout.members[2].initial.Text(), "");
}

TEST(SaveRecordLayouts, VehicleDataStoresItsTwentyFiveMembersInDeclarationOrder) {
    const NrbfRecordLayout& layout = SaveRecordLayouts::VehicleData();
    EXPECT_EQ(layout.className, "VehiclesManager+VehicleData");
    // Names are compared letter for letter, so isConntected has to keep this spelling to match the
    // stored member.
    ExpectMembers(
        layout, {{"truckId", "Int32"},      {"prefabName", "String"},   {"position_x", "Single"},
                 {"position_y", "Single"},  {"position_z", "Single"},   {"rotation_x", "Single"},
                 {"rotation_y", "Single"},  {"rotation_z", "Single"},   {"rotation_w", "Single"},
                 {"gearboxLevel", "Int32"}, {"gearboxDamage", "Int32"}, {"tiresLevel", "Int32"},
                 {"tiresDamage", "Int32"},  {"engineLevel", "Int32"},   {"engineDamage", "Int32"},
                 {"collisions", "Int32"},   {"isAvailable", "Boolean"}, {"isConntected", "Boolean"},
                 {"isStarted", "Boolean"},  {"lights", "Int32"},        {"currentFuel", "Single"},
                 {"colorR", "Single"},      {"colorG", "Single"},       {"colorB", "Single"},
                 {"colorA", "Single"}});
    // The lookup needs the whole name: "truck" is the beginning of truckId and still gives -1.
    EXPECT_EQ(layout.IndexOf("truck"), -1);
    // Two defaults that are not zero: a new record is available, and its fuel is -1, which is
    // distinct from an empty tank at 0.
    EXPECT_TRUE(layout.members[layout.IndexOf("isAvailable")].initial.Primitive().AsBoolean());
    EXPECT_EQ(layout.members[layout.IndexOf("currentFuel")].initial.Primitive().AsSingle(), -1.0f);
}

TEST(SaveRecordLayouts, AnEmptyListIsStillAFileOfTheRightList) {
    for (const NrbfRecordLayout* layout :
         {&SaveRecordLayouts::GameSlot(), &SaveRecordLayouts::VehicleData()}) {
        // With no records to describe, the file must still carry enough to be accepted as a list
        // of this type when it is read.
        const auto bytes = NrbfRecordList::Write(*layout, {});
        ASSERT_TRUE(bytes.Ok()) << bytes.Error();
        const auto back = NrbfRecordList::Read(*layout, bytes.Value());
        ASSERT_TRUE(back.Ok()) << back.Error();
        EXPECT_TRUE(back.Value().records.empty());
        EXPECT_EQ(back.Value().capacity, 0);
    }
}

}  // namespace
