/*
 * Checks the XML form of a list of records: what is written, what is accepted back and what is
 * refused. One four-member layout serves all the tests, and both the expected element names and
 * the record indexes derive from it. Writing and reading are tested together for values, then
 * reading alone is fed hand-made XML, first well-formed variants and then faulty input with the
 * error it must give.
 */
#include "platform/serialization/NrbfRecordXml.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// A record of each kind of member the XML form holds.
NrbfRecordLayout Layout() {
    // Record indexes follow the order of the Add calls: 0 is slotNumber, 1 coins, 2 used and 3
    // name. Reordering them would break the indexed accesses in the tests. The XML uses the part
    // of the class name after the plus sign, giving GameSlot and ArrayOfGameSlot.
    NrbfRecordLayout layout;
    layout.className = "GameSlots+GameSlot";
    layout.Add("slotNumber", NrbfPrimitive::Int32(0))
        .Add("coins", NrbfPrimitive::Single(0.0f))
        .Add("used", NrbfPrimitive::Boolean(false))
        .AddString("name", "");
    return layout;
}

NrbfResult<std::vector<NrbfRecordXml::Record>> Read(const std::string& text) {
    // The bytes are passed as a pointer and a size into the caller's string, with no copy made
    // here.
    return NrbfRecordXml::Read(Layout(),
                               {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TEST(NrbfRecordXml, WrittenRecordsReadBackWithTheirValues) {
    const NrbfRecordLayout layout = Layout();
    NrbfRecordXml::Record record = layout.InitialRecord();
    record[0] = NrbfField::Of(NrbfPrimitive::Int32(-7));
    record[1] = NrbfField::Of(NrbfPrimitive::Single(0.1f));
    record[2] = NrbfField::Of(NrbfPrimitive::Boolean(true));
    // The ampersand and angle brackets need escaping, and the two trailing spaces would be lost if
    // the reader trimmed text.
    record[3] = NrbfField::String("Ann & <Bob>  ");
    NrbfRecordXml::Record nameless = layout.InitialRecord();
    nameless[3] = NrbfField::Null();
    const std::string text = NrbfRecordXml::Write(layout, {record, nameless});
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ArrayOfGameSlot>\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("    <name>Ann &amp; &lt;Bob&gt;  </name>\n"), std::string::npos) << text;
    const auto back = Read(text);
    ASSERT_TRUE(back.Ok()) << back.Error();
    ASSERT_EQ(back.Value().size(), 2u);
    EXPECT_EQ(back.Value()[0], record);
    // A null string has no element, so it reads back as a new record's "".
    EXPECT_EQ(back.Value()[1], layout.InitialRecord());
}

TEST(NrbfRecordXml, ReadsWhatTheSerializerAndHandEditorsWrite) {
    // The serializer's namespace declarations, character references, CDATA,
    // comments and members in any order are all well-formed XML of this shape.
    const auto read = Read(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<ArrayOfGameSlot xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
        "  <!-- edited by hand -->\n"
        "  <GameSlot>\n"
        "    <name>Caf&#233; &#x41;<![CDATA[ <b>]]></name>\n"
        "    <slotNumber>3</slotNumber>\n"
        "  </GameSlot>\n"
        "  <GameSlot />\n"
        "</ArrayOfGameSlot>\n");
    ASSERT_TRUE(read.Ok()) << read.Error();
    ASSERT_EQ(read.Value().size(), 2u);
    // The name element comes first in the XML yet lands at index 3, so members are placed by name
    // and not by position.
    EXPECT_EQ(read.Value()[0][0].Primitive().AsInt32(), 3);
    // Three spellings join into one string: character reference 233 becomes the UTF-8 bytes C3 A9,
    // hex 41 becomes A, and the CDATA section adds its markup as plain text.
    EXPECT_EQ(read.Value()[0][3].Text(), "Caf\xC3\xA9 A <b>");
    // An element without members is still a record, with each member at its initial value.
    EXPECT_EQ(read.Value()[1], Layout().InitialRecord());
}

// An absent member takes its default, but a present and empty number element is an error, as the
// slotNumber case with '' shows. 1e99 would fit a double, so its refusal shows that coins is held
// to the range of a Single.
TEST(NrbfRecordXml, RefusesWhatIsNotAListOfTheseRecords) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "not well-formed XML"},
        {"<ArrayOfGameSlot>", "not well-formed XML"},
        {"<ArrayOfOther />", "the root is ArrayOfOther"},
        {"<ArrayOfGameSlot><Other /></ArrayOfGameSlot>", "expected GameSlot, found Other"},
        {"<ArrayOfGameSlot>stray<GameSlot /></ArrayOfGameSlot>", "text in ArrayOfGameSlot"},
        {"<ArrayOfGameSlot><GameSlot><nope>1</nope></GameSlot></ArrayOfGameSlot>",
         "GameSlot has no member nope"},
        {"<ArrayOfGameSlot><GameSlot><slotNumber>ten</slotNumber></GameSlot></ArrayOfGameSlot>",
         "slotNumber is not a whole number: 'ten'"},
        {"<ArrayOfGameSlot><GameSlot><slotNumber /></GameSlot></ArrayOfGameSlot>",
         "slotNumber is not a whole number: ''"},
        {"<ArrayOfGameSlot><GameSlot><coins>1e99</coins></GameSlot></ArrayOfGameSlot>",
         "coins is not a number"},
        {"<ArrayOfGameSlot><GameSlot><used>yes</used></GameSlot></ArrayOfGameSlot>",
         "used is not true or false"},
        {"<ArrayOfGameSlot><GameSlot><name><b/></name></GameSlot></ArrayOfGameSlot>",
         "name holds an element"},
        {"<ArrayOfGameSlot /><ArrayOfGameSlot />", "more than one root element"},
    };
    for (const auto& [text, reason] : cases) {
        const auto read = Read(text);
        ASSERT_FALSE(read.Ok()) << text;
        EXPECT_NE(read.Error().find(reason), std::string::npos) << text << ": " << read.Error();
    }
}

}  // namespace
