#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/serialization/NrbfPrimitive.h"
#include "platform/serialization/NrbfTypes.h"

/// An object graph of the binary object format (MS-NRBF) held in memory: the
/// classes it describes, its objects (class instances, arrays, strings) and
/// the root. `NrbfReader` builds one from a stream, `NrbfWriter` turns one into
/// the bytes .NET's binary formatter writes for the same graph, `NrbfJson`
/// converts it for tools and `NrbfRecordList` maps a list of save records
/// onto it.
///
/// Objects refer to each other by their index in `objects`; sharing (one
/// string used by two records) and cycles are plain indices. The stream's own
/// object ids are not kept: the writer numbers objects as the formatter does.
class NrbfDocument {
public:
    enum class ValueKind : std::uint8_t { Null, Primitive, Reference };

    /// A member value or an array slot: null, a primitive, or another object.
    struct Value {
        ValueKind kind = ValueKind::Null;
        std::uint32_t object = 0;  ///< index in `objects` when kind is Reference
        NrbfPrimitive primitive;   ///< when kind is Primitive

        static Value Null() { return {}; }
        static Value Of(NrbfPrimitive primitive) {
            return {ValueKind::Primitive, 0, std::move(primitive)};
        }
        static Value Ref(std::uint32_t object) { return {ValueKind::Reference, object, {}}; }
        bool IsNull() const { return kind == ValueKind::Null; }
        bool IsPrimitive() const { return kind == ValueKind::Primitive; }
        bool IsReference() const { return kind == ValueKind::Reference; }
        bool operator==(const Value& other) const = default;
    };

    /// What a member or an array element is declared as.
    struct MemberType {
        NrbfBinaryType binaryType = NrbfBinaryType::Object;
        /// For Primitive and PrimitiveArray.
        NrbfPrimitiveType primitiveType = NrbfPrimitiveType::Int32;
        /// For SystemClass and Class: the full type name ("GameSlots+GameSlot[]").
        std::string className;
        /// For Class: the library's full name; empty otherwise.
        std::string libraryName;

        static MemberType Primitive(NrbfPrimitiveType type);
        static MemberType String();
        static MemberType Object();
        static MemberType SystemClass(std::string name);
        static MemberType Class(std::string name, std::string library);
        static MemberType PrimitiveArray(NrbfPrimitiveType type);
        bool operator==(const MemberType& other) const = default;
    };

    /// A class as the stream describes it once and later objects reuse.
    struct ClassInfo {
        std::string name;         ///< "GameSlots+GameSlot", nested classes joined by '+'
        std::string libraryName;  ///< empty for the runtime's own classes (List`1)
        std::vector<std::string> memberNames;
        std::vector<MemberType> memberTypes;  ///< parallel to memberNames
        /// A struct: written inside the object that holds it, not by reference.
        bool isValueType = false;
        bool operator==(const ClassInfo& other) const = default;
    };

    struct ClassObject {
        std::uint32_t classIndex = 0;  ///< index in `classes`
        std::vector<Value> values;     ///< parallel to the class's members
    };

    struct ArrayObject {
        NrbfArrayShape shape = NrbfArrayShape::Single;
        std::vector<std::int32_t> lengths;      ///< one per rank
        std::vector<std::int32_t> lowerBounds;  ///< one per rank for the *Offset shapes
        MemberType elementType;
        std::vector<Value> items;  ///< row-major, the product of `lengths`
    };

    struct StringObject {
        std::string text;  ///< UTF-8
    };

    using Object = std::variant<ClassObject, ArrayObject, StringObject>;

    std::vector<ClassInfo> classes;
    std::vector<Object> objects;
    std::uint32_t root = 0;  ///< index in `objects`

    /// Appends and returns the new index.
    std::uint32_t AddClass(ClassInfo info);
    std::uint32_t AddObject(Object object);
    std::uint32_t AddString(std::string text);

    /// The object at `index` as that kind, or null when it is another kind or
    /// out of range.
    const ClassObject* ClassAt(std::uint32_t index) const;
    const ArrayObject* ArrayAt(std::uint32_t index) const;
    const StringObject* StringAt(std::uint32_t index) const;
    /// The class of a class object; the index must be valid.
    const ClassInfo& ClassOf(const ClassObject& object) const;
    /// The value of the member named `member` of a class object, or null when
    /// the class has no such member.
    const Value* Member(const ClassObject& object, std::string_view member) const;

    /// The library an object's type comes from: its class's, an array's element
    /// class's, empty for strings and runtime types.
    std::string_view LibraryOf(std::uint32_t index) const;

    /// Checks that every index (root, class, reference) is in range and every
    /// class object has one value per member; the first fault, or empty.
    std::string Validate() const;
};
