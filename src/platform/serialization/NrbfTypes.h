#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// The type codes of the binary object format (MS-NRBF) as .NET's binary
// formatter writes them: what a member or an array element holds, and the
// primitive types a value can have. The numeric values are the bytes on disk.

/// Primitive value types (PrimitiveTypeEnumeration).
enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

/// What a class member or an array element is declared as (BinaryTypeEnumeration).
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,  ///< a class of the runtime's own library, named without a library
    Class = 4,        ///< a class of a named library
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// The shape of an array (BinaryArrayTypeEnumeration).
enum class NrbfArrayShape : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

/// The value's type name as .NET spells it ("Int32", "Single"…).
std::string_view NrbfTypeName(NrbfPrimitiveType type);
std::string_view NrbfTypeName(NrbfBinaryType type);
std::string_view NrbfTypeName(NrbfArrayShape shape);

/// The enumeration value with that name, or nothing (JSON tools).
std::optional<NrbfPrimitiveType> NrbfPrimitiveTypeNamed(std::string_view name);
std::optional<NrbfBinaryType> NrbfBinaryTypeNamed(std::string_view name);
std::optional<NrbfArrayShape> NrbfArrayShapeNamed(std::string_view name);

/// Whether a byte read from a stream is one of the codes above.
bool IsNrbfPrimitiveType(std::uint8_t code);
bool IsNrbfBinaryType(std::uint8_t code);
bool IsNrbfArrayShape(std::uint8_t code);

/// Bytes a value of the type takes on disk, or 0 for the variable-length ones
/// (Char is one UTF-8 sequence, Decimal a length-prefixed text).
int NrbfFixedSize(NrbfPrimitiveType type);

/// Whether the array shape carries lower bounds (the *Offset shapes).
bool NrbfHasLowerBounds(NrbfArrayShape shape);
