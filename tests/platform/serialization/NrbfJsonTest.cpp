/*
 * Checks that NRBF documents and single primitives come through their JSON form unchanged, and
 * that JSON breaking the format's rules is refused. The document test chains NrbfReader, NrbfJson
 * and NrbfWriter, so a loss in one step shows up as different output bytes. The primitive tests
 * bypass the document layer. Both round trips go through dump and parse, so the text itself is
 * tested and not just the in-memory tree.
 */
#include "platform/serialization/NrbfJson.h"

#include <gtest/gtest.h>

#include <bit>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"
#include "support/NrbfBytes.h"

namespace {

using Json = nlohmann::ordered_json;

// Each ASSERT guards the Value() call that follows it. A failed one ends the whole test, so later
// fixtures are then not tried.
TEST(NrbfJson, GraphsSurviveTheTripThroughJsonText) {
    for (const char* name : {"gameslots.orv", "mixed.bin", "dictionary.bin"}) {
        const std::vector<std::uint8_t> original = nrbf_test::Fixture(name);
        const auto document = NrbfReader::Read(original);
        ASSERT_TRUE(document.Ok()) << name;
        const std::string text = NrbfJson::ToJson(document.Value()).dump();
        const auto back = NrbfJson::FromJson(Json::parse(text));
        ASSERT_TRUE(back.Ok()) << name << ": " << back.Error();
        const auto written = NrbfWriter::Write(back.Value());
        ASSERT_TRUE(written.Ok()) << name << ": " << written.Error();
        EXPECT_EQ(written.Value(), original) << name;
    }
}

// The texts are all valid JSON, so the refusal has to come from FromJson and not from parse. For
// example, 4000000000 is a fine JSON number but exceeds the Int32 maximum of 2147483647, and
// reference 5 points past a list of one object.
TEST(NrbfJson, RefusesGraphsThatDoNotHoldTogether) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"classes": [], "objects": []})", "root"},
        {R"({"root": 0, "classes": [], "objects": [{"class": 0, "values": []}]})", "missing class"},
        {R"({"root": 0, "classes": [], "objects": [{"array": "Single", "lengths": [1],
            "element": {"type": "Object"}, "items": [{"ref": 5}]}]})",
         "missing object 5"},
        {R"({"root": 0, "classes": [{"name": "C", "members": [{"name": "m", "type": "Int32"}]}],
            "objects": [{"class": 0, "values": [4000000000]}]})",
         "out of range"},
        {R"({"root": 0, "classes": [{"name": "C", "members": [{"name": "m", "type": "Int33"}]}],
            "objects": []})",
         "unknown type"},
    };
    for (const auto& [text, expected] : cases) {
        const auto document = NrbfJson::FromJson(Json::parse(text));
        ASSERT_FALSE(document.Ok()) << text;
        // Matching a fragment of the message ties the refusal to its intended cause; a rejection
        // for another reason fails here.
        EXPECT_NE(document.Error().find(expected), std::string::npos) << document.Error();
    }
}

TEST(NrbfJson, PrimitivesReadBackAsTheSameBits) {
    const NrbfPrimitive values[] = {
        NrbfPrimitive::Single(0.1f),
        NrbfPrimitive::Single(-0.0f),
        NrbfPrimitive::Single(std::numeric_limits<float>::denorm_min()),
        NrbfPrimitive::Single(std::numeric_limits<float>::max()),
        NrbfPrimitive::Single(std::numeric_limits<float>::infinity()),
        NrbfPrimitive::Single(std::numeric_limits<float>::quiet_NaN()),
        // .NET's own NaN is negative; a signalling NaN and a payload keep their bits too.
        NrbfPrimitive::Single(std::bit_cast<float>(0xffc00000u)),
        NrbfPrimitive::Single(std::bit_cast<float>(0x7f800001u)),
        NrbfPrimitive::Double(std::bit_cast<double>(0xfff8000000000000ull)),
        NrbfPrimitive::Double(std::bit_cast<double>(0x7ff0000000000abcull)),
        NrbfPrimitive::Double(0.1),
        NrbfPrimitive::Double(-std::numeric_limits<double>::infinity()),
        NrbfPrimitive::Int32(std::numeric_limits<std::int32_t>::min()),
        NrbfPrimitive::UInt64(std::numeric_limits<std::uint64_t>::max()),
        NrbfPrimitive::Int64(std::numeric_limits<std::int64_t>::min()),
        NrbfPrimitive::Byte(255),
        NrbfPrimitive::SByte(-128),
        NrbfPrimitive::Char(u'€'),
        NrbfPrimitive::Char(0xd83d),
        NrbfPrimitive::Boolean(true),
        NrbfPrimitive::Decimal("-12.50"),
        NrbfPrimitive::TimeSpan(-7),
        NrbfPrimitive::DateTime(0x8000000000000001ull),
    };
    for (const NrbfPrimitive& value : values) {
        const Json json = Json::parse(NrbfJson::PrimitiveToJson(value).dump());
        // The type is passed in because the JSON does not carry it: 255 could be a Byte or an
        // Int64.
        const auto back = NrbfJson::PrimitiveFromJson(value.Type(), json);
        ASSERT_TRUE(back.Ok()) << json.dump() << ": " << back.Error();
        EXPECT_EQ(back.Value(), value) << json.dump();
    }
    // Widened to double, 0.1f would print as 0.10000000149011612, so a Single has to be written
    // with its own precision.
    EXPECT_EQ(NrbfJson::PrimitiveToJson(NrbfPrimitive::Single(0.1f)).dump(), "0.1");
    // JSON has no NaN literal, so NaNs travel as strings. One with other bits, such as the
    // negative 0xffc00000, adds them in hex so that they can be restored.
    EXPECT_EQ(NrbfJson::PrimitiveToJson(NrbfPrimitive::Single(std::nanf(""))).dump(), "\"NaN\"");
    EXPECT_EQ(
        NrbfJson::PrimitiveToJson(NrbfPrimitive::Single(std::bit_cast<float>(0xffc00000u))).dump(),
        "\"NaN:0xffc00000\"");
}

TEST(NrbfJson, RefusesPrimitivesOutOfRange) {
    // 1e39 is above the largest float, about 3.4e38. The last two cases fail on their bits:
    // 0x3f800000 is the float 1.0, and 0x7ff8 has four hex digits where a double takes sixteen.
    const std::pair<NrbfPrimitiveType, const char*> cases[] = {
        {NrbfPrimitiveType::Int32, "2147483648"},
        {NrbfPrimitiveType::Byte, "256"},
        {NrbfPrimitiveType::UInt32, "-1"},
        {NrbfPrimitiveType::Int32, "1.5"},
        {NrbfPrimitiveType::Single, "1e39"},
        {NrbfPrimitiveType::Boolean, "1"},
        {NrbfPrimitiveType::Char, "\"ab\""},
        {NrbfPrimitiveType::Decimal, "\"1e3\""},
        {NrbfPrimitiveType::Single, "\"fast\""},
        {NrbfPrimitiveType::Single, "\"NaN:0x3f800000\""},
        {NrbfPrimitiveType::Double, "\"NaN:0x7ff8\""},
    };
    for (const auto& [type, text] : cases) {
        EXPECT_FALSE(NrbfJson::PrimitiveFromJson(type, Json::parse(text)).Ok()) << text;
    }
}

}  // namespace
