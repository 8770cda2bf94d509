/*
 * Gives one stored record access by member name, so callers need not know the order of the layout.
 * Each getter and setter finds the position through Index, then unwraps or wraps the value as the
 * NRBF type it stands for. The layout is kept by reference and must outlive this object, while the
 * record is held by value.
 */
#include "persistence/detail/RecordFields.h"

#include "platform/runtime/Assert.h"

RecordFields::RecordFields(const NrbfRecordLayout& layout)
    : layout_(layout), record_(layout.InitialRecord()) {}

RecordFields::RecordFields(const NrbfRecordLayout& layout, Record record)
    : layout_(layout), record_(std::move(record)) {
    // Positions come from the layout, so a record of another length could be read past its end.
    CITYBUS_ASSERT(record_.size() == layout_.members.size(),
                   "a record read for another layout; check it with NrbfRecordList first");
}

std::size_t RecordFields::Index(std::string_view name) const {
    const int index = layout_.IndexOf(name);
    // A negative index would become a huge one in the cast below.
    CITYBUS_ASSERT(index >= 0, "the record layout has no member of that name");
    return static_cast<std::size_t>(index);
}

void RecordFields::SetInt(std::string_view name, std::int32_t value) {
    record_[Index(name)] = NrbfField::Of(NrbfPrimitive::Int32(value));
}

void RecordFields::SetSingle(std::string_view name, float value) {
    record_[Index(name)] = NrbfField::Of(NrbfPrimitive::Single(value));
}

void RecordFields::SetBool(std::string_view name, bool value) {
    record_[Index(name)] = NrbfField::Of(NrbfPrimitive::Boolean(value));
}

void RecordFields::SetString(std::string_view name, const std::string& value) {
    record_[Index(name)] = NrbfField::String(value);
}

std::int32_t RecordFields::Int(std::string_view name) const {
    return record_[Index(name)].Primitive().AsInt32();
}

float RecordFields::Single(std::string_view name) const {
    return record_[Index(name)].Primitive().AsSingle();
}

bool RecordFields::Bool(std::string_view name) const {
    return record_[Index(name)].Primitive().AsBoolean();
}

std::string RecordFields::String(std::string_view name) const {
    const NrbfField& field = record_[Index(name)];
    return field.IsString() ? field.Text() : std::string();
}
