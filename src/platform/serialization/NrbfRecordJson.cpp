/*
 * Converts flat records to JSON objects and back, and turns the graph of a stored list into JSON
 * without knowing its class beforehand. ToJson matches fields to the layout's members by position,
 * FromJson by name, while ListToJson takes names, types and values from the document itself. The
 * helpers throw at the first fault; FromJson and ListToJson turn that into a failed result, so
 * records converted before the fault are dropped.
 */
#include "platform/serialization/NrbfRecordJson.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/serialization/NrbfJson.h"

using Json = nlohmann::ordered_json;

namespace {

using Value = NrbfDocument::Value;
using Record = NrbfRecordList::Record;

/// More than any save record has; JSON objects are built member by member,
/// each insertion searching the ones before.
constexpr std::size_t kMaxRecordMembers = 256;

class RecordJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Json FieldToJson(const NrbfField& field) {
    if (field.IsString()) return field.Text();
    if (field.IsPrimitive()) return NrbfJson::PrimitiveToJson(field.Primitive());
    return nullptr;
}

// JSON null passes here for a string member only. A primitive member hands its JSON to
// PrimitiveFromJson with the declared type, and a failure there is prefixed with the place, as in
// "record 2.coins: " and the reason.
NrbfField FieldFromJson(const NrbfRecordLayout::Member& member, const Json& json,
                        const std::string& where) {
    if (member.type.binaryType == NrbfBinaryType::String) {
        if (json.is_null()) return NrbfField::Null();
        if (!json.is_string()) throw RecordJsonError(where + " must be a string or null");
        return NrbfField::String(json.get<std::string>());
    }
    NrbfResult<NrbfPrimitive> value = NrbfJson::PrimitiveFromJson(member.type.primitiveType, json);
    if (!value) throw RecordJsonError(where + ": " + value.Error());
    return NrbfField::Of(std::move(value.Value()));
}

Record RecordFromJson(const NrbfRecordLayout& layout, const Json& json, std::size_t index) {
    const std::string where = "record " + std::to_string(index);
    if (!json.is_object()) throw RecordJsonError(where + " is not a JSON object");
    // The initial record has one field per layout member, so a member the JSON leaves out keeps
    // its initial value and the position from IndexOf is a valid index. The order of the JSON
    // members does not matter.
    Record record = layout.InitialRecord();
    for (const auto& [name, value] : json.items()) {
        const int member = layout.IndexOf(name);
        if (member < 0) {
            throw RecordJsonError(where + ": " + layout.className + " has no member " + name);
        }
        record[static_cast<std::size_t>(member)] = FieldFromJson(
            layout.members[static_cast<std::size_t>(member)], value, where + "." + name);
    }
    return record;
}

// Null is handled first, whatever the declared type. A reference must then lead to a string object
// and the member must also be declared as String, so a string held in a member of another declared
// type is refused.
Json MemberToJson(const NrbfDocument& document, const NrbfDocument::MemberType& type,
                  const Value& value, const std::string& where) {
    if (value.IsNull()) return nullptr;
    if (value.IsPrimitive()) return NrbfJson::PrimitiveToJson(value.primitive);
    const NrbfDocument::StringObject* text = document.StringAt(value.object);
    if (!text || type.binaryType != NrbfBinaryType::String) {
        throw RecordJsonError(where + " is not a primitive or a string");
    }
    return text->text;
}

Json ListRecordsToJson(const NrbfDocument& document) {
    const NrbfDocument::ClassObject* list = document.ClassAt(document.root);
    const std::string prefix = NrbfRecordList::ListPrefix();
    // Searching from position 0 makes this a starts-with test. The prefix ends at the opening
    // brackets, before the element type, so a list of any class passes.
    if (!list || document.ClassOf(*list).name.rfind(prefix, 0) != 0) {
        throw RecordJsonError("the file does not hold a list");
    }
    const Value* items = document.Member(*list, "_items");
    const Value* size = document.Member(*list, "_size");
    const NrbfDocument::ArrayObject* array =
        items && items->IsReference() ? document.ArrayAt(items->object) : nullptr;
    // The count is known to be an Int32 before it is read, and not negative before it becomes
    // unsigned. With a count of 3 and 4 slots the loop reads slots 0 to 2; a count of 5 fails.
    if (!array || !size || !size->IsPrimitive() ||
        size->primitive.Type() != NrbfPrimitiveType::Int32 || size->primitive.AsInt32() < 0 ||
        static_cast<std::size_t>(size->primitive.AsInt32()) > array->items.size()) {
        throw RecordJsonError("the list has no valid backing array");
    }
    Json records = Json::array();
    for (std::int32_t i = 0; i < size->primitive.AsInt32(); ++i) {
        const Value& slot = array->items[static_cast<std::size_t>(i)];
        const NrbfDocument::ClassObject* object =
            slot.IsReference() ? document.ClassAt(slot.object) : nullptr;
        if (!object) throw RecordJsonError("record " + std::to_string(i) + " is not a record");
        const NrbfDocument::ClassInfo& info = document.ClassOf(*object);
        // Checked before any member is inserted: 256 members pass, 257 fail. The limit applies to
        // each record, since slots may hold objects of different classes.
        if (info.memberNames.size() > kMaxRecordMembers) {
            throw RecordJsonError(info.name + " has too many members for a save record");
        }
        Json record = Json::object();
        for (std::size_t m = 0; m < info.memberNames.size(); ++m) {
            record[info.memberNames[m]] =
                MemberToJson(document, info.memberTypes[m], object->values[m],
                             "record " + std::to_string(i) + "." + info.memberNames[m]);
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace

Json NrbfRecordJson::ToJson(const NrbfRecordLayout& layout, const std::vector<Record>& records) {
    Json list = Json::array();
    for (const Record& record : records) {
        Json object = Json::object();
        // The loop stops at the shorter of the two: a record with 3 fields under a layout of 5
        // members gives an object with the first 3 members, and surplus fields are ignored.
        for (std::size_t i = 0; i < layout.members.size() && i < record.size(); ++i) {
            object[layout.members[i].name] = FieldToJson(record[i]);
        }
        list.push_back(std::move(object));
    }
    return list;
}

NrbfResult<std::vector<Record>> NrbfRecordJson::FromJson(const NrbfRecordLayout& layout,
                                                         const Json& json) {
    try {
        if (!json.is_array()) throw RecordJsonError("expected a list of records");
        std::vector<Record> records;
        for (std::size_t i = 0; i < json.size(); ++i) {
            records.push_back(RecordFromJson(layout, json[i], i));
        }
        return records;
    } catch (const std::exception& error) {
        return NrbfResult<std::vector<Record>>::Failure(error.what());
    }
}

NrbfResult<Json> NrbfRecordJson::ListToJson(const NrbfDocument& document) {
    try {
        return ListRecordsToJson(document);
    } catch (const std::exception& error) {
        return NrbfResult<Json>::Failure(error.what());
    }
}
