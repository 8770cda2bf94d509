/*
 * Parses a binary object stream into an NrbfDocument in one forward pass, followed by a pass that
 * fills in references. Read runs a StreamParser, which checks the header, then takes top-level
 * records until MessageEnd. Each object gets its document index before its contents are read, and
 * an object written inside a slot is read by recursion from ReadSlot back into ReadObject. Stream
 * ids serve only during parsing; the finished document links objects by index. Malformed input
 * leaves the parser through Fail as an exception, which Read turns into a failed result, so no
 * half-built document gets out.
 */
#include "platform/serialization/NrbfReader.h"

#include <new>
#include <unordered_map>

#include "platform/serialization/detail/NrbfByteReader.h"
#include "platform/serialization/detail/NrbfRecordType.h"

using citybus::detail::NrbfByteReader;
using citybus::detail::NrbfFormatError;
using citybus::detail::NrbfRecordType;

namespace {

using Value = NrbfDocument::Value;
using MemberType = NrbfDocument::MemberType;

/// A MemberReference whose target may come later in the stream.
struct Fixup {
    // Index in the document's objects of the class instance or array that holds the reference.
    std::uint32_t object;
    // Position in that object's values or items.
    std::uint32_t slot;
    // The target's id in the stream, not a document index; ResolveReferences translates it.
    std::int32_t id;
};

/// What reading a slot needs of its declared type.
struct SlotType {
    NrbfBinaryType binaryType;
    NrbfPrimitiveType primitiveType;
};

// Leaves out the names in the declaration, so a copy per slot is cheap and does not depend on
// where the document keeps it.
SlotType SlotTypeOf(const MemberType& type) {
    return {type.binaryType, type.primitiveType};
}

/// One slot read from a class member or an array: a value, or a run of nulls.
struct Slot {
    Value value;
    // 0 means that value fills exactly one slot, which includes a single null. Otherwise this many
    // null slots follow and value is ignored.
    std::uint32_t nullRun = 0;
};

class StreamParser {
public:
    explicit StreamParser(std::span<const std::uint8_t> bytes)
        : in_(bytes), slotBudget_(NrbfReader::MaxArraySlots(bytes.size())) {}

    // Good for one call per parser, since the document is moved out at the end.
    NrbfDocument Parse() {
        const std::int32_t rootId = ReadHeader();
        while (true) {
            const auto type = static_cast<NrbfRecordType>(in_.U8());
            // The only way out of the loop other than a failure; bytes after this record are not
            // looked at.
            if (type == NrbfRecordType::MessageEnd) break;
            if (type == NrbfRecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            // Nulls, references and typed primitives have a meaning only inside a slot, so they
            // are refused here.
            if (!IsObjectRecord(type))
                in_.Fail("unexpected " + RecordName(type) + " between objects");
            ReadObject(type);
        }
        // Has to wait until all records are read, because a reference may name an object defined
        // later in the stream.
        ResolveReferences();
        const auto root = ids_.find(rootId);
        // The header gives the root by id, and that object need not be the first in the stream.
        if (root == ids_.end())
            in_.Fail("the root object " + std::to_string(rootId) + " is missing");
        document_.root = root->second;
        return std::move(document_);
    }

private:
    // Tells which records define an object with an id of its own. ReadObject relies on its callers
    // having checked this, as its default branch takes whatever is left to be an array.
    static bool IsObjectRecord(NrbfRecordType type) {
        switch (type) {
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
            case NrbfRecordType::BinaryObjectString:
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString:
                return true;
            default:
                return false;
        }
    }

    // Serves error messages only.
    static std::string RecordName(NrbfRecordType type) {
        switch (type) {
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
                return "untyped class record (not supported)";
            case NrbfRecordType::MethodCall:
            case NrbfRecordType::MethodReturn:
                return "remoting record (not supported)";
            case NrbfRecordType::ObjectNull:
            case NrbfRecordType::ObjectNullMultiple:
            case NrbfRecordType::ObjectNullMultiple256:
                return "null record";
            case NrbfRecordType::MemberReference:
                return "reference record";
            case NrbfRecordType::MemberPrimitiveTyped:
                return "primitive record";
            case NrbfRecordType::SerializedStreamHeader:
                return "second header";
            default:
                return "record type " + std::to_string(static_cast<int>(type));
        }
    }

    // Consumes 17 bytes: the record type and four 32-bit integers, of which the root id is the
    // first.
    std::int32_t ReadHeader() {
        if (in_.U8() != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
            in_.Fail("not a binary object stream (no header record)");
        }
        const std::int32_t rootId = in_.I32();
        in_.I32();  // header id: -1 without remoting headers
        const std::int32_t major = in_.I32();
        const std::int32_t minor = in_.I32();
        if (major != 1 || minor != 0) {
            in_.Fail("unsupported format version " + std::to_string(major) + "." +
                     std::to_string(minor));
        }
        return rootId;
    }

    void ReadLibrary() {
        const std::int32_t id = in_.I32();
        std::string name = in_.String();
        // emplace keeps the existing entry, so a repeated id is reported rather than silently
        // changing what the id means.
        if (!libraries_.emplace(id, std::move(name)).second) {
            in_.Fail("library id " + std::to_string(id) + " appears twice");
        }
    }

    // The library record must come before its first use. The returned reference stays valid as
    // more libraries are added, since an unordered_map does not move its elements.
    const std::string& LibraryNamed(std::int32_t id) {
        const auto found = libraries_.find(id);
        if (found == libraries_.end()) in_.Fail("unknown library id " + std::to_string(id));
        return found->second;
    }

    // Gives the object its document index and ties the stream id to it. A container therefore has
    // a lower index than the objects nested in it.
    std::uint32_t Register(std::int32_t id, NrbfDocument::Object object) {
        if (id == 0) in_.Fail("object id 0");
        const std::uint32_t index = document_.AddObject(std::move(object));
        if (!ids_.emplace(id, index).second) {
            in_.Fail("object id " + std::to_string(id) + " appears twice");
        }
        return index;
    }

    std::uint32_t ReadObject(NrbfRecordType type) {
        switch (type) {
            case NrbfRecordType::BinaryObjectString: {
                // Read in a statement of its own because the order in which function arguments are
                // evaluated is unspecified, and the id precedes the text in the stream.
                const std::int32_t id = in_.I32();
                return Register(id, NrbfDocument::StringObject{in_.String()});
            }
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes:
                return ReadClassObject(type);
            default:
                return ReadArrayObject(type);
        }
    }

    // --- classes -------------------------------------------------------------

    std::uint32_t ReadClassObject(NrbfRecordType type) {
        const std::int32_t id = in_.I32();
        std::uint32_t classIndex = 0;
        // This record carries no member list, only the id of an earlier object with the same
        // layout. If object 1 brought the class stored at index 0, an object 5 that names 1 gets
        // class index 0 too.
        if (type == NrbfRecordType::ClassWithId) {
            const std::int32_t metadataId = in_.I32();
            const auto found = metadata_.find(metadataId);
            if (found == metadata_.end()) {
                in_.Fail("object " + std::to_string(id) + " reuses the class of unknown object " +
                         std::to_string(metadataId));
            }
            classIndex = found->second;
        } else {
            classIndex = ReadClassInfo(type == NrbfRecordType::ClassWithMembersAndTypes);
            // Entered before the members are read, so an object nested in them can already reuse
            // this class. Only objects that bring a full description are entered, so a ClassWithId
            // cannot name another ClassWithId.
            metadata_.emplace(id, classIndex);
        }
        // An instance written inline in another object's slot, rather than at top level and
        // referred to, marks its class as a value type. One such instance is enough for the whole
        // class.
        if (depth_ > 0) document_.classes[classIndex].isValueType = true;
        // Registered with no values yet; ReadMemberValues stores them once all have been read.
        const std::uint32_t index = Register(id, NrbfDocument::ClassObject{classIndex, {}});
        ReadMemberValues(index, classIndex);
        return index;
    }

    // The stream stores members by column, not one by one: all names, then all type codes, then
    // the extra type data. For an Int32 and a String member that is two names, two codes, and one
    // primitive type code for the Int32 alone.
    std::uint32_t ReadClassInfo(bool withLibrary) {
        NrbfDocument::ClassInfo info;
        info.name = in_.String();
        const std::int32_t count = in_.Count("member count", 2);
        info.memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            info.memberNames.push_back(in_.String());
        std::vector<NrbfBinaryType> binaryTypes;
        for (std::int32_t i = 0; i < count; ++i)
            binaryTypes.push_back(ReadBinaryType());
        for (NrbfBinaryType binaryType : binaryTypes) {
            info.memberTypes.push_back(ReadTypeInfo(binaryType));
        }
        // The library id follows all the member data, so it cannot be read any earlier.
        if (withLibrary) info.libraryName = LibraryNamed(in_.I32());
        return document_.AddClass(std::move(info));
    }

    NrbfBinaryType ReadBinaryType() {
        const std::uint8_t code = in_.U8();
        // Checked before the cast, since ReadTypeInfo would accept an unknown code in its default
        // branch.
        if (!IsNrbfBinaryType(code)) in_.Fail("unknown member type " + std::to_string(code));
        return static_cast<NrbfBinaryType>(code);
    }

    NrbfPrimitiveType ReadPrimitiveType() {
        const std::uint8_t code = in_.U8();
        if (!IsNrbfPrimitiveType(code)) in_.Fail("unknown primitive type " + std::to_string(code));
        return static_cast<NrbfPrimitiveType>(code);
    }

    MemberType ReadTypeInfo(NrbfBinaryType binaryType) {
        switch (binaryType) {
            case NrbfBinaryType::Primitive:
                return MemberType::Primitive(ReadPrimitiveType());
            case NrbfBinaryType::PrimitiveArray:
                return MemberType::PrimitiveArray(ReadPrimitiveType());
            case NrbfBinaryType::SystemClass:
                return MemberType::SystemClass(in_.String());
            case NrbfBinaryType::Class: {
                // The name comes before the library id in the stream, so it is read first in its
                // own statement.
                std::string name = in_.String();
                return MemberType::Class(std::move(name), LibraryNamed(in_.I32()));
            }
            // The remaining types carry no extra data; the code alone describes them.
            default: {
                MemberType type;
                type.binaryType = binaryType;
                return type;
            }
        }
    }

    // Collects the values locally and looks the object up by index only at the end. Nested objects
    // are added to the same list meanwhile, so a reference taken before the loop could be left
    // dangling.
    void ReadMemberValues(std::uint32_t index, std::uint32_t classIndex) {
        const std::size_t count = document_.classes[classIndex].memberTypes.size();
        std::vector<Value> values;
        values.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Copied: reading a nested object may grow the class table.
            const SlotType type = SlotTypeOf(document_.classes[classIndex].memberTypes[i]);
            // Null runs are refused for members, so the slot always stands for one value.
            Slot slot = ReadSlot(type, index, static_cast<std::uint32_t>(i), false);
            values.push_back(std::move(slot.value));
        }
        std::get<NrbfDocument::ClassObject>(document_.objects[index]).values = std::move(values);
    }

    // --- values --------------------------------------------------------------

    NrbfPrimitive ReadPrimitive(NrbfPrimitiveType type) {
        switch (type) {
            case NrbfPrimitiveType::Char:
                // A char is stored as UTF-8 and varies in length, so it cannot be read as a
                // fixed-size value.
                return NrbfPrimitive::Char(in_.Utf8Char());
            case NrbfPrimitiveType::Decimal:
                return ReadDecimal();
            default:
                return NrbfPrimitive::FromBits(type, in_.Fixed(NrbfFixedSize(type)));
        }
    }

    // Accepts an optional minus sign, digits and at most one point, with at least one digit.
    // "-12.50", ".5" and "5." pass; "", "-", "+1" and "1e5" fail. The text is kept as read, so
    // trailing zeros survive.
    NrbfPrimitive ReadDecimal() {
        std::string text = in_.String();
        std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
        std::size_t digits = 0;
        bool point = false;
        for (; i < text.size(); ++i) {
            if (text[i] >= '0' && text[i] <= '9') {
                ++digits;
            } else if (text[i] == '.' && !point) {
                point = true;
            } else {
                break;
            }
        }
        // The loop stops at the first character that does not fit: "1.2.3" stops at index 3 of 5
        // and fails.
        if (digits == 0 || i != text.size()) in_.Fail("decimal value is not a number");
        return NrbfPrimitive::Decimal(std::move(text));
    }

    /// The value of one member or array slot whose declared type is `type`.
    Slot ReadSlot(SlotType type, std::uint32_t object, std::uint32_t slot, bool inArray) {
        // A slot declared primitive holds the bare value with no record type byte in front of it.
        if (type.binaryType == NrbfBinaryType::Primitive) {
            return {Value::Of(ReadPrimitive(type.primitiveType))};
        }
        // Loops because library records may stand before the value. In the switch, continue goes
        // on to the next record, while break leads to the failure below.
        while (true) {
            const auto record = static_cast<NrbfRecordType>(in_.U8());
            switch (record) {
                case NrbfRecordType::BinaryLibrary:
                    ReadLibrary();
                    continue;
                case NrbfRecordType::ObjectNull:
                    return {Value::Null()};
                case NrbfRecordType::ObjectNullMultiple256:
                    if (inArray) return {Value::Null(), ReadNullRun(in_.U8())};
                    break;
                case NrbfRecordType::ObjectNullMultiple:
                    if (inArray) return {Value::Null(), ReadNullRun(in_.I32())};
                    break;
                case NrbfRecordType::MemberReference:
                    // Index 0 is a placeholder until ResolveReferences runs. All references take
                    // this route, even when the target is already known.
                    fixups_.push_back({object, slot, in_.I32()});
                    return {Value::Ref(0)};
                case NrbfRecordType::MemberPrimitiveTyped:
                    return {Value::Of(ReadPrimitive(ReadPrimitiveType()))};
                default:
                    if (IsObjectRecord(record)) return {Value::Ref(ReadNestedObject(record))};
                    break;
            }
            in_.Fail("unexpected " + RecordName(record) + " as a value");
        }
    }

    // Takes 64 bits so that both the one-byte and the signed 32-bit count fit. Zero is refused
    // because ReadItems takes a nullRun of 0 as a single value, and a negative count would turn
    // into a huge one.
    std::uint32_t ReadNullRun(std::int64_t count) {
        if (count < 1) in_.Fail("null run of " + std::to_string(count));
        return static_cast<std::uint32_t>(count);
    }

    std::uint32_t ReadNestedObject(NrbfRecordType record) {
        // Bounds the recursion, so that deeply nested input ends in an error instead of exhausting
        // the call stack. The count is not restored when reading throws, as the parser is then
        // discarded.
        if (++depth_ > NrbfReader::kMaxDepth) in_.Fail("objects nested too deeply");
        const std::uint32_t index = ReadObject(record);
        --depth_;
        return index;
    }

    // --- arrays --------------------------------------------------------------

    std::uint32_t ReadArrayObject(NrbfRecordType type) {
        NrbfDocument::ArrayObject array;
        const std::int32_t id = in_.I32();
        if (type == NrbfRecordType::BinaryArray) {
            ReadBinaryArrayHeader(array);
        } else {
            // The single-dimension records store just one length. ArraySingleObject has no type
            // data either and keeps the default element type of ArrayObject.
            array.lengths.push_back(in_.Count("array length", 0));
            if (type == NrbfRecordType::ArraySinglePrimitive) {
                array.elementType = MemberType::Primitive(ReadPrimitiveType());
            } else if (type == NrbfRecordType::ArraySingleString) {
                array.elementType = MemberType::String();
            }
        }
        // Must come before ReadItems, which reserves memory for this many values, and before the
        // array is moved into the document.
        const std::size_t count = SlotCount(array);
        const std::uint32_t index = Register(id, std::move(array));
        ReadItems(index, count);
        return index;
    }

    void ReadBinaryArrayHeader(NrbfDocument::ArrayObject& array) {
        const std::uint8_t shape = in_.U8();
        if (!IsNrbfArrayShape(shape)) in_.Fail("unknown array shape " + std::to_string(shape));
        array.shape = static_cast<NrbfArrayShape>(shape);
        const std::int32_t rank = in_.Count("array rank", 4);
        const bool rectangular = array.shape == NrbfArrayShape::Rectangular ||
                                 array.shape == NrbfArrayShape::RectangularOffset;
        // Only the rectangular shapes may have several dimensions. 32 is the most a .NET array can
        // have.
        if (rank < 1 || rank > 32 || (!rectangular && rank != 1)) {
            in_.Fail("array rank " + std::to_string(rank) + " does not fit its shape");
        }
        for (std::int32_t i = 0; i < rank; ++i)
            array.lengths.push_back(in_.Count("array length", 0));
        // One bound for each dimension, stored after all the lengths; negative bounds are allowed.
        if (NrbfHasLowerBounds(array.shape)) {
            for (std::int32_t i = 0; i < rank; ++i)
                array.lowerBounds.push_back(in_.I32());
        }
        array.elementType = ReadTypeInfo(ReadBinaryType());
    }

    /// The number of slots of an array, charged against the budget.
    std::size_t SlotCount(const NrbfDocument::ArrayObject& array) {
        std::uint64_t count = 1;
        for (std::int32_t length : array.lengths) {
            count *= static_cast<std::uint64_t>(length);
            // Stopping here keeps the product from wrapping: four lengths of 65536 would multiply
            // to 2^64, which wraps to 0 and would pass the check below.
            if (count > slotBudget_) break;
        }
        if (count > slotBudget_) {
            in_.Fail("array of " + std::to_string(count) + " elements is more than a stream of " +
                     std::to_string(in_.Size()) + " bytes can hold");
        }
        // Primitive items need real bytes, so the claimed count is held against what is left: 100
        // Int32 values need 400 bytes. Types without a fixed size count as at least one byte each.
        // Other arrays skip this, since one short null record can fill many slots.
        const bool primitive = array.elementType.binaryType == NrbfBinaryType::Primitive;
        const int size = primitive ? NrbfFixedSize(array.elementType.primitiveType) : 0;
        if (primitive &&
            count * static_cast<std::uint64_t>(size > 0 ? size : 1) > in_.Remaining()) {
            in_.Fail("array of " + std::to_string(count) + " values exceeds the " +
                     std::to_string(in_.Remaining()) + " bytes left");
        }
        // The budget is shared by all arrays of the stream, so many small records cannot each
        // claim the full allowance.
        slotBudget_ -= count;
        return static_cast<std::size_t>(count);
    }

    void ReadItems(std::uint32_t index, std::size_t count) {
        // Copied for the same reason as in ReadMemberValues: reading items can add objects and
        // move this array.
        const SlotType type =
            SlotTypeOf(std::get<NrbfDocument::ArrayObject>(document_.objects[index]).elementType);
        std::vector<Value> items;
        items.reserve(count);
        const bool chars = type.binaryType == NrbfBinaryType::Primitive &&
                           type.primitiveType == NrbfPrimitiveType::Char;
        while (items.size() < count) {
            if (chars) {
                ReadCharItem(items, count);
                continue;
            }
            // The slot number passed is the position where the value is about to be pushed, so a
            // fixup recorded for it finds its place later.
            Slot slot = ReadSlot(type, index, static_cast<std::uint32_t>(items.size()), true);
            if (slot.nullRun == 0) {
                items.push_back(std::move(slot.value));
                continue;
            }
            // With 10 slots and 4 filled, a run of 6 completes the array and a run of 7 fails.
            // Subtracting on the right avoids an overflow in the sum.
            if (slot.nullRun > count - items.size()) {
                in_.Fail("null run of " + std::to_string(slot.nullRun) + " overruns the array");
            }
            items.resize(items.size() + slot.nullRun);
        }
        std::get<NrbfDocument::ArrayObject>(document_.objects[index]).items = std::move(items);
    }

    /// A char array holds UTF-8 text: a 4-byte sequence is two chars, a
    /// surrogate pair.
    void ReadCharItem(std::vector<Value>& items, std::size_t count) {
        const std::uint32_t code = in_.Utf8CodePoint();
        if (code <= 0xffff) {
            items.push_back(Value::Of(NrbfPrimitive::Char(static_cast<char16_t>(code))));
            return;
        }
        // Checked before pushing, as the pair must not make the array longer than its declared
        // count.
        if (count - items.size() < 2) in_.Fail("char array ends inside a surrogate pair");
        // U+1F600 gives offset 0xF600: the upper ten bits are 0x3D, hence 0xD83D, and the lower
        // ten are 0x200, hence 0xDE00.
        const std::uint32_t offset = code - 0x10000;
        items.push_back(
            Value::Of(NrbfPrimitive::Char(static_cast<char16_t>(0xd800 + (offset >> 10)))));
        items.push_back(
            Value::Of(NrbfPrimitive::Char(static_cast<char16_t>(0xdc00 + (offset & 0x3ff)))));
    }

    // --- references ----------------------------------------------------------

    void ResolveReferences() {
        // Needs the values and items of all objects in place, because it overwrites the
        // placeholders there. Cycles need no special care, as only indexes are written.
        for (const Fixup& fixup : fixups_) {
            const auto target = ids_.find(fixup.id);
            if (target == ids_.end()) {
                in_.Fail("reference to object " + std::to_string(fixup.id) +
                         ", which the stream never defines");
            }
            ValueAt(fixup).object = target->second;
        }
    }

    // Fixups are recorded only while members or items are read, so the holder is a class instance
    // or an array, never a string.
    Value& ValueAt(const Fixup& fixup) {
        NrbfDocument::Object& object = document_.objects[fixup.object];
        if (auto* instance = std::get_if<NrbfDocument::ClassObject>(&object)) {
            return instance->values[fixup.slot];
        }
        return std::get<NrbfDocument::ArrayObject>(object).items[fixup.slot];
    }

    NrbfByteReader in_;
    NrbfDocument document_;
    // Stream object id to document index. Ids may be negative; only 0 is refused.
    std::unordered_map<std::int32_t, std::uint32_t> ids_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    // Id of an object that brought a class description, to that class's index in the document.
    std::unordered_map<std::int32_t, std::uint32_t> metadata_;
    std::vector<Fixup> fixups_;
    std::size_t slotBudget_;
    // Number of enclosing objects being read inline; 0 at top level, which ReadClassObject uses to
    // tell the two cases apart.
    int depth_ = 0;
};

}  // namespace

// Reports failures through the result, with the parser's own message for malformed input.
NrbfResult<NrbfDocument> NrbfReader::Read(std::span<const std::uint8_t> bytes) {
    try {
        return StreamParser(bytes).Parse();
    } catch (const NrbfFormatError& error) {
        return NrbfResult<NrbfDocument>::Failure(error.what());
    } catch (const std::bad_alloc&) {
        return NrbfResult<NrbfDocument>::Failure("out of memory while reading the stream");
    } catch (const std::exception& error) {
        return NrbfResult<NrbfDocument>::Failure(std::string("cannot read: ") + error.what());
    }
}
