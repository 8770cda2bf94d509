/*
 * Builds string and primitive fields by setting the kind together with its content; the accessors
 * assert that kind before returning the content by reference.
 */
#include "platform/serialization/NrbfField.h"

#include "platform/runtime/Assert.h"

NrbfField NrbfField::String(std::string text) {
    NrbfField field;
    field.kind_ = Kind::String;
    field.text_ = std::move(text);
    return field;
}

NrbfField NrbfField::Of(NrbfPrimitive value) {
    NrbfField field;
    field.kind_ = Kind::Primitive;
    field.primitive_ = std::move(value);
    return field;
}

// A null field does not count as a string, not even an empty one.
const std::string& NrbfField::Text() const {
    CITYBUS_ASSERT(IsString(), "NrbfField::Text() of a field that is not a string");
    return text_;
}

const NrbfPrimitive& NrbfField::Primitive() const {
    CITYBUS_ASSERT(IsPrimitive(), "NrbfField::Primitive() of a field that is not a primitive");
    return primitive_;
}
