#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/serialization/NrbfRecordList.h"

/// Named access to the fields of one stored record, laid out by an
/// NrbfRecordLayout: the save records are mapped onto their layouts member by
/// member name. A name the layout lacks is a programmer error (asserted).
/// Reads assume a record the list reader has checked against the layout.
class RecordFields {
public:
    using Record = NrbfRecordList::Record;

    /// A new record holding the layout's initial values.
    explicit RecordFields(const NrbfRecordLayout& layout);
    /// Reads (and writes) an existing record.
    RecordFields(const NrbfRecordLayout& layout, Record record);

    void SetInt(std::string_view name, std::int32_t value);
    void SetSingle(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetString(std::string_view name, const std::string& value);

    std::int32_t Int(std::string_view name) const;
    float Single(std::string_view name) const;
    bool Bool(std::string_view name) const;
    /// The text; a null string reads as "".
    std::string String(std::string_view name) const;

    Record& Fields() { return record_; }

private:
    std::size_t Index(std::string_view name) const;

    const NrbfRecordLayout& layout_;
    Record record_;
};
