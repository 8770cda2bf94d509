#include "platform/serialization/NrbfRecordList.h"

#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/NrbfWriter.h"

namespace {

using Value = NrbfDocument::Value;
using MemberType = NrbfDocument::MemberType;
using Record = NrbfRecordList::Record;

class ListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr std::int32_t kFirstCapacity = 4;

// The member order here must match the order in which BuildDocument fills the list object's
// values: array, count, version.
NrbfDocument::ClassInfo ListClass(const NrbfRecordLayout& layout) {
    NrbfDocument::ClassInfo info;
    info.name = NrbfRecordList::ListTypeName(layout);
    info.memberNames = {"_items", "_size", "_version"};
    info.memberTypes = {MemberType::Class(layout.className + "[]", layout.libraryName),
                        MemberType::Primitive(NrbfPrimitiveType::Int32),
                        MemberType::Primitive(NrbfPrimitiveType::Int32)};
    return info;
}

/// Hands out string objects, sharing them as the options say.
class StringTable {
public:
    StringTable(NrbfDocument& document, NrbfRecordList::StringSharing sharing)
        : document_(document), sharing_(sharing) {}

    // Returns the index of a string object for the text, adding one if needed. For the texts "a",
    // "", "a", "" sharing equal texts creates two objects, while EmptyOnly creates three, because
    // only the empty text is then looked up in the table.
    std::uint32_t Get(const std::string& text) {
        const bool share = sharing_ == NrbfRecordList::StringSharing::EqualTexts || text.empty();
        if (!share) return document_.AddString(text);
        const auto found = shared_.find(text);
        if (found != shared_.end()) return found->second;
        const std::uint32_t index = document_.AddString(text);
        shared_.emplace(text, index);
        return index;
    }

private:
    NrbfDocument& document_;
    NrbfRecordList::StringSharing sharing_;
    std::unordered_map<std::string, std::uint32_t> shared_;
};

// The field count is compared first, because the loop uses one index for both the record and the
// layout's members.
void CheckRecord(const NrbfRecordLayout& layout, const Record& record, std::size_t index) {
    if (record.size() != layout.members.size()) {
        throw ListError("record " + std::to_string(index) + " has " +
                        std::to_string(record.size()) + " fields, " + layout.className + " has " +
                        std::to_string(layout.members.size()) + " members");
    }
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (!layout.Fits(i, record[i])) {
            throw ListError("record " + std::to_string(index) + ": " + layout.members[i].name +
                            " holds a value of another type");
        }
    }
}

NrbfDocument BuildDocument(const NrbfRecordLayout& layout, const std::vector<Record>& records,
                           const NrbfRecordList::WriteOptions& options) {
    constexpr auto kMaxCount = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    // Checked before the cast, since the stored count is an Int32 and a larger number would not
    // survive the conversion.
    if (records.size() > kMaxCount) throw ListError("too many records");
    const auto count = static_cast<std::int32_t>(records.size());
    const std::int32_t capacity =
        options.capacity.value_or(NrbfRecordList::CapacityAfterAdds(records.size()));
    // As the count is at least 0, this also rejects a negative capacity before it is used as the
    // array's size below.
    if (capacity < count) {
        throw ListError("capacity " + std::to_string(capacity) + " is less than the " +
                        std::to_string(count) + " records");
    }
    NrbfDocument document;
    document.objects.reserve(records.size() + 2);
    const std::uint32_t listClass = document.AddClass(ListClass(layout));
    const std::uint32_t recordClass = document.AddClass(layout.ClassInfo());
    // The list object is added first, with no values, because the index of its backing array is
    // not known yet. Its values are set at the end of this function.
    document.root = document.AddObject(NrbfDocument::ClassObject{listClass, {}});
    NrbfDocument::ArrayObject items;
    items.lengths = {capacity};
    items.elementType = MemberType::Class(layout.className, layout.libraryName);
    // The array is created at full capacity and records are then assigned by index. With 3 records
    // and capacity 4, slot 3 keeps its default value.
    items.items.resize(static_cast<std::size_t>(capacity));
    StringTable strings(document, options.strings);
    for (std::size_t r = 0; r < records.size(); ++r) {
        CheckRecord(layout, records[r], r);
        NrbfDocument::ClassObject object{recordClass, {}};
        object.values.reserve(records[r].size());
        // Each field becomes one value, in layout order, so that a value's position matches its
        // member in the record class.
        for (const NrbfField& field : records[r]) {
            if (field.IsPrimitive()) object.values.push_back(Value::Of(field.Primitive()));
            if (field.IsString()) object.values.push_back(Value::Ref(strings.Get(field.Text())));
            if (field.IsNull()) object.values.push_back(Value::Null());
        }
        // The object is added only after its strings, whose indexes its values already hold.
        items.items[r] = Value::Ref(document.AddObject(std::move(object)));
    }
    const std::uint32_t array = document.AddObject(std::move(items));
    // The list object is looked up again by index, since a reference taken when it was added could
    // dangle once the objects vector has grown.
    std::get<NrbfDocument::ClassObject>(document.objects[document.root]).values = {
        Value::Ref(array), Value::Of(NrbfPrimitive::Int32(count)),
        Value::Of(NrbfPrimitive::Int32(options.version.value_or(count)))};
    return document;
}

// --- reading -------------------------------------------------------------------

std::int32_t IntMember(const NrbfDocument& document, const NrbfDocument::ClassObject& list,
                       const char* name) {
    const Value* value = document.Member(list, name);
    if (!value || !value->IsPrimitive() || value->primitive.Type() != NrbfPrimitiveType::Int32) {
        throw ListError(std::string("the list has no Int32 ") + name);
    }
    return value->primitive.AsInt32();
}

/// Where each member of the layout sits in a stored class, checked once per class.
std::vector<std::size_t> MemberMap(const NrbfRecordLayout& layout,
                                   const NrbfDocument::ClassInfo& info, const std::string& where) {
    if (info.name != layout.className) {
        throw ListError(where + " is a " + info.name + ", not a " + layout.className);
    }
    // Equal counts, together with finding every layout name below, mean that a stored class with
    // an extra member is refused, provided the layout's names are distinct.
    if (info.memberNames.size() != layout.members.size()) {
        throw ListError(where + " has " + std::to_string(info.memberNames.size()) + " members, " +
                        layout.className + " has " + std::to_string(layout.members.size()));
    }
    std::vector<std::size_t> map;
    // Members are matched by name, so the stored order may differ: a layout of a, b against a
    // stored class of b, a gives the map 1, 0.
    for (const NrbfRecordLayout::Member& member : layout.members) {
        std::size_t i = 0;
        while (i < info.memberNames.size() && info.memberNames[i] != member.name)
            ++i;
        if (i == info.memberNames.size()) throw ListError(where + " lacks " + member.name);
        if (!(info.memberTypes[i] == member.type)) {
            throw ListError(member.name + " is stored as another type");
        }
        map.push_back(i);
    }
    return map;
}

// MemberMap has compared only the declared type of the member, so the object a reference leads to
// is still checked here.
NrbfField FieldOf(const NrbfDocument& document, const NrbfRecordLayout::Member& member,
                  const Value& value) {
    if (value.IsPrimitive()) return NrbfField::Of(value.primitive);
    if (value.IsNull()) return NrbfField::Null();
    const NrbfDocument::StringObject* text = document.StringAt(value.object);
    if (!text) throw ListError(member.name + " does not hold a string");
    return NrbfField::String(text->text);
}

/// Turns the list's slots into records, mapping each stored class once.
class RecordMapper {
public:
    // There is one empty map per class in the document, indexed by classIndex. The layout and the
    // document are held by reference and must outlive the mapper.
    RecordMapper(const NrbfRecordLayout& layout, const NrbfDocument& document)
        : layout_(layout), document_(document), maps_(document.classes.size()) {}

    Record RecordOf(const Value& slot, std::size_t index) {
        const NrbfDocument::ClassObject* object =
            slot.IsReference() ? document_.ClassAt(slot.object) : nullptr;
        const std::string where = "record " + std::to_string(index);
        if (!object) throw ListError(where + " is " + (slot.IsNull() ? "null" : "not a record"));
        std::optional<std::vector<std::size_t>>& map = maps_[object->classIndex];
        // The map is built at the first record of a class and reused for later ones, so a class
        // that does not match is reported under the first record that uses it.
        if (!map) map = MemberMap(layout_, document_.ClassOf(*object), where);
        Record record;
        record.reserve(map->size());
        // The map has one entry per layout member: m selects the layout member and the map gives
        // the stored position, which puts the fields in layout order.
        for (std::size_t m = 0; m < map->size(); ++m) {
            record.push_back(FieldOf(document_, layout_.members[m], object->values[(*map)[m]]));
        }
        return record;
    }

private:
    const NrbfRecordLayout& layout_;
    const NrbfDocument& document_;
    std::vector<std::optional<std::vector<std::size_t>>> maps_;
};

NrbfRecordList::Contents ReadContents(const NrbfRecordLayout& layout,
                                      const NrbfDocument& document) {
    const NrbfDocument::ClassObject* list = document.ClassAt(document.root);
    std::string prefix = NrbfRecordList::ListPrefix();
    // The comma ends the class name, so a layout for Car does not accept a list of CarPart. The
    // prefix stops before the library name, which is therefore not compared.
    prefix.append(layout.className).append(",");
    if (!list || document.ClassOf(*list).name.rfind(prefix, 0) != 0) {
        const std::string found = list ? document.ClassOf(*list).name : std::string("no class");
        throw ListError("expected a list of " + layout.className + ", found " + found);
    }
    const Value* items = document.Member(*list, "_items");
    const NrbfDocument::ArrayObject* array =
        items && items->IsReference() ? document.ArrayAt(items->object) : nullptr;
    // Only a one-dimensional array passes, which lets lengths[0] serve as the capacity below.
    if (!array || array->lengths.size() != 1) throw ListError("the list has no backing array");
    NrbfRecordList::Contents contents;
    const std::int32_t size = IntMember(document, *list, "_size");
    contents.version = IntMember(document, *list, "_version");
    contents.capacity = array->lengths[0];
    // Keeps the loop below within the array's declared length. With a count of 5 and a capacity of
    // 8, slots 5 to 7 are never looked at; a count of 9 fails.
    if (size < 0 || size > contents.capacity) {
        throw ListError("list count " + std::to_string(size) + " does not fit its capacity " +
                        std::to_string(contents.capacity));
    }
    RecordMapper mapper(layout, document);
    contents.records.reserve(static_cast<std::size_t>(size));
    for (std::int32_t i = 0; i < size; ++i) {
        contents.records.push_back(mapper.RecordOf(array->items[i], static_cast<std::size_t>(i)));
    }
    return contents;
}

}  // namespace

// Counts 1 to 4 give 4, 5 gives 8 and 9 gives 16. The doubling runs in 64 bits, so a count of
// 1073741825 reaches 2147483648 without overflow and is then capped at 2147483647.
std::int32_t NrbfRecordList::CapacityAfterAdds(std::size_t count) {
    if (count == 0) return 0;
    std::int64_t capacity = kFirstCapacity;
    while (capacity < static_cast<std::int64_t>(count))
        capacity *= 2;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(capacity < kMax ? capacity : kMax);
}

std::string NrbfRecordList::ListPrefix() {
    std::string prefix;
    prefix.append(kListClass).append("[[");
    return prefix;
}

// The comma written after the class name is the one ReadContents expects when it recognises a
// list.
std::string NrbfRecordList::ListTypeName(const NrbfRecordLayout& layout) {
    std::string name = ListPrefix();
    name.append(layout.className).append(", ").append(layout.libraryName).append("]]");
    return name;
}

NrbfResult<NrbfDocument> NrbfRecordList::ToDocument(const NrbfRecordLayout& layout,
                                                    const std::vector<Record>& records,
                                                    const WriteOptions& options) {
    try {
        return BuildDocument(layout, records, options);
    } catch (const std::exception& error) {
        return NrbfResult<NrbfDocument>::Failure(error.what());
    }
}

NrbfResult<std::vector<std::uint8_t>> NrbfRecordList::Write(const NrbfRecordLayout& layout,
                                                            const std::vector<Record>& records,
                                                            const WriteOptions& options) {
    NrbfResult<NrbfDocument> document = ToDocument(layout, records, options);
    if (!document) return NrbfResult<std::vector<std::uint8_t>>::Failure(document.Error());
    return NrbfWriter::Write(document.Value());
}

NrbfResult<std::vector<std::uint8_t>> NrbfRecordList::Write(const NrbfRecordLayout& layout,
                                                            const std::vector<Record>& records) {
    // With the default options, 5 records are written with capacity 8 and version 5.
    return Write(layout, records, WriteOptions{});
}

NrbfResult<NrbfRecordList::Contents> NrbfRecordList::FromDocument(const NrbfRecordLayout& layout,
                                                                  const NrbfDocument& document) {
    try {
        return ReadContents(layout, document);
    } catch (const std::exception& error) {
        return NrbfResult<Contents>::Failure(error.what());
    }
}

NrbfResult<NrbfRecordList::Contents> NrbfRecordList::Read(const NrbfRecordLayout& layout,
                                                          std::span<const std::uint8_t> bytes) {
    // A stream that cannot be parsed fails with the reader's own message; a stream that parses but
    // holds something else fails in FromDocument.
    NrbfResult<NrbfDocument> document = NrbfReader::Read(bytes);
    if (!document) return NrbfResult<Contents>::Failure(document.Error());
    return FromDocument(layout, document.Value());
}
