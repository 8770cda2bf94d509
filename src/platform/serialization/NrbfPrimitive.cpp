/*
 * Stores each fixed-size primitive as a type tag plus 64 bits, so equality, copying and writing
 * need not know which type they handle. The factories put a value into those bits and the As
 * accessors undo the same conversion after Expect has checked the tag. The bits above a value's
 * own width are kept zero, because the defaulted comparison looks at all 64. Decimal is the
 * exception: its value lives in the text and its bits stay 0.
 */
#include "platform/serialization/NrbfPrimitive.h"

#include <bit>

#include "platform/runtime/Assert.h"

NrbfPrimitive NrbfPrimitive::Boolean(bool value) {
    return {NrbfPrimitiveType::Boolean, value ? 1u : 0u};
}
NrbfPrimitive NrbfPrimitive::Byte(std::uint8_t value) {
    return {NrbfPrimitiveType::Byte, value};
}
NrbfPrimitive NrbfPrimitive::SByte(std::int8_t value) {
    // Goes through the unsigned type of the same width so that the sign is not extended: -1 is
    // stored as 0xFF, not as 64 one bits. The other narrow signed factories do the same, which
    // keeps them equal to what FromBits builds.
    return {NrbfPrimitiveType::SByte, static_cast<std::uint8_t>(value)};
}
NrbfPrimitive NrbfPrimitive::Char(char16_t value) {
    return {NrbfPrimitiveType::Char, value};
}
NrbfPrimitive NrbfPrimitive::Int16(std::int16_t value) {
    return {NrbfPrimitiveType::Int16, static_cast<std::uint16_t>(value)};
}
NrbfPrimitive NrbfPrimitive::UInt16(std::uint16_t value) {
    return {NrbfPrimitiveType::UInt16, value};
}
NrbfPrimitive NrbfPrimitive::Int32(std::int32_t value) {
    return {NrbfPrimitiveType::Int32, static_cast<std::uint32_t>(value)};
}
NrbfPrimitive NrbfPrimitive::UInt32(std::uint32_t value) {
    return {NrbfPrimitiveType::UInt32, value};
}
NrbfPrimitive NrbfPrimitive::Int64(std::int64_t value) {
    return {NrbfPrimitiveType::Int64, static_cast<std::uint64_t>(value)};
}
NrbfPrimitive NrbfPrimitive::UInt64(std::uint64_t value) {
    return {NrbfPrimitiveType::UInt64, value};
}
NrbfPrimitive NrbfPrimitive::Single(float value) {
    return {NrbfPrimitiveType::Single, std::bit_cast<std::uint32_t>(value)};
}
NrbfPrimitive NrbfPrimitive::Double(double value) {
    return {NrbfPrimitiveType::Double, std::bit_cast<std::uint64_t>(value)};
}
NrbfPrimitive NrbfPrimitive::TimeSpan(std::int64_t ticks) {
    return {NrbfPrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks)};
}
NrbfPrimitive NrbfPrimitive::DateTime(std::uint64_t raw) {
    return {NrbfPrimitiveType::DateTime, raw};
}
// Two decimals are equal only if their texts are, so "1.0" and "1.00" differ.
NrbfPrimitive NrbfPrimitive::Decimal(std::string text) {
    NrbfPrimitive value{NrbfPrimitiveType::Decimal, 0};
    value.decimalText_ = std::move(text);
    return value;
}

NrbfPrimitive NrbfPrimitive::FromBits(NrbfPrimitiveType type, std::uint64_t bits) {
    CITYBUS_ASSERT(type != NrbfPrimitiveType::Decimal, "build a Decimal from its text");
    // Char is given its in-memory width of two bytes here, as one UTF-16 code unit.
    const int size = type == NrbfPrimitiveType::Char ? 2 : NrbfFixedSize(type);
    // Drops bits above the value's width: for an Int16, 0x12345 becomes 0x2345. Eight-byte types
    // skip the mask because shifting a 64-bit value by 64 is undefined.
    if (size < 8) bits &= (std::uint64_t{1} << (size * 8)) - 1;
    // Any nonzero byte becomes 1, the form Boolean(true) stores, so that two true values compare
    // equal.
    if (type == NrbfPrimitiveType::Boolean) bits = bits != 0 ? 1 : 0;
    return {type, bits};
}

void NrbfPrimitive::Expect(NrbfPrimitiveType type) const {
    CITYBUS_ASSERT(type_ == type, "primitive read as another type; check Type() first");
}

bool NrbfPrimitive::AsBoolean() const {
    Expect(NrbfPrimitiveType::Boolean);
    return bits_ != 0;
}
std::uint8_t NrbfPrimitive::AsByte() const {
    Expect(NrbfPrimitiveType::Byte);
    return static_cast<std::uint8_t>(bits_);
}
std::int8_t NrbfPrimitive::AsSByte() const {
    Expect(NrbfPrimitiveType::SByte);
    // Narrowing brings the sign back: stored 0xFF reads as -1.
    return static_cast<std::int8_t>(bits_);
}
char16_t NrbfPrimitive::AsChar() const {
    Expect(NrbfPrimitiveType::Char);
    return static_cast<char16_t>(bits_);
}
std::int16_t NrbfPrimitive::AsInt16() const {
    Expect(NrbfPrimitiveType::Int16);
    return static_cast<std::int16_t>(bits_);
}
std::uint16_t NrbfPrimitive::AsUInt16() const {
    Expect(NrbfPrimitiveType::UInt16);
    return static_cast<std::uint16_t>(bits_);
}
std::int32_t NrbfPrimitive::AsInt32() const {
    Expect(NrbfPrimitiveType::Int32);
    return static_cast<std::int32_t>(bits_);
}
std::uint32_t NrbfPrimitive::AsUInt32() const {
    Expect(NrbfPrimitiveType::UInt32);
    return static_cast<std::uint32_t>(bits_);
}
std::int64_t NrbfPrimitive::AsInt64() const {
    Expect(NrbfPrimitiveType::Int64);
    return static_cast<std::int64_t>(bits_);
}
std::uint64_t NrbfPrimitive::AsUInt64() const {
    Expect(NrbfPrimitiveType::UInt64);
    return bits_;
}
float NrbfPrimitive::AsSingle() const {
    Expect(NrbfPrimitiveType::Single);
    return std::bit_cast<float>(static_cast<std::uint32_t>(bits_));
}
double NrbfPrimitive::AsDouble() const {
    Expect(NrbfPrimitiveType::Double);
    return std::bit_cast<double>(bits_);
}
std::int64_t NrbfPrimitive::AsTimeSpan() const {
    Expect(NrbfPrimitiveType::TimeSpan);
    return static_cast<std::int64_t>(bits_);
}
std::uint64_t NrbfPrimitive::AsDateTime() const {
    Expect(NrbfPrimitiveType::DateTime);
    return bits_;
}
const std::string& NrbfPrimitive::AsDecimal() const {
    Expect(NrbfPrimitiveType::Decimal);
    return decimalText_;
}
