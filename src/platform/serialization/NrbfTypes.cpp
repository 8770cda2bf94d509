/*
 * Maps the format's one-byte type codes to names and back, and answers the size and range
 * questions that reading and writing them raise. Three constant tables serve both directions of
 * the name lookup, and the functions keep no state. The range checks restate the codes as plain
 * numbers, so a new enumerator has to be added to the enum, its table and its check together.
 */
#include "platform/serialization/NrbfTypes.h"

#include <array>
#include <utility>

namespace {

// Held as pairs because these codes cannot serve as indexes: they start at 1 and skip 4. Lookups
// scan the list, so its order is free.
constexpr std::array<std::pair<NrbfPrimitiveType, std::string_view>, 15> kPrimitiveNames{{
    {NrbfPrimitiveType::Boolean, "Boolean"},
    {NrbfPrimitiveType::Byte, "Byte"},
    {NrbfPrimitiveType::Char, "Char"},
    {NrbfPrimitiveType::Decimal, "Decimal"},
    {NrbfPrimitiveType::Double, "Double"},
    {NrbfPrimitiveType::Int16, "Int16"},
    {NrbfPrimitiveType::Int32, "Int32"},
    {NrbfPrimitiveType::Int64, "Int64"},
    {NrbfPrimitiveType::SByte, "SByte"},
    {NrbfPrimitiveType::Single, "Single"},
    {NrbfPrimitiveType::TimeSpan, "TimeSpan"},
    {NrbfPrimitiveType::DateTime, "DateTime"},
    {NrbfPrimitiveType::UInt16, "UInt16"},
    {NrbfPrimitiveType::UInt32, "UInt32"},
    {NrbfPrimitiveType::UInt64, "UInt64"},
}};

// A name's position is its code, so the order must follow NrbfBinaryType: "Class" at index 4 is
// code 4.
constexpr std::array<std::string_view, 8> kBinaryNames{
    "Primitive", "String",      "Object",      "SystemClass",
    "Class",     "ObjectArray", "StringArray", "PrimitiveArray"};

constexpr std::array<std::string_view, 6> kShapeNames{
    "Single", "Jagged", "Rectangular", "SingleOffset", "JaggedOffset", "RectangularOffset"};

}  // namespace

std::string_view NrbfTypeName(NrbfPrimitiveType type) {
    for (const auto& [value, name] : kPrimitiveNames) {
        if (value == type) return name;
    }
    return "?";
}

std::string_view NrbfTypeName(NrbfBinaryType type) {
    const auto index = static_cast<std::size_t>(type);
    // A value cast from an unlisted byte, say 9, would index past the table without this bound.
    return index < kBinaryNames.size() ? kBinaryNames[index] : "?";
}

std::string_view NrbfTypeName(NrbfArrayShape shape) {
    const auto index = static_cast<std::size_t>(shape);
    return index < kShapeNames.size() ? kShapeNames[index] : "?";
}

// Matches exactly, case included. The fallback name "?" is in no table, so it does not convert
// back.
std::optional<NrbfPrimitiveType> NrbfPrimitiveTypeNamed(std::string_view name) {
    for (const auto& [value, valueName] : kPrimitiveNames) {
        if (valueName == name) return value;
    }
    return std::nullopt;
}

std::optional<NrbfBinaryType> NrbfBinaryTypeNamed(std::string_view name) {
    for (std::size_t i = 0; i < kBinaryNames.size(); ++i) {
        if (kBinaryNames[i] == name) return static_cast<NrbfBinaryType>(i);
    }
    return std::nullopt;
}

std::optional<NrbfArrayShape> NrbfArrayShapeNamed(std::string_view name) {
    for (std::size_t i = 0; i < kShapeNames.size(); ++i) {
        if (kShapeNames[i] == name) return static_cast<NrbfArrayShape>(i);
    }
    return std::nullopt;
}

bool IsNrbfPrimitiveType(std::uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}
bool IsNrbfBinaryType(std::uint8_t code) {
    return code <= 7;
}
bool IsNrbfArrayShape(std::uint8_t code) {
    return code <= 5;
}

int NrbfFixedSize(NrbfPrimitiveType type) {
    switch (type) {
        case NrbfPrimitiveType::Boolean:
        case NrbfPrimitiveType::Byte:
        case NrbfPrimitiveType::SByte:
            return 1;
        case NrbfPrimitiveType::Int16:
        case NrbfPrimitiveType::UInt16:
            return 2;
        case NrbfPrimitiveType::Int32:
        case NrbfPrimitiveType::UInt32:
        case NrbfPrimitiveType::Single:
            return 4;
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::UInt64:
        case NrbfPrimitiveType::Double:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime:
            return 8;
        case NrbfPrimitiveType::Char:
        case NrbfPrimitiveType::Decimal:
            return 0;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn about an enumerator left out.
    return 0;
}

bool NrbfHasLowerBounds(NrbfArrayShape shape) {
    return shape == NrbfArrayShape::SingleOffset || shape == NrbfArrayShape::JaggedOffset ||
           shape == NrbfArrayShape::RectangularOffset;
}
