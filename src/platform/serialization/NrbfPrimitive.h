#pragma once
#include <cstdint>
#include <string>

#include "platform/serialization/NrbfTypes.h"

/// One primitive value of the binary object format together with its type:
/// a save record's Int32, Single or Boolean, or any other primitive a stream
/// can hold. Floating-point values keep their exact bits (negative zero, NaN
/// payloads), so a value read and written again is byte for byte the same.
///
/// Built by the reader, by the record lists and by tools; the `As…` accessors
/// assert that the value has that type.
class NrbfPrimitive {
public:
    /// Int32 0.
    NrbfPrimitive() = default;

    static NrbfPrimitive Boolean(bool value);
    static NrbfPrimitive Byte(std::uint8_t value);
    static NrbfPrimitive SByte(std::int8_t value);
    /// One UTF-16 code unit, as .NET's `char`.
    static NrbfPrimitive Char(char16_t value);
    static NrbfPrimitive Int16(std::int16_t value);
    static NrbfPrimitive UInt16(std::uint16_t value);
    static NrbfPrimitive Int32(std::int32_t value);
    static NrbfPrimitive UInt32(std::uint32_t value);
    static NrbfPrimitive Int64(std::int64_t value);
    static NrbfPrimitive UInt64(std::uint64_t value);
    static NrbfPrimitive Single(float value);
    static NrbfPrimitive Double(double value);
    /// A duration in ticks of 100 ns.
    static NrbfPrimitive TimeSpan(std::int64_t ticks);
    /// A point in time as stored: ticks in the low 62 bits, the kind in the top two.
    static NrbfPrimitive DateTime(std::uint64_t raw);
    /// A decimal number as the invariant text the formatter stores ("12.50").
    static NrbfPrimitive Decimal(std::string text);
    /// A fixed-size value from its little-endian bits (not Decimal).
    static NrbfPrimitive FromBits(NrbfPrimitiveType type, std::uint64_t bits);

    NrbfPrimitiveType Type() const { return type_; }
    /// The value's little-endian bits, zero-extended (0 for Decimal).
    std::uint64_t Bits() const { return bits_; }

    bool AsBoolean() const;
    std::uint8_t AsByte() const;
    std::int8_t AsSByte() const;
    char16_t AsChar() const;
    std::int16_t AsInt16() const;
    std::uint16_t AsUInt16() const;
    std::int32_t AsInt32() const;
    std::uint32_t AsUInt32() const;
    std::int64_t AsInt64() const;
    std::uint64_t AsUInt64() const;
    float AsSingle() const;
    double AsDouble() const;
    std::int64_t AsTimeSpan() const;
    std::uint64_t AsDateTime() const;
    const std::string& AsDecimal() const;

    /// Same type and the same bits (so NaN equals itself and 0 differs from -0).
    bool operator==(const NrbfPrimitive& other) const = default;

private:
    NrbfPrimitive(NrbfPrimitiveType type, std::uint64_t bits) : type_(type), bits_(bits) {}
    void Expect(NrbfPrimitiveType type) const;

    NrbfPrimitiveType type_ = NrbfPrimitiveType::Int32;
    std::uint64_t bits_ = 0;
    std::string decimalText_;
};
