/*
 * Checks the bytes that NrbfWriter produces against streams spelled out record by record and
 * against the fixture files. Some documents are built through NrbfRecordList::Write, which fixes a
 * realistic list shape; others come from NrbfReader or are assembled by hand to reach cycles and
 * contradictions. The writer starts at the document's root and emits what it reaches, so object
 * order and ids are part of what is compared. The last test covers documents whose values disagree
 * with their declarations, which must give an error instead of bytes.
 */
#include "platform/serialization/NrbfWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "persistence/SaveRecordLayouts.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfRecordList.h"
#include "support/NrbfBytes.h"

namespace {

using nrbf_test::Bytes;
using nrbf_test::kLibrary;
using MemberType = NrbfDocument::MemberType;
using Value = NrbfDocument::Value;

constexpr const char* kSlotList =
    "System.Collections.Generic.List`1[[GameSlots+GameSlot, Assembly-CSharp, Version=0.0.0.0, "
    "Culture=neutral, PublicKeyToken=null]]";

NrbfRecordList::Record OneSlot() {
    // The two leading numbers differ, so swapping them would change the bytes, and the null text
    // exercises a null record in a String member.
    return {NrbfField::Of(NrbfPrimitive::Int32(1)),
            NrbfField::Of(NrbfPrimitive::Int32(2)),
            NrbfField::String("a"),
            NrbfField::Null(),
            NrbfField::Of(NrbfPrimitive::Single(1.5f)),
            NrbfField::Of(NrbfPrimitive::Single(0)),
            NrbfField::Of(NrbfPrimitive::Int32(10000))};
}

TEST(NrbfWriter, WritesAOneSlotListRecordByRecord) {
    Bytes expected;
    expected.Header();
    expected.U8(12).I32(2).Str(kLibrary);  // BinaryLibrary 2, announced before the list needs it
    // SystemClassWithMembersAndTypes 1: the list, its members and their types
    expected.U8(4).I32(1).Str(kSlotList).I32(3).Str("_items").Str("_size").Str("_version");
    // The three type bytes come first and the extra info follows in the same member order: class
    // name and library for _items, then primitive code 8 for each of the two Int32 members.
    expected.U8(4).U8(0).U8(0).Str("GameSlots+GameSlot[]").I32(2).U8(8).U8(8);
    expected.U8(9).I32(3).I32(1).I32(1);  // _items: reference to 3, _size 1, _version 1
    // BinaryArray 3: single, rank 1, length 4, of class GameSlots+GameSlot in library 2
    expected.U8(7).I32(3).U8(0).I32(1).I32(4).U8(4).Str("GameSlots+GameSlot").I32(2);
    // The array holds references, and the record itself follows once the array is complete. Ids
    // are taken in the order objects are met: list 1, array 3, record 4 and text 5, with 2 used by
    // the library.
    expected.U8(9).I32(4).U8(13).U8(3);  // the record by reference, then three nulls
    // ClassWithMembersAndTypes 4: the record with its seven members
    expected.U8(5).I32(4).Str("GameSlots+GameSlot").I32(7);
    for (const char* name : {"slotNumber", "visibleSlotNumber", "createTime", "saveTime",
                             "modifyTime", "playTime", "coins"}) {
        expected.Str(name);
    }
    // Seven type bytes are followed by info for the five primitive members; the two String
    // members, marked 1, add none. The closing 2 is the library id.
    expected.U8(0).U8(0).U8(1).U8(1).U8(0).U8(0).U8(0).U8(8).U8(8).U8(11).U8(11).U8(8).I32(2);
    expected.I32(1).I32(2);                // slotNumber, visibleSlotNumber
    expected.U8(6).I32(5).Str("a");        // createTime: BinaryObjectString 5
    expected.U8(10);                       // saveTime: null
    expected.F32(1.5f).F32(0).I32(10000);  // modifyTime, playTime, coins
    expected.End();

    const auto bytes = NrbfRecordList::Write(SaveRecordLayouts::GameSlot(), {OneSlot()});
    ASSERT_TRUE(bytes.Ok()) << bytes.Error();
    EXPECT_EQ(bytes.Value(), expected.Get());
}

TEST(NrbfWriter, PacksTheNullTailAsTheFormatterDoes) {
    struct Case {
        std::int32_t capacity;
        std::vector<std::uint8_t> nulls;
    };
    // One slot is taken, so the tail is capacity minus one. No nulls write nothing, one is a plain
    // null record, 2 to 255 use a one-byte count, and from 256 on the count takes four bytes:
    // capacity 256 gives 13, 255 and capacity 257 gives 14 with 256.
    const Case cases[] = {
        {1, {}},
        {2, {10}},
        {5, {13, 4}},
        {256, {13, 255}},
        {257, Bytes().U8(14).I32(256).Get()},
        {1000, Bytes().U8(14).I32(999).Get()},
    };
    for (const Case& c : cases) {
        NrbfRecordList::WriteOptions options;
        options.capacity = c.capacity;
        const auto bytes =
            NrbfRecordList::Write(SaveRecordLayouts::GameSlot(), {OneSlot()}, options);
        ASSERT_TRUE(bytes.Ok()) << bytes.Error();
        // element reference, the nulls, then the record itself
        const std::vector<std::uint8_t> expected =
            Bytes().U8(9).I32(4).Raw(c.nulls).U8(5).I32(4).Get();
        // The fragment begins with the element reference and ends with the start of the record, so
        // a null run that is longer, shorter or split differently cannot match.
        EXPECT_NE(std::search(bytes.Value().begin(), bytes.Value().end(), expected.begin(),
                              expected.end()),
                  bytes.Value().end())
            << "capacity " << c.capacity;
    }
}

TEST(NrbfWriter, WritesTheFormattersFixturesAgainByteForByte) {
    for (const char* name : {"gameslots.orv", "vehicles_1.orv", "mixed.bin", "dictionary.bin"}) {
        const std::vector<std::uint8_t> original = nrbf_test::Fixture(name);
        const auto document = NrbfReader::Read(original);
        ASSERT_TRUE(document.Ok()) << name << ": " << document.Error();
        const auto written = NrbfWriter::Write(document.Value());
        ASSERT_TRUE(written.Ok()) << name << ": " << written.Error();
        // Equal bytes mean that the document kept whatever the stream depends on, including object
        // order, shared references and class metadata.
        EXPECT_EQ(written.Value(), original) << name;
    }
}

/// A class "Node" with one member "next" declared as `next`.
NrbfDocument Nodes(const MemberType& next, bool valueType) {
    // The class gets index 0 and no object is added yet, so the first object a caller adds has
    // index 0 too. The Ref values in the tests below count on that.
    NrbfDocument document;
    NrbfDocument::ClassInfo node{"Node", std::string(kLibrary), {"next"}, {next}, valueType};
    document.AddClass(node);
    return document;
}

TEST(NrbfWriter, WritesACycleAsAReferenceAndSkipsUnreachableObjects) {
    NrbfDocument document = Nodes(MemberType::Class("Node", std::string(kLibrary)), false);
    // Ref(0) names the object that is just being added, which closes the cycle. With valueType
    // false the member can be written as a reference, so the walk ends.
    document.root = document.AddObject(NrbfDocument::ClassObject{0, {Value::Ref(0)}});
    // Nothing leads from the root to this string, and the expected stream has no record for it.
    document.AddString("nobody refers to me");
    const auto bytes = NrbfWriter::Write(document);
    ASSERT_TRUE(bytes.Ok()) << bytes.Error();
    Bytes expected;
    expected.Header();
    expected.U8(12).I32(2).Str(kLibrary);
    expected.U8(5).I32(1).Str("Node").I32(1).Str("next").U8(4).Str("Node").I32(2).I32(2);
    expected.U8(9).I32(1);  // next: the node itself
    expected.End();
    EXPECT_EQ(bytes.Value(), expected.Get());
}

TEST(NrbfWriter, RefusesDocumentsThatBreakTheirDeclarations) {
    struct Case {
        const char* name;
        NrbfDocument document;
        const char* expected;
    };
    std::vector<Case> cases;

    NrbfDocument wrongPrimitive = Nodes(MemberType::Primitive(NrbfPrimitiveType::Int32), false);
    wrongPrimitive.AddObject(NrbfDocument::ClassObject{0, {Value::Of(NrbfPrimitive::Single(1))}});
    cases.push_back({"Single in an Int32 member", std::move(wrongPrimitive), "of type Int32"});

    NrbfDocument objectInString = Nodes(MemberType::String(), false);
    // The reference is in range, pointing to the Node itself; the fault is that a class object
    // stands in a member declared String.
    objectInString.AddObject(NrbfDocument::ClassObject{0, {Value::Ref(0)}});
    cases.push_back({"object in a String member", std::move(objectInString), "declared String"});

    NrbfDocument dangling = Nodes(MemberType::Object(), false);
    // The document has one object, so index 7 leads nowhere.
    dangling.AddObject(NrbfDocument::ClassObject{0, {Value::Ref(7)}});
    cases.push_back({"reference out of range", std::move(dangling), "missing object 7"});

    // A struct is written in place, not by reference, so object 1 containing itself would expand
    // without end. The depth limit turns that into an error, unlike the class cycle above, which
    // is legal.
    NrbfDocument structCycle = Nodes(MemberType::Class("Node", std::string(kLibrary)), true);
    structCycle.AddObject(NrbfDocument::ClassObject{0, {Value::Ref(1)}});
    structCycle.AddObject(NrbfDocument::ClassObject{0, {Value::Ref(1)}});
    cases.push_back({"struct inside itself", std::move(structCycle), "nested too deeply"});

    NrbfDocument noLibrary = Nodes(MemberType::Class("Other", ""), false);
    // The value is null, so the declaration alone has to cause the refusal.
    noLibrary.AddObject(NrbfDocument::ClassObject{0, {Value::Null()}});
    cases.push_back({"class type without library", std::move(noLibrary), "names no library"});

    NrbfDocument shortArray;
    NrbfDocument::ArrayObject array;
    // Three slots are declared and one item is given; a null slot still needs its own item.
    array.lengths = {3};
    array.items = {Value::Null()};
    shortArray.AddObject(array);
    cases.push_back({"array shorter than its length", std::move(shortArray), "does not match"});

    for (const Case& c : cases) {
        const auto bytes = NrbfWriter::Write(c.document);
        ASSERT_FALSE(bytes.Ok()) << c.name;
        EXPECT_NE(bytes.Error().find(c.expected), std::string::npos)
            << c.name << ": " << bytes.Error();
    }
}

}  // namespace
