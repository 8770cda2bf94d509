/*
 * Feeds NrbfReader::Read byte streams from two sources: fixture files, whole or deliberately
 * damaged, and short streams put together with the Bytes builder. The fixture sweeps ask that Read
 * returns either a document or a non-empty error, whatever single byte is changed or wherever the
 * input stops. The hand-built streams pin down one rule at a time, and the small builders
 * OneMemberClass, ObjectArray and NestedStructs supply the valid bytes around the part under test.
 * The closing tests follow indexes from the document's root to check how references, nulls, boxed
 * values and libraries end up in the graph.
 */
#include "platform/serialization/NrbfReader.h"

#include <gtest/gtest.h>

#include "support/NrbfBytes.h"

namespace {

using nrbf_test::Bytes;
using nrbf_test::Fixture;

// The read, truncation and corruption sweeps share this list, so a name added here goes through
// them together. The last two call Read at least once per byte of the file, which makes large
// fixtures expensive.
const char* const kFixtures[] = {"gameslots.orv", "vehicles_1.orv", "mixed.bin", "dictionary.bin"};

TEST(NrbfReader, ReadsEveryFormatterFixture) {
    for (const char* name : kFixtures) {
        const std::vector<std::uint8_t> bytes = Fixture(name);
        // An empty fixture would give the truncation and corruption loops no positions to visit,
        // and they would pass without testing anything; this assertion is where that shows.
        ASSERT_FALSE(bytes.empty()) << name;
        const auto document = NrbfReader::Read(bytes);
        EXPECT_TRUE(document.Ok()) << name << ": " << document.Error();
    }
}

TEST(NrbfReader, EveryTruncationIsAnError) {
    for (const char* name : kFixtures) {
        const std::vector<std::uint8_t> bytes = Fixture(name);
        // Stops one short of the full size, so the intact file is not among the cuts. A fixture
        // has to finish exactly at its end record: with a spare byte after it, the longest prefix
        // would still be readable and the assertion would fail.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const auto document = NrbfReader::Read(std::span(bytes.data(), length));
            ASSERT_FALSE(document.Ok()) << name << " cut at " << length;
            EXPECT_FALSE(document.Error().empty());
        }
    }
}

TEST(NrbfReader, EveryCorruptedByteReadsOrFailsCleanly) {
    // The bytes cover zero, one, the largest value without the top bit, the top bit alone and all
    // bits set. They push counts and ids to extremes, and in a string's length prefix the top bit
    // decides whether another length byte follows.
    const std::uint8_t kPatterns[] = {0x00, 0x01, 0x7f, 0x80, 0xff};
    for (const char* name : kFixtures) {
        const std::vector<std::uint8_t> original = Fixture(name);
        for (std::size_t i = 0; i < original.size(); ++i) {
            for (std::uint8_t pattern : kPatterns) {
                // A fresh copy for each pattern keeps the damage to one byte. If the pattern
                // equals the byte already there, the input is simply the valid fixture.
                std::vector<std::uint8_t> bytes = original;
                bytes[i] = pattern;
                const auto document = NrbfReader::Read(bytes);
                // Both outcomes are acceptable, because a changed byte inside a text or a number
                // still leaves a well-formed stream. What is ruled out is a failure without a
                // message, or a Read that does not return.
                EXPECT_TRUE(document.Ok() || !document.Error().empty());
            }
        }
    }
}

TEST(NrbfReader, IgnoresBytesAfterTheEnd) {
    std::vector<std::uint8_t> bytes = Fixture("gameslots.orv");
    bytes.insert(bytes.end(), {1, 2, 3});
    EXPECT_TRUE(NrbfReader::Read(bytes).Ok());
}

/// A class "C" of one member declared with `typeCode` (and its extra info),
/// holding `value`.
Bytes OneMemberClass(std::uint8_t typeCode, const Bytes& typeInfo, const Bytes& value) {
    Bytes bytes;
    // The library record comes first because the class record closes with library id 2, and an id
    // that was not announced is itself an error (see "unknown library").
    bytes.Header().U8(12).I32(2).Str(nrbf_test::kLibrary);
    // The order is object id, class name, member count, member name, type code, extra type info,
    // library id. For an Int32 member the caller passes type code 0 and info 8, and the value then
    // follows as four raw bytes without a record type of its own.
    bytes.U8(5).I32(1).Str("C").I32(1).Str("m").U8(typeCode).Raw(typeInfo.Get()).I32(2);
    return bytes.Raw(value.Get()).End();
}

Bytes ObjectArray(std::int32_t length, const Bytes& items) {
    // The declared length is written independently of the items, so a caller can claim 3 slots and
    // supply a run of 4 nulls. The array has id 1, which is also the root id that Header() writes
    // by default.
    return Bytes().Header().U8(16).I32(1).I32(length).Raw(items.Get()).End();
}

/// Structs nested inside each other `depth` times.
Bytes NestedStructs(int depth) {
    Bytes bytes;
    bytes.Header().U8(12).I32(2).Str(nrbf_test::kLibrary);
    // Member s is declared as class S of library 2, so the first 2 belongs to the member's type
    // and the second to the class itself. Declaring S inside S is what lets the loop nest to any
    // depth.
    bytes.U8(5).I32(1).Str("S").I32(1).Str("s").U8(4).Str("S").I32(2).I32(2);
    // A nested struct reuses the metadata of object 1 and takes its own negative id: -10, -11 and
    // so on, so no id repeats. With depth 2 the stream holds object 1, then -10 inside it, then
    // -11 inside that.
    for (int i = 0; i < depth; ++i)
        bytes.U8(1).I32(-10 - i).I32(1);
    // The null record fills member s of the innermost struct, which would otherwise be missing its
    // value.
    return bytes.U8(10).End();
}

// The entries in HostileCases are initialised by position, so the order of these fields matters.
struct HostileCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* expected;  // part of the error message
};

// Apart from the defect under test the streams are kept well formed, since an earlier fault would
// produce a different message. Size cases claim far more than they carry, for example 50000 Int32
// elements with one byte left, so the claim has to be checked against the input or a limit.
std::vector<HostileCase> HostileCases() {
    // Used by "typed member truncated": the Int32 needs four bytes, but one value byte and the
    // one-byte end record are what remain.
    const Bytes int32Type = Bytes().U8(8);
    // The length prefix ff ff ff ff 07 holds 7 bits per byte and gives 0x7fffffff, the largest
    // 31-bit length, while a last byte of 7f sets bits beyond that. In "rectangle too large" each
    // dimension is plausible alone, but 65536 * 65536 is already 2^32 and would wrap to 0 in
    // 32-bit arithmetic.
    return {
        {"empty", {}, "stream ends"},
        {"no header", Bytes().U8(12).I32(2).Str("x").End(), "no header"},
        {"version 2", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End(), "version 2.0"},
        {"no end", Bytes().Header().U8(6).I32(1).Str("x"), "stream ends"},
        {"huge member count", Bytes().Header().U8(4).I32(1).Str("C").I32(0x7fffffff).End(),
         "member count"},
        {"negative member count", Bytes().Header().U8(4).I32(1).Str("C").I32(-1).End(),
         "negative member count"},
        {"huge string",
         Bytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x07).End(),
         "string length"},
        {"string length past 31 bits",
         Bytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x7f).End(),
         "31 bits"},
        {"huge object array", ObjectArray(0x7fffffff, Bytes().U8(14).I32(0x7fffffff)),
         "more than a stream"},
        {"huge primitive array", Bytes().Header().U8(15).I32(1).I32(50000).U8(8).End(),
         "bytes left"},
        {"null run past the array", ObjectArray(3, Bytes().U8(13).U8(4)), "overruns"},
        {"long null run past the array", ObjectArray(3, Bytes().U8(14).I32(300)), "overruns"},
        {"empty null run", ObjectArray(3, Bytes().U8(13).U8(0)), "null run of 0"},
        {"huge rank", Bytes().Header().U8(7).I32(1).U8(2).I32(0x7fffffff).End(), "array rank"},
        {"rank of a single array",
         Bytes().Header().U8(7).I32(1).U8(0).I32(2).I32(1).I32(1).U8(2).End(),
         "does not fit its shape"},
        {"rectangle too large",
         Bytes().Header().U8(7).I32(1).U8(2).I32(3).I32(65536).I32(65536).I32(65536).U8(2).End(),
         "more than a stream"},
        {"nested too deeply", NestedStructs(NrbfReader::kMaxDepth + 5), "nested too deeply"},
        {"duplicate id", Bytes().Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End(),
         "appears twice"},
        {"object id 0", Bytes().Header(0).U8(6).I32(0).Str("a").End(), "object id 0"},
        {"missing root", Bytes().Header(7).U8(6).I32(1).Str("a").End(), "root object 7"},
        {"undefined reference", ObjectArray(1, Bytes().U8(9).I32(42)), "never defines"},
        {"reference to a library", ObjectArray(1, Bytes().U8(12).I32(2).Str("lib").U8(9).I32(2)),
         "never defines"},
        {"unknown library", Bytes().Header().U8(5).I32(1).Str("C").I32(0).I32(9).End(),
         "unknown library"},
        {"duplicate library", Bytes().Header().U8(12).I32(2).Str("a").U8(12).I32(2).Str("b").End(),
         "appears twice"},
        {"unknown metadata", Bytes().Header().U8(1).I32(1).I32(5).End(), "unknown object 5"},
        {"untyped class", Bytes().Header().U8(2).I32(1).Str("C").I32(0).End(), "not supported"},
        {"remoting call", Bytes().Header().U8(21).End(), "not supported"},
        {"record type 99", Bytes().Header().U8(99).End(), "record type 99"},
        {"member type 9", OneMemberClass(9, Bytes(), Bytes()), "member type 9"},
        {"primitive type 4", OneMemberClass(0, Bytes().U8(4), Bytes()), "primitive type 4"},
        {"primitive type String", OneMemberClass(0, Bytes().U8(18), Bytes()), "primitive type 18"},
        {"null run as a member", OneMemberClass(2, Bytes(), Bytes().U8(13).U8(2)), "null record"},
        {"bad char", OneMemberClass(0, Bytes().U8(3), Bytes().U8(0xc3).U8(0x28)), "UTF-8"},
        {"char outside the basic plane",
         OneMemberClass(0, Bytes().U8(3), Bytes().U8(0xf0).U8(0x9f).U8(0x98).U8(0x80)),
         "basic plane"},
        {"bad decimal", OneMemberClass(0, Bytes().U8(5), Bytes().Str("1e5")), "decimal"},
        {"typed member truncated", OneMemberClass(0, int32Type, Bytes().U8(1)), "stream ends"},
    };
}

TEST(NrbfReader, RejectsHostileStreamsWithAClearError) {
    for (const HostileCase& hostile : HostileCases()) {
        const auto document = NrbfReader::Read(hostile.bytes);
        ASSERT_FALSE(document.Ok()) << hostile.name;
        // Matching part of the message shows that the stream failed for the intended reason. Being
        // an EXPECT, it lets the remaining cases run, whereas a stream that is accepted ends the
        // test at once.
        EXPECT_NE(document.Error().find(hostile.expected), std::string::npos)
            << hostile.name << ": " << document.Error();
    }
}

TEST(NrbfReader, StructsJustWithinTheDepthLimitAreRead) {
    // Exactly kMaxDepth nested structs must pass, while "nested too deeply" uses kMaxDepth + 5.
    const auto document = NrbfReader::Read(NestedStructs(NrbfReader::kMaxDepth).Get());
    ASSERT_TRUE(document.Ok()) << document.Error();
    // The class declaration has no field that marks S as a struct; the sign of it in this stream
    // is the negative ids of the nested objects.
    EXPECT_TRUE(document.Value().classes[0].isValueType);
}

TEST(NrbfReader, ResolvesReferencesForwardAndBackward) {
    Bytes bytes;
    bytes.Header();
    bytes.U8(16).I32(1).I32(5);       // ArraySingleObject 1 of 5 slots:
    bytes.U8(9).I32(3);               // a reference to 3, defined later
    bytes.U8(6).I32(2).Str("x");      // the string "x" as 2
    bytes.U8(9).I32(2);               // a reference back to 2
    bytes.U8(13).U8(2);               // two nulls
    bytes.U8(6).I32(3).Str("later");  // 3
    bytes.End();
    const auto document = NrbfReader::Read(bytes.Get());
    ASSERT_TRUE(document.Ok()) << document.Error();
    const NrbfDocument& graph = document.Value();
    const NrbfDocument::ArrayObject* array = graph.ArrayAt(graph.root);
    ASSERT_NE(array, nullptr);
    // The array record is followed by four records but has five slots, because the null run
    // expands to two items.
    ASSERT_EQ(array->items.size(), 5u);
    EXPECT_EQ(graph.StringAt(array->items[0].object)->text, "later");
    // Equal indexes prove that both slots share one string object, which comparing the texts would
    // not show.
    EXPECT_EQ(array->items[1].object, array->items[2].object);
    EXPECT_TRUE(array->items[3].IsNull());
    EXPECT_TRUE(array->items[4].IsNull());
}

TEST(NrbfReader, ReadsBoxedPrimitivesAndLibrariesBetweenValues) {
    Bytes bytes;
    bytes.Header();
    bytes.U8(16).I32(1).I32(3);                    // ArraySingleObject 1 of 3 slots:
    bytes.U8(8).U8(11).F32(1.5f);                  // a boxed Single
    // This record fills no slot: four records follow the array header, yet the array has three
    // items. It must be accepted here because the class record after it already needs library 2.
    bytes.U8(12).I32(2).Str(nrbf_test::kLibrary);  // a library announced between slots
    bytes.U8(5).I32(3).Str("C").I32(0).I32(2);     // an object of class C of that library
    bytes.U8(8).U8(1).U8(1);                       // a boxed Boolean
    bytes.End();
    const auto document = NrbfReader::Read(bytes.Get());
    ASSERT_TRUE(document.Ok()) << document.Error();
    const NrbfDocument& graph = document.Value();
    const NrbfDocument::ArrayObject* array = graph.ArrayAt(graph.root);
    EXPECT_EQ(array->items[0].primitive.AsSingle(), 1.5f);
    // The item holds an object index; ClassAt finds the object and ClassOf its class description,
    // where the stream's library id has become the library's name.
    EXPECT_EQ(graph.ClassOf(*graph.ClassAt(array->items[1].object)).libraryName,
              nrbf_test::kLibrary);
    EXPECT_TRUE(array->items[2].primitive.AsBoolean());
}

}  // namespace
