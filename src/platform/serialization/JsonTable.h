#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/serialization/JsonFields.h"
#include "platform/serialization/JsonOut.h"

/// When a field is written: always, or only when it differs from the value
/// a new record has (so a hand-written file keeps only what its author set).
enum class JsonWrite { Always, UnlessDefault };

/// The fields of one kind of record as its JSON object holds them, in the
/// order they are written: the one list that both reading and writing walk,
/// so a field cannot be read under one name and written under another, or
/// written and forgotten by the reader.
///
///     const auto table = JsonTable<Street>()
///         .String("name", &Street::name, JsonNeed::Optional, JsonWrite::UnlessDefault)
///         .Int("linesNumber", &Street::linesNumber, 1, 16);
///     table.Read(fields, street);     // checks types and ranges
///     table.Write(out, street);       // the members, between the caller's braces
///
/// A field with a shape of its own (a nested object, a list of records, a
/// value kept elsewhere) is a `Custom` entry with its own read and write.
/// `Json` is the document type the reader sees (nlohmann::json or FloatJson).
template <class Record, class Json = nlohmann::json>
class JsonTable {
public:
    using Fields = JsonFieldsOf<Json>;
    using ReadFn = std::function<void(Fields&, Record&)>;
    /// Writes the field's key and value, or nothing.
    using WriteFn = std::function<void(JsonOut&, const Record&)>;

    /// With `requiredFirst`, a reader that stops at the first problem looks
    /// for every required field before it reads any, so a missing one is
    /// what it reports (the baked files); otherwise each field is checked in
    /// its turn.
    explicit JsonTable(bool requiredFirst = false) : requiredFirst_(requiredFirst) {}

    JsonTable& Bool(const char* key, bool Record::*member, JsonNeed need = JsonNeed::Optional,
                    JsonWrite write = JsonWrite::Always) {
        return Plain(
            key, member, need, write, [=](Fields& f, bool& out) { f.Bool(key, out, need); },
            [](JsonOut& out, bool value) { out.Bool(value); });
    }
    JsonTable& Int(const char* key, int Record::*member, int min, int max,
                   JsonNeed need = JsonNeed::Optional, JsonWrite write = JsonWrite::Always) {
        return Plain(
            key, member, need, write, [=](Fields& f, int& out) { f.Int(key, out, min, max, need); },
            [](JsonOut& out, int value) { out.Int(value); });
    }
    JsonTable& Float(const char* key, float Record::*member, JsonNeed need = JsonNeed::Optional,
                     JsonWrite write = JsonWrite::Always) {
        return Plain(
            key, member, need, write, [=](Fields& f, float& out) { f.Float(key, out, need); },
            [](JsonOut& out, float value) { out.Float(value); });
    }
    /// Above `min` when `exclusive`, else at least `min`.
    JsonTable& FloatAtLeast(const char* key, float Record::*member, float min, bool exclusive,
                            JsonWrite write = JsonWrite::Always) {
        return Plain(
            key, member, JsonNeed::Optional, write,
            [=](Fields& f, float& out) { f.FloatAtLeast(key, out, min, exclusive); },
            [](JsonOut& out, float value) { out.Float(value); });
    }
    JsonTable& String(const char* key, std::string Record::*member,
                      JsonNeed need = JsonNeed::Optional, JsonWrite write = JsonWrite::Always) {
        return Plain(
            key, member, need, write,
            [=](Fields& f, std::string& out) { f.String(key, out, need); },
            [](JsonOut& out, const std::string& value) { out.String(value); });
    }
    JsonTable& Vec2(const char* key, glm::vec2 Record::*member, JsonNeed need = JsonNeed::Optional,
                    JsonWrite write = JsonWrite::Always) {
        return Plain(
            key, member, need, write, [=](Fields& f, glm::vec2& out) { f.Vec2(key, out, need); },
            [](JsonOut& out, const glm::vec2& value) { out.Vec2(value); });
    }
    JsonTable& Vec3(const char* key, glm::vec3 Record::*member, JsonNeed need = JsonNeed::Optional,
                    JsonWrite write = JsonWrite::Always) {
        return Plain(
            key, member, need, write, [=](Fields& f, glm::vec3& out) { f.Vec3(key, out, need); },
            [](JsonOut& out, const glm::vec3& value) { out.Vec3(value); });
    }
    JsonTable& StringList(const char* key, std::vector<std::string> Record::*member,
                          JsonNeed need = JsonNeed::Optional, JsonWrite write = JsonWrite::Always) {
        return Plain(
            key, member, need, write,
            [=](Fields& f, std::vector<std::string>& out) { f.StringList(key, out, need); },
            [](JsonOut& out, const std::vector<std::string>& value) { out.StringList(value); });
    }
    /// An enumeration written as one of `names` (its values 0, 1, 2 …).
    template <class Enum>
    JsonTable& Name(const char* key, Enum Record::*member, std::vector<std::string> names,
                    JsonNeed need = JsonNeed::Optional, JsonWrite write = JsonWrite::Always) {
        return Plain(
            key, member, need, write,
            [=](Fields& f, Enum& out) {
                int index = static_cast<int>(out);
                if (f.Name(key, names, index, need)) out = static_cast<Enum>(index);
            },
            [=](JsonOut& out, Enum value) { out.String(names[static_cast<std::size_t>(value)]); });
    }
    /// A field that reads and writes itself; `need` only decides whether a
    /// missing one is a problem.
    JsonTable& Custom(const char* key, ReadFn read, WriteFn write,
                      JsonNeed need = JsonNeed::Optional) {
        entries_.push_back({key, need, std::move(read), std::move(write)});
        return *this;
    }

    /// Reads every field into `record`, in table order. The caller calls
    /// `fields.Finish()` when the object has nothing else.
    void Read(Fields& fields, Record& record) const {
        for (const Entry& entry : entries_) {
            if (requiredFirst_ && entry.need != JsonNeed::Optional) fields.Require({entry.key});
        }
        for (const Entry& entry : entries_)
            entry.read(fields, record);
    }

    /// Writes the fields of `record` as members of the object the caller
    /// has opened.
    void Write(JsonOut& out, const Record& record) const {
        for (const Entry& entry : entries_)
            entry.write(out, record);
    }

    /// `items` as a list of objects, one a line when `multiline`.
    template <class Items>
    void WriteList(JsonOut& out, const Items& items, bool multiline = false) const {
        out.BeginArray(multiline);
        for (const Record& item : items) {
            out.BeginObject();
            Write(out, item);
            out.EndObject();
        }
        out.EndArray();
    }

private:
    struct Entry {
        const char* key;
        JsonNeed need;
        ReadFn read;
        WriteFn write;
    };

    template <class Value, class ReadValue, class WriteValue>
    JsonTable& Plain(const char* key, Value Record::*member, JsonNeed need, JsonWrite write,
                     ReadValue readValue, WriteValue writeValue) {
        ReadFn read = [=](Fields& f, Record& record) { readValue(f, record.*member); };
        WriteFn put = [=](JsonOut& out, const Record& record) {
            if (write == JsonWrite::UnlessDefault && record.*member == Record{}.*member) return;
            out.Key(key);
            writeValue(out, record.*member);
        };
        return Custom(key, std::move(read), std::move(put), need);
    }

    bool requiredFirst_;
    std::vector<Entry> entries_;
};
