// The save format against .NET's own binary formatter (mono): the formatter
// writes lists that our reader must read field for field, reads lists our
// writer wrote, and writes the very bytes our writer writes for the same list.
// All jobs go to one run of the C# side (NrbfInterop.cs), started once for
// the suite.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/SaveRecordLayouts.h"
#include "platform/serialization/NrbfJson.h"
#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfRecordList.h"
#include "platform/serialization/NrbfWriter.h"

namespace {

namespace fs = std::filesystem;
using Record = NrbfRecordList::Record;
using Sharing = NrbfRecordList::StringSharing;

// --- the cases ------------------------------------------------------------------

/// A list as C# builds it: an optional initial capacity, then Add calls (of a
/// new record, or of a record added before), and possibly a removal at the end.
struct ListScript {
    // Also the stem of the case's files (.case, .net.orv, .ours.orv, .back) and the suffix of its
    // test names, so it must be unique and made of characters GoogleTest accepts in a name.
    std::string name;
    // True picks the GameSlot layout, false the VehicleData layout; the records must have the
    // fields of the chosen one.
    bool slots = true;
    // Given to the C# side and to our writer alike; the byte comparison needs both to treat equal
    // texts the same way.
    Sharing sharing = Sharing::EqualTexts;
    int initialCapacity = -1;  // -1: new List<T>()
    std::vector<Record> records;
    std::vector<std::size_t> refs;  // records added again after the others
    bool removeLast = false;

    const NrbfRecordLayout& Layout() const {
        return slots ? SaveRecordLayouts::GameSlot() : SaveRecordLayouts::VehicleData();
    }
    /// Our writer can only express lists of distinct records.
    bool Writable() const { return refs.empty(); }

    // Replays the script in its own order: records, then repeated ones, then the removal. With two
    // records and refs {0, 1, 0} the result has five entries: 0, 1, 0, 1, 0.
    std::vector<Record> Expected() const {
        std::vector<Record> list = records;
        for (std::size_t ref : refs)
            list.push_back(records[ref]);
        if (removeLast) list.pop_back();
        return list;
    }
    int Adds() const { return static_cast<int>(records.size() + refs.size()); }
    // List<T> raises its version by one for each Add and for a removal. Five adds and one removal
    // give 6, although four records remain.
    int Version() const { return Adds() + (removeLast ? 1 : 0); }
    // Follows the growth of List<T>: the first Add to an empty list makes room for 4, and a full
    // list doubles. Five adds give 0, 4, 8; three adds to an initial 20 stay at 20. A removal does
    // not shrink the list, so removeLast plays no part.
    int Capacity() const {
        int capacity = initialCapacity < 0 ? 0 : initialCapacity;
        for (int count = 0; count < Adds(); ++count) {
            if (count == capacity) capacity = capacity == 0 ? 4 : capacity * 2;
        }
        return capacity;
    }
};

// GoogleTest calls this to show the parameter; without it a failure would print the raw bytes of
// the struct.
void PrintTo(const ListScript& script, std::ostream* out) {
    *out << script.name;
}

NrbfField I(std::int32_t value) {
    return NrbfField::Of(NrbfPrimitive::Int32(value));
}
NrbfField F(float value) {
    return NrbfField::Of(NrbfPrimitive::Single(value));
}
// Makes a float from an exact bit pattern, which keeps a NaN's payload under the test's control.
NrbfField FBits(std::uint32_t bits) {
    return F(std::bit_cast<float>(bits));
}
NrbfField B(bool value) {
    return NrbfField::Of(NrbfPrimitive::Boolean(value));
}
NrbfField S(std::string text) {
    return NrbfField::String(std::move(text));
}

// Records are positional, so the order here must match the members of the GameSlot layout.
Record Slot(int slot, int visible, std::string created, std::string saved, float modify, float play,
            int coins) {
    return {I(slot), I(visible), S(std::move(created)), S(std::move(saved)), F(modify),
            F(play), I(coins)};
}

// Fills the 25 fields in layout order, mostly from the id, so that a swapped or shifted field
// tends to change a value. For id 3 the first floats are 4.5, 0.25 and -11.25, and the multiplied
// integers are 21, 33 and 39.
Record Vehicle(int id, std::string prefab) {
    const float f = static_cast<float>(id);
    return {I(id),
            S(std::move(prefab)),
            F(f * 1.5f),
            F(0.25f),
            F(-f * 3.75f),
            F(0),
            F(0.7071068f),
            F(0),
            F(0.7071068f),
            I(id % 3),
            I(id * 7),
            I(id % 2),
            I(id * 11),
            I(2),
            I(id * 13),
            I(id),
            B(id % 2 == 0),
            B(id % 3 == 0),
            B(id % 5 == 0),
            I(id % 4),
            F(id % 2 ? -1.0f : 42.5f),
            F(0.1f),
            F(0.2f),
            F(0.3f),
            F(1)};
}

ListScript Script(std::string name, bool slots, std::vector<Record> records = {},
                  Sharing sharing = Sharing::EqualTexts, int initialCapacity = -1) {
    ListScript script;
    script.name = std::move(name);
    script.slots = slots;
    script.records = std::move(records);
    script.sharing = sharing;
    script.initialCapacity = initialCapacity;
    return script;
}

std::vector<ListScript> Scripts() {
    const NrbfRecordLayout& slots = SaveRecordLayouts::GameSlot();
    const NrbfRecordLayout& vehicles = SaveRecordLayouts::VehicleData();
    std::vector<ListScript> scripts;

    scripts.push_back(Script("SlotsEmpty", true));
    scripts.push_back(Script("SlotsOneNew", true, {slots.InitialRecord()}));
    std::vector<Record> four;
    // Odd numbers get a saved text and even ones an empty text. Four records exactly fill a
    // capacity of 4, so the array has no unused tail.
    for (int i = 1; i <= 4; ++i) {
        four.push_back(
            Slot(i, i, "2024-05-01 10:30", i % 2 ? "2024-05-02 18:02" : "", 0, 0, 10000));
    }
    scripts.push_back(Script("SlotsFourFull", true, four));
    std::vector<Record> five = four;
    // The fifth record grows the capacity to 8 and leaves three unused entries. Its saved text
    // equals the creation text of the others, so equal texts also meet across different members.
    five.push_back(Slot(5, 1, "2024-06-01 00:00", "2024-05-01 10:30", 1.5f, 2.5f, 0));
    scripts.push_back(Script("SlotsFiveGrown", true, five));
    scripts.push_back(Script("SlotsFiveDistinctTexts", true, five, Sharing::EmptyOnly));
    // Three records in a capacity of 20 leave 17 unused entries.
    scripts.push_back(
        Script("SlotsSpareCapacity", true, {four[0], four[1], four[2]}, Sharing::EqualTexts, 20));
    // Two records in a capacity of 300 leave a run of 298 nulls. That is more than the format's
    // one-byte null count can hold, so the record with the wide count is needed.
    scripts.push_back(
        Script("SlotsLongNullTail", true, {four[0], four[1]}, Sharing::EqualTexts, 300));
    scripts.push_back(Script("SlotsRemoved", true, five));
    scripts.back().removeLast = true;
    scripts.push_back(Script("SlotsSharedRecords", true, {four[0], four[1]}));
    // Adds the same two objects again, which the formatter writes as references to one object.
    // This makes the script unwritable for us, so it takes part in the reading tests alone.
    scripts.back().refs = {0, 1, 0};
    // Covers multi-byte UTF-8, a surrogate pair, a null text beside empty ones, and control
    // characters. The lengths matter too: the length prefix carries seven bits per byte, so 200
    // needs two bytes and 20000 needs three. The first and last records repeat a text, which the
    // sharing choice affects.
    const std::vector<Record> texts = {
        Slot(1, 1, "Autobus č. 7 – Ülkü 東京 😀", "", 0, 0, 1),
        {I(2), I(2), NrbfField::Null(), S(std::string(200, 'x')), F(0), F(0), I(2)},
        Slot(3, 3, std::string(20000, 'y'), "\t\n\"\\", 0, 0, 3),
        Slot(4, 4, "", "Autobus č. 7 – Ülkü 東京 😀", 0, 0, 4)};
    scripts.push_back(Script("SlotsTexts", true, texts));
    scripts.push_back(Script("SlotsTextsDistinct", true, texts, Sharing::EmptyOnly));

    scripts.push_back(Script("VehiclesEmpty", false));
    scripts.push_back(Script("VehiclesOneNew", false, {vehicles.InitialRecord()}));
    std::vector<Record> fleet;
    // Two of the names occur twice, so the shared and distinct variants below differ in how the
    // repeats are stored.
    const char* prefabs[] = {"Bus_Solaris", "Bus_Citaro", "Bus_Solaris", "Bus_Ikarus",
                             "Bus_Citaro"};
    for (int i = 0; i < 5; ++i)
        fleet.push_back(Vehicle(i + 1, prefabs[i]));
    scripts.push_back(Script("VehiclesSharedPrefabs", false, fleet));
    scripts.push_back(Script("VehiclesDistinctPrefabs", false, fleet, Sharing::EmptyOnly));
    // The indexes below follow the field order of Vehicle: 0, 9 and 10 are integers, 2 to 8 are
    // floats. Changing that order means changing these too.
    Record extremes = Vehicle(7, "");
    extremes[0] = I(std::numeric_limits<std::int32_t>::max());
    extremes[2] = F(-0.0f);
    extremes[3] = F(std::numeric_limits<float>::denorm_min());
    extremes[4] = F(std::numeric_limits<float>::infinity());
    extremes[5] = F(-std::numeric_limits<float>::infinity());
    extremes[6] = FBits(0x7fc00000);  // NaN
    extremes[7] = F(FLT_MAX);
    extremes[8] = F(-FLT_MIN);
    extremes[9] = I(std::numeric_limits<std::int32_t>::min());
    extremes[10] = I(-1);
    scripts.push_back(Script("VehiclesExtremeValues", false, {extremes, fleet[0]}));
    std::vector<Record> many;
    // Ids start at 0, and the capacity grows by doubling from 4 to 1024, leaving 24 unused
    // entries. The five-entry name table repeats throughout, so a text is referred to far from
    // where it first appeared.
    for (int i = 0; i < 1000; ++i)
        many.push_back(Vehicle(i, prefabs[i % 5]));
    scripts.push_back(Script("VehiclesThousand", false, many));
    return scripts;
}

// --- the text form the C# side reads and writes ------------------------------------

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    // Unsigned, because a plain char may be negative for bytes from 0x80 up and would then index
    // before the digits.
    for (unsigned char c : bytes) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 15]);
    }
    return hex;
}

// Turns a field into one word: a letter for the kind, then the value. Hex keeps texts with spaces
// or line breaks in one word, and an empty text becomes "s", distinct from the "n" of a null.
std::string Token(const NrbfField& field) {
    if (field.IsNull()) return "n";
    if (field.IsString()) return "s" + Hex(field.Text());
    const NrbfPrimitive& value = field.Primitive();
    switch (value.Type()) {
        case NrbfPrimitiveType::Int32:
            return "i" + std::to_string(value.AsInt32());
        case NrbfPrimitiveType::Boolean:
            return value.AsBoolean() ? "b1" : "b0";
        // Floats travel as their bits, so 1.0 becomes f3f800000. This keeps negative zero,
        // infinities and NaN exact, which decimal text would not guarantee.
        default: {
            char bits[16];
            std::snprintf(bits, sizeof bits, "f%08x", static_cast<unsigned>(value.Bits()));
            return bits;
        }
    }
}

// The inverse of Token. The letter decides the kind; the member serves to check that a float token
// stands where the layout has a float.
NrbfField FieldFromToken(const NrbfRecordLayout::Member& member, const std::string& token) {
    if (token == "n") return NrbfField::Null();
    if (token[0] == 's') {
        std::string text;
        // Takes two digits at a time after the leading letter. "sc48d" gives the bytes c4 and 8d,
        // and a lone "s" gives an empty text.
        for (std::size_t i = 1; i + 1 < token.size(); i += 2) {
            text.push_back(static_cast<char>(std::stoi(token.substr(i, 2), nullptr, 16)));
        }
        return NrbfField::String(text);
    }
    if (token[0] == 'i') return I(std::stoi(token.substr(1)));
    if (token[0] == 'b') return B(token == "b1");
    EXPECT_EQ(member.type.primitiveType, NrbfPrimitiveType::Single) << member.name;
    // Read as unsigned, since patterns with the sign bit set, such as ff800000 for negative
    // infinity, do not fit a 32-bit int.
    return FBits(static_cast<std::uint32_t>(std::stoul(token.substr(1), nullptr, 16)));
}

// Writes the steps in the order the list is built. The refs follow the records because they are
// indexes into them, and the removal comes last because it acts on the whole list.
std::string CaseText(const ListScript& script) {
    std::ostringstream text;
    text << "capacity " << script.initialCapacity << "\n";
    for (const Record& record : script.records) {
        text << "record";
        for (const NrbfField& field : record)
            text << " " << Token(field);
        text << "\n";
    }
    for (std::size_t ref : script.refs)
        text << "ref " << ref << "\n";
    if (script.removeLast) text << "remove\n";
    return text.str();
}

/// What the C# side read back from our file.
struct Described {
    // Keeps the whole line, including the word "error"; empty when the file has no such line.
    std::string error;
    // Neither -1 can equal a value computed by ListScript, so a missing or incomplete file fails
    // the comparison.
    int capacity = -1;
    int version = -1;
    std::vector<Record> records;
};

Described ReadDescription(const fs::path& path, const NrbfRecordLayout& layout) {
    Described described;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "error") described.error = line;
        if (word == "capacity") words >> described.capacity;
        if (word == "version") words >> described.version;
        if (word != "record") continue;
        Record record;
        // Takes exactly one word per member, in layout order, which works because Token never
        // produces a space.
        for (const NrbfRecordLayout::Member& member : layout.members) {
            words >> word;
            record.push_back(FieldFromToken(member, word));
        }
        described.records.push_back(std::move(record));
    }
    return described;
}

// A file that cannot be opened gives an empty vector, so callers have to tell that apart from a
// match.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Capacity and version are stored in the file, so our bytes can equal the formatter's only if both
// are what the C# list reaches by its own adds and removal.
NrbfRecordList::WriteOptions OptionsFor(const ListScript& script) {
    NrbfRecordList::WriteOptions options;
    options.capacity = script.Capacity();
    options.version = script.Version();
    options.strings = script.sharing;
    return options;
}

/// Field by field, floats by their bits.
void ExpectSameRecords(const std::vector<Record>& expected, const std::vector<Record>& actual,
                       const NrbfRecordLayout& layout) {
    // The size checks are fatal because the loops index both lists by the expected sizes. A
    // failure leaves this function, not the calling test.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
        ASSERT_EQ(actual[r].size(), layout.members.size());
        for (std::size_t m = 0; m < layout.members.size(); ++m) {
            // Comparing tokens makes a NaN equal to the same NaN and tells 0.0 from -0.0;
            // comparing floats would do neither.
            EXPECT_EQ(Token(expected[r][m]), Token(actual[r][m]))
                << "record " << r << " member " << layout.members[m].name;
        }
    }
}

// --- the run of the C# side ------------------------------------------------------

std::vector<ListScript> WritableScripts() {
    std::vector<ListScript> scripts = Scripts();
    std::erase_if(scripts, [](const ListScript& script) { return !script.Writable(); });
    return scripts;
}

/// Writes every case and our files, then runs the C# side once for all of
/// them, before the first test.
class MonoRun : public testing::Environment {
public:
    void SetUp() override {
        char pattern[] = "/tmp/citybus-interop-XXXXXX";
        // mkdtemp replaces the X characters in place, hence a writable array and not a string
        // literal. If it fails, SetUp returns with the status still at -1.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // Must be set before AddJobs runs, since Path builds its file names from it.
        dir_ = pattern;
        std::ostringstream jobs;
        for (const ListScript& script : Scripts())
            AddJobs(script, jobs);
        fs::create_directory(dir_ / "graphs");
        jobs << "graphs " << (dir_ / "graphs").string() << "\n";
        WriteText(dir_ / "jobs", jobs.str());
        // The single quotes keep each path one shell argument even when it contains spaces.
        const std::string command = std::string("'") + CITYBUS_MONO + "' '" +
                                    CITYBUS_INTEROP_ASSEMBLY + "' '" + (dir_ / "jobs").string() +
                                    "'";
        // Waits for the process to end, so the output files are complete before the first test
        // reads them.
        status_ = std::system(command.c_str());
    }

    void TearDown() override {
        // The error_code overload does not throw, so a failed clean-up cannot disturb the test
        // results.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    static fs::path Path(const std::string& name) { return dir_ / name; }
    /// The exit status of the C# side; 0 when every job ran.
    static int Status() { return status_; }

private:
    // Each script gets a serialize job, from the .case file to .net.orv. Writable scripts also get
    // our own file and a deserialize job, which turns .ours.orv into the .back description.
    static void AddJobs(const ListScript& script, std::ostringstream& jobs) {
        const char* kind = script.slots ? "slots" : "vehicles";
        const char* sharing = script.sharing == Sharing::EqualTexts ? "EqualTexts" : "EmptyOnly";
        WriteText(MonoRun::Path(script.name + ".case"), CaseText(script));
        jobs << "serialize " << kind << " " << sharing << " "
             << MonoRun::Path(script.name + ".case").string() << " "
             << MonoRun::Path(script.name + ".net.orv").string() << "\n";
        if (!script.Writable()) return;
        auto ours = NrbfRecordList::Write(script.Layout(), script.Expected(), OptionsFor(script));
        // A failure returns from AddJobs alone: this script gets no deserialize job, and the loop
        // in SetUp goes on with the next one.
        ASSERT_TRUE(ours.Ok()) << script.name << ": " << ours.Error();
        WriteBytes(MonoRun::Path(script.name + ".ours.orv"), ours.Value());
        jobs << "deserialize " << kind << " " << MonoRun::Path(script.name + ".ours.orv").string()
             << " " << MonoRun::Path(script.name + ".back").string() << "\n";
    }

    // Static, because the tests reach the directory and the status through Path and Status without
    // holding the environment object.
    static inline fs::path dir_;
    static inline int status_ = -1;
};

// Registered during static initialization, before the tests start. GoogleTest takes ownership of
// the object and deletes it.
testing::Environment* const kMonoRun = testing::AddGlobalTestEnvironment(new MonoRun);

class NrbfInteropRead : public testing::TestWithParam<ListScript> {
protected:
    void SetUp() override { ASSERT_EQ(MonoRun::Status(), 0) << "the C# side failed; see above"; }
};

// A separate suite so that it can be instantiated with the writable scripts alone; it inherits the
// check of the C# run.
class NrbfInteropWrite : public NrbfInteropRead {};

TEST_P(NrbfInteropRead, OurReaderGetsEveryFieldTheFormatterWrote) {
    const ListScript& script = GetParam();
    const auto contents =
        NrbfRecordList::Read(script.Layout(), ReadBytes(MonoRun::Path(script.name + ".net.orv")));
    ASSERT_TRUE(contents.Ok()) << contents.Error();
    EXPECT_EQ(contents.Value().capacity, script.Capacity());
    EXPECT_EQ(contents.Value().version, script.Version());
    ExpectSameRecords(script.Expected(), contents.Value().records, script.Layout());
}

TEST_P(NrbfInteropWrite, TheFormatterReadsEveryFieldWeWrote) {
    const ListScript& script = GetParam();
    // The .back file tells what .NET found in .ours.orv, so this covers our writer without using
    // our reader.
    const Described back = ReadDescription(MonoRun::Path(script.name + ".back"), script.Layout());
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.capacity, script.Capacity());
    EXPECT_EQ(back.version, script.Version());
    ExpectSameRecords(script.Expected(), back.records, script.Layout());
}

TEST_P(NrbfInteropWrite, WeWriteTheFormattersBytes) {
    const ListScript& script = GetParam();
    const std::vector<std::uint8_t> theirs = ReadBytes(MonoRun::Path(script.name + ".net.orv"));
    const std::vector<std::uint8_t> ours = ReadBytes(MonoRun::Path(script.name + ".ours.orv"));
    // Two files that could not be read would both be empty and compare equal.
    ASSERT_FALSE(theirs.empty());
    std::size_t same = 0;
    // Counts the equal leading bytes, so a failure names the first difference instead of printing
    // two whole files. The sizes are compared as well, because extra bytes at the end of ours
    // would leave this count equal to the size of theirs.
    while (same < theirs.size() && same < ours.size() && theirs[same] == ours[same])
        ++same;
    EXPECT_EQ(ours.size(), theirs.size());
    EXPECT_EQ(same, theirs.size()) << "first difference at byte " << same;
}

/// The bytes written back from the whole-graph JSON of `bytes`, as `citybus
/// orv dump --graph` prints it and `orv write --graph` reads it.
std::vector<std::uint8_t> ThroughGraphJson(const std::vector<std::uint8_t>& bytes) {
    const auto document = NrbfReader::Read(bytes);
    EXPECT_TRUE(document.Ok()) << document.Error();
    // The ASSERT macros cannot be used in a function that returns a value, so each failed step is
    // recorded and gives an empty result, which then differs from the caller's bytes.
    if (!document) return {};
    const std::string text = NrbfJson::ToJson(document.Value()).dump(2);
    // ordered_json keeps the keys in the order of the text, while the default json type would sort
    // them.
    const auto back = NrbfJson::FromJson(nlohmann::ordered_json::parse(text));
    EXPECT_TRUE(back.Ok()) << back.Error();
    if (!back) return {};
    const auto written = NrbfWriter::Write(back.Value());
    EXPECT_TRUE(written.Ok()) << written.Error();
    return written ? written.Value() : std::vector<std::uint8_t>{};
}

TEST_P(NrbfInteropRead, ItsGraphDumpedAndWrittenGivesTheFormattersBytes) {
    const std::vector<std::uint8_t> theirs = ReadBytes(MonoRun::Path(GetParam().name + ".net.orv"));
    EXPECT_EQ(ThroughGraphJson(theirs), theirs);
}

std::string ScriptName(const testing::TestParamInfo<ListScript>& info) {
    return info.param.name;
}

// Scripts() runs here and again in MonoRun::SetUp. It must return the same cases each time,
// because a test compares its own parameter with files made from the other call.
INSTANTIATE_TEST_SUITE_P(Lists, NrbfInteropRead, testing::ValuesIn(Scripts()), ScriptName);
INSTANTIATE_TEST_SUITE_P(Lists, NrbfInteropWrite, testing::ValuesIn(WritableScripts()), ScriptName);

/// Other graphs the formatter wrote (structs, boxed values, every primitive,
/// multi-dimensional and jagged arrays, char arrays with surrogate pairs, a
/// dictionary, a bare string): read and written again, they give the same bytes.
class NrbfInteropGraphs : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(MonoRun::Status(), 0) << "the C# side failed; see above"; }
};

TEST_F(NrbfInteropGraphs, ReadAndWrittenAgainGiveTheFormattersBytes) {
    for (const char* name :
         {"mixed.bin", "dictionary.bin", "strings.bin", "string.bin", "slots_empty.bin"}) {
        // Adds the file name to failures inside the loop, which would otherwise look alike for all
        // five files.
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> theirs = ReadBytes(MonoRun::Path("graphs") / name);
        const auto document = NrbfReader::Read(theirs);
        ASSERT_TRUE(document.Ok()) << document.Error();
        const auto ours = NrbfWriter::Write(document.Value());
        ASSERT_TRUE(ours.Ok()) << ours.Error();
        // Checks the reader and writer directly first; the next line repeats the trip with the
        // JSON step between them.
        EXPECT_EQ(ours.Value(), theirs);
        EXPECT_EQ(ThroughGraphJson(theirs), theirs);
    }
}

TEST_F(NrbfInteropGraphs, MixedGraphValuesAreReadAsWritten) {
    const auto document = NrbfReader::Read(ReadBytes(MonoRun::Path("graphs") / "mixed.bin"));
    ASSERT_TRUE(document.Ok()) << document.Error();
    const NrbfDocument& graph = document.Value();
    const NrbfDocument::ClassObject* mixed = graph.ClassAt(graph.root);
    ASSERT_NE(mixed, nullptr);
    // The object refers to itself, so the reader has to keep references as ids and not follow them
    // without end.
    EXPECT_EQ(graph.Member(*mixed, "self")->object, graph.root);
    // The decimal is compared as text, which shows that the trailing zero of its scale is kept.
    EXPECT_EQ(graph.Member(*mixed, "money")->primitive.AsDecimal(), "12.50");
    EXPECT_EQ(graph.Member(*mixed, "c")->primitive.AsChar(), u'ß');
    // The largest unsigned value would turn into -1 if it were read as signed.
    EXPECT_EQ(graph.Member(*mixed, "huge")->primitive.AsUInt64(),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(graph.Member(*mixed, "boxed")->primitive.AsInt32(), 42);
    const NrbfDocument::ClassObject* point = graph.ClassAt(graph.Member(*mixed, "p")->object);
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(graph.ClassOf(*point).isValueType);
    EXPECT_EQ(graph.Member(*point, "x")->primitive.AsInt32(), 3);
    const NrbfDocument::ArrayObject* letters =
        graph.ArrayAt(graph.Member(*mixed, "letters")->object);
    ASSERT_NE(letters, nullptr);
    ASSERT_EQ(letters->items.size(), 6u);  // a é € and the two halves of 😀, z
    // The emoji is U+1F600. Less 0x10000 that is 0xf600; its upper ten bits are 0x3d, giving
    // 0xd800 + 0x3d = 0xd83d, and its lower ten are 0x200, giving 0xdc00 + 0x200 = 0xde00.
    EXPECT_EQ(letters->items[3].primitive.AsChar(), 0xd83d);
    EXPECT_EQ(letters->items[4].primitive.AsChar(), 0xde00);
    const NrbfDocument::ArrayObject* grid = graph.ArrayAt(graph.Member(*mixed, "grid")->object);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->lengths, (std::vector<std::int32_t>{2, 3}));
    // The items of all rows lie in one flat list. With lengths 2 and 3, row 1 and column 2 is 1 *
    // 3 + 2 = 5, the last item.
    EXPECT_EQ(grid->items[5].primitive.AsDouble(), 1e300);
}

}  // namespace
