#pragma once
#include <string>

#include "platform/serialization/NrbfPrimitive.h"

/// One member value of a flat save record: a primitive, a string, or a null
/// string. `NrbfRecordList` reads and writes records as lists of fields in the
/// order of their `NrbfRecordLayout`.
class NrbfField {
public:
    /// A null string.
    NrbfField() = default;

    static NrbfField Null() { return {}; }
    static NrbfField String(std::string text);
    static NrbfField Of(NrbfPrimitive value);

    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsPrimitive() const { return kind_ == Kind::Primitive; }

    /// The text; only for strings.
    const std::string& Text() const;
    /// The value; only for primitives.
    const NrbfPrimitive& Primitive() const;

    bool operator==(const NrbfField& other) const = default;

private:
    enum class Kind : std::uint8_t { Null, String, Primitive };

    Kind kind_ = Kind::Null;
    std::string text_;
    NrbfPrimitive primitive_;
};
