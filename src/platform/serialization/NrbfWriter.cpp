/*
 * Serializes an object graph through a first-in, first-out queue that starts with the root. Write
 * validates the document, emits the header, then takes objects off the queue; writing one numbers
 * the objects it refers to and queues those met for the first time, while strings and in-place
 * structs bypass the queue. Objects, structs and libraries draw ids from one counter, so the order
 * of lookups decides the numbers in the output and must be kept even where two calls look
 * independent. Problems are thrown as WriteError and become a failed result in NrbfWriter::Write.
 */
#include "platform/serialization/NrbfWriter.h"

#include <deque>
#include <new>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "platform/serialization/NrbfReader.h"
#include "platform/serialization/detail/NrbfByteWriter.h"
#include "platform/serialization/detail/NrbfRecordType.h"

using citybus::detail::NrbfByteWriter;
using citybus::detail::NrbfRecordType;

namespace {

using Value = NrbfDocument::Value;
using MemberType = NrbfDocument::MemberType;

// Abandons the half-built stream from any depth; its text becomes the failure message unchanged.
class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An object waiting to be written; `viaMember` when a class member (not an
/// array slot, not the root) scheduled it, which decides whether the formatter
/// looks up its library again when it gets to it.
struct Pending {
    // Index into the document's objects, not a stream id; the id is taken from ids_ when the
    // object is written.
    std::uint32_t object;
    bool viaMember;
};

/// Where the formatter first described a class.
struct Metadata {
    // Negative when the object that carries the description was a struct written in place.
    std::int32_t objectId;
    // Kept so that a later class of the same name can be compared with this one member by member.
    std::uint32_t classIndex;
};

// Holds the whole state of one stream. The buffer is moved out at the end and the ids are not
// reset, so an instance serves a single Write call.
class GraphWriter {
public:
    explicit GraphWriter(const NrbfDocument& document)
        : document_(document),
          ids_(document.objects.size(), kNoId),
          classRecords_(document.classes.size(), kNoId) {}

    std::vector<std::uint8_t> Write() {
        // Must come first: the code below indexes objects, classes and values without range checks
        // of its own.
        if (std::string fault = document_.Validate(); !fault.empty()) throw WriteError(fault);
        bool isNew = false;
        // The header holds the root's id, so the root is numbered before anything is written. As
        // the first lookup it gets 1.
        const std::int32_t rootId = ObjectId(document_.root, isNew);
        out_.U8(static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader));
        out_.I32(rootId);
        out_.I32(-1);
        out_.I32(1);
        out_.I32(0);
        queue_.push_back({document_.root, false});
        while (!queue_.empty()) {
            const Pending next = queue_.front();
            queue_.pop_front();
            // WriteClass has already looked up the library of an object scheduled by a member. The
            // root and array items had no such lookup, and a library record must precede the
            // object that names it.
            if (!next.viaMember) LibraryId(document_.LibraryOf(next.object));
            WriteObject(next.object, ids_[next.object]);
        }
        FlushNulls();
        out_.U8(static_cast<std::uint8_t>(NrbfRecordType::MessageEnd));
        return std::move(out_.Bytes());
    }

private:
    // --- ids, as the formatter hands them out ----------------------------------

    /// Every lookup but a repeat of the one just before uses up a number, even
    /// when the object already has one.
    std::int32_t ObjectId(std::uint32_t object, bool& isNew) {
        isNew = false;
        // Looking up A, A, B, A, C on a fresh counter returns 1, 1, 2, 1, 4: the second A repeats
        // the lookup just before and costs nothing, while the third uses up 3 without receiving
        // it.
        if (hasPrevious_ && previous_ == object) return previousId_;
        isNew = ids_[object] == kNoId;
        if (isNew) ids_[object] = nextId_;
        ++nextId_;
        hasPrevious_ = true;
        previous_ = object;
        previousId_ = ids_[object];
        return previousId_;
    }

    /// Structs written in place get a negative number of their own.
    std::int32_t InlineId() { return -(nextId_++); }

    /// The id of a library, announcing it on first use. Empty names are the
    /// runtime's own library, which is never announced.
    std::int32_t LibraryId(std::string_view name) {
        if (name.empty()) return 0;
        const std::string key(name);
        if (const auto found = libraries_.find(key); found != libraries_.end())
            return found->second;
        // Taken from the counter that objects use, so a first announcement shifts all later ids.
        // Clearing hasPrevious_ below makes even a repeat of the last object use up a number.
        const std::int32_t id = nextId_++;
        hasPrevious_ = false;  // the formatter numbers a fresh name string
        libraries_.emplace(key, id);
        // Nulls counted so far stand for slots before this point, so they go out ahead of the
        // library record.
        FlushNulls();
        out_.U8(static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary));
        out_.I32(id);
        out_.String(name);
        return id;
    }

    // Writes the counted run in its shortest form and clears it: 1 null is a bare ObjectNull, 5
    // get a one-byte count, and 256, which no longer fits a byte, an int32 count. It has to run
    // before another record is emitted, or the nulls would land behind the value that follows
    // them.
    void FlushNulls() {
        if (pendingNulls_ == 0) return;
        if (pendingNulls_ == 1) {
            out_.U8(static_cast<std::uint8_t>(NrbfRecordType::ObjectNull));
        } else if (pendingNulls_ < 256) {
            out_.U8(static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple256));
            out_.U8(static_cast<std::uint8_t>(pendingNulls_));
        } else {
            out_.U8(static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple));
            out_.I32(static_cast<std::int32_t>(pendingNulls_));
        }
        pendingNulls_ = 0;
    }

    // --- objects ---------------------------------------------------------------

    void WriteObject(std::uint32_t object, std::int32_t id) {
        // Only a root string gets here; strings in members and arrays go through WriteString and
        // are not queued.
        if (const auto* text = document_.StringAt(object)) {
            FlushNulls();
            out_.U8(static_cast<std::uint8_t>(NrbfRecordType::BinaryObjectString));
            out_.I32(id);
            out_.String(text->text);
        } else if (const auto* array = document_.ArrayAt(object)) {
            WriteArray(*array, id);
        } else {
            WriteClass(*document_.ClassAt(object), id);
        }
    }

    void WriteClass(const NrbfDocument::ClassObject& object, std::int32_t id) {
        const NrbfDocument::ClassInfo& info = document_.ClassOf(object);
        // The formatter looks up the library of every member that is not a
        // primitive or a string before it writes the class record.
        for (std::size_t i = 0; i < info.memberTypes.size(); ++i) {
            const MemberType& type = info.memberTypes[i];
            if (type.binaryType == NrbfBinaryType::Primitive ||
                type.binaryType == NrbfBinaryType::String) {
                continue;
            }
            // Announcing a library writes a record of its own, which must not split the class
            // record, hence this separate pass. A reference counts by the object it points to, a
            // null by the declared type, and a boxed primitive needs no lookup.
            const Value& value = object.values[i];
            if (value.IsReference()) LibraryId(document_.LibraryOf(value.object));
            if (value.IsNull()) LibraryId(type.libraryName);
        }
        WriteClassRecord(object.classIndex, id);
        // The values carry no names, so they have to follow in the order of the member list.
        for (std::size_t i = 0; i < info.memberTypes.size(); ++i) {
            WriteMember(info, i, object.values[i]);
        }
    }

    static bool SameMembers(const NrbfDocument::ClassInfo& a, const NrbfDocument::ClassInfo& b) {
        // Order counts too, since after a ClassWithId record the values are decoded by the earlier
        // description.
        return a.memberNames == b.memberNames && a.memberTypes == b.memberTypes;
    }

    // Chooses between a short record that names an earlier description and a full one.
    // classRecords_ remembers the answer per class index, while metadata_ finds a description
    // written for another index with the same name and members.
    void WriteClassRecord(std::uint32_t classIndex, std::int32_t id) {
        const NrbfDocument::ClassInfo& info = document_.classes[classIndex];
        if (classRecords_[classIndex] == kNoId) {
            // The formatter matches classes by name and members.
            const auto known = metadata_.find(info.name);
            if (known != metadata_.end() &&
                SameMembers(document_.classes[known->second.classIndex], info)) {
                classRecords_[classIndex] = known->second.objectId;
            }
        }
        if (classRecords_[classIndex] != kNoId) {
            FlushNulls();
            out_.U8(static_cast<std::uint8_t>(NrbfRecordType::ClassWithId));
            out_.I32(id);
            out_.I32(classRecords_[classIndex]);
            return;
        }
        const auto known = metadata_.find(info.name);
        // Normally announced already; a document whose member types name other
        // libraries than their values gets them announced here.
        const std::int32_t libraryId = LibraryId(info.libraryName);
        // WriteTypeInfo needs these ids while the class record is being written, when it is too
        // late to announce a library.
        for (const MemberType& type : info.memberTypes)
            LibraryId(type.libraryName);
        FlushNulls();
        const bool system = info.libraryName.empty();
        out_.U8(static_cast<std::uint8_t>(system ? NrbfRecordType::SystemClassWithMembersAndTypes
                                                 : NrbfRecordType::ClassWithMembersAndTypes));
        out_.I32(id);
        out_.String(info.name);
        out_.I32(static_cast<std::int32_t>(info.memberNames.size()));
        for (const std::string& name : info.memberNames)
            out_.String(name);
        // The type bytes of all members come before the extra data of any, so this loop and the
        // next cannot be merged.
        for (const MemberType& type : info.memberTypes) {
            out_.U8(static_cast<std::uint8_t>(type.binaryType));
        }
        for (const MemberType& type : info.memberTypes)
            WriteTypeInfo(type);
        if (!system) out_.I32(libraryId);
        // The first description under a name keeps the entry. A class with the same name but other
        // members is written in full and not remembered, so each later object of it is described
        // in full again. Registering before the member values are written lets structs nested in
        // them refer back to this record.
        if (known == metadata_.end()) {
            metadata_.emplace(info.name, Metadata{id, classIndex});
            classRecords_[classIndex] = id;
        }
    }

    // Adds what the type byte leaves open. String, Object, ObjectArray and StringArray need
    // nothing more and take the default.
    void WriteTypeInfo(const MemberType& type) {
        switch (type.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                out_.U8(static_cast<std::uint8_t>(type.primitiveType));
                break;
            case NrbfBinaryType::SystemClass:
                out_.String(type.className);
                break;
            case NrbfBinaryType::Class: {
                // An empty library name is never entered in libraries_, so a Class type without
                // one ends in the error below.
                const auto library = libraries_.find(type.libraryName);
                if (library == libraries_.end()) {
                    throw WriteError("class type " + type.className + " names no library");
                }
                out_.String(type.className);
                out_.I32(library->second);
                break;
            }
            default:
                break;
        }
    }

    void WriteMember(const NrbfDocument::ClassInfo& info, std::size_t index, const Value& value) {
        const MemberType& type = info.memberTypes[index];
        if (type.binaryType == NrbfBinaryType::Primitive) {
            // The class record already states the type and the raw value goes out untagged, so a
            // null or a value of another size would shift the bytes after it.
            if (!value.IsPrimitive() || value.primitive.Type() != type.primitiveType) {
                throw WriteError(info.name + "." + info.memberNames[index] +
                                 " must hold a primitive of type " +
                                 std::string(NrbfTypeName(type.primitiveType)));
            }
            WriteRaw(value.primitive);
            return;
        }
        WriteSlot(type, value, true, info.name + "." + info.memberNames[index]);
    }

    /// A value written as a record: null, a boxed primitive, a string, or an
    /// object (in place for structs, else by reference).
    void WriteSlot(const MemberType& type, const Value& value, bool viaMember,
                   const std::string& where) {
        // Only class members bring a null here, because WriteArray counts its own.
        if (value.IsNull()) {
            FlushNulls();
            out_.U8(static_cast<std::uint8_t>(NrbfRecordType::ObjectNull));
            return;
        }
        if (value.IsPrimitive()) {
            if (type.binaryType == NrbfBinaryType::String) {
                throw WriteError(where + " is declared String but holds a primitive");
            }
            FlushNulls();
            // The declaration does not tell which primitive is boxed in the slot, so the value
            // carries its type code.
            out_.U8(static_cast<std::uint8_t>(NrbfRecordType::MemberPrimitiveTyped));
            out_.U8(static_cast<std::uint8_t>(value.primitive.Type()));
            WriteRaw(value.primitive);
            return;
        }
        CheckTarget(type, value.object, where);
        if (document_.StringAt(value.object)) {
            WriteString(value.object);
        } else if (IsInlineStruct(type, value.object)) {
            WriteInlineStruct(value.object, where);
        } else {
            Schedule(value.object, viaMember);
        }
    }

    /// A slot declared String holds strings only; other declarations (Object,
    /// an interface, a base class) may hold anything.
    void CheckTarget(const MemberType& type, std::uint32_t object, const std::string& where) {
        if (type.binaryType == NrbfBinaryType::String && !document_.StringAt(object)) {
            throw WriteError(where + " is declared String but holds an object");
        }
    }

    // A struct in a slot declared Object is boxed and therefore queued and referenced like any
    // other object.
    bool IsInlineStruct(const MemberType& type, std::uint32_t object) const {
        const auto* instance = document_.ClassAt(object);
        return instance && document_.ClassOf(*instance).isValueType &&
               type.binaryType != NrbfBinaryType::Object;
    }

    void WriteInlineStruct(std::uint32_t object, const std::string& where) {
        // One level short of the reader's limit, so a string inside the deepest
        // struct still reads back.
        if (++depth_ >= NrbfReader::kMaxDepth) {
            throw WriteError(where + ": structs nested too deeply");
        }
        // The argument is evaluated first, so the struct takes its number before anything inside
        // it: if the counter stands at 7 it gets -7, and the next new id is 8. This id is not
        // stored in ids_, so a struct held by two slots is written out twice.
        WriteClass(*document_.ClassAt(object), InlineId());
        // Skipped when WriteClass throws; the writer is then discarded together with its count.
        --depth_;
    }

    void WriteString(std::uint32_t object) {
        bool isNew = false;
        // Needed for known strings too, because the lookup itself can use up a number.
        const std::int32_t id = ObjectId(object, isNew);
        FlushNulls();
        if (!isNew) {
            WriteReference(id);
            return;
        }
        out_.U8(static_cast<std::uint8_t>(NrbfRecordType::BinaryObjectString));
        out_.I32(id);
        out_.String(document_.StringAt(object)->text);
    }

    void Schedule(std::uint32_t object, bool viaMember) {
        bool isNew = false;
        const std::int32_t id = ObjectId(object, isNew);
        // Queued only when first numbered, so an object is written once and a cycle comes to an
        // end. The reference below may point ahead to an object still waiting.
        if (isNew) queue_.push_back({object, viaMember});
        FlushNulls();
        WriteReference(id);
    }

    void WriteReference(std::int32_t id) {
        out_.U8(static_cast<std::uint8_t>(NrbfRecordType::MemberReference));
        out_.I32(id);
    }

    // Writes the bare value without a type code. Decimal and Char need their own cases because
    // NrbfFixedSize gives 0 for them.
    void WriteRaw(const NrbfPrimitive& value) {
        switch (value.Type()) {
            case NrbfPrimitiveType::Decimal:
                out_.String(value.AsDecimal());
                break;
            case NrbfPrimitiveType::Char: {
                const char16_t unit = value.AsChar();
                // Such a code unit has no UTF-8 form by itself. Char arrays take another way and
                // write a replacement, see WriteCharItem.
                if (unit >= 0xd800 && unit <= 0xdfff) {
                    throw WriteError("a single char cannot be half of a surrogate pair");
                }
                out_.CodePoint(unit);
                break;
            }
            default:
                out_.Fixed(value.Bits(), NrbfFixedSize(value.Type()));
                break;
        }
    }

    // --- arrays ----------------------------------------------------------------

    void WriteArray(const NrbfDocument::ArrayObject& array, std::int32_t id) {
        const MemberType& element = array.elementType;
        // Has to precede the array record, whose header may name this library's id through
        // WriteTypeInfo.
        if (element.binaryType != NrbfBinaryType::Primitive) LibraryId(element.libraryName);
        FlushNulls();
        // The compact records cover one-dimensional arrays of primitives, strings and Object.
        // Others, such as an array of a named class, take the general BinaryArray header.
        const bool single = array.shape == NrbfArrayShape::Single && array.lengths.size() == 1;
        if (single && element.binaryType == NrbfBinaryType::Primitive) {
            WriteArrayHeader(NrbfRecordType::ArraySinglePrimitive, id, array.lengths[0]);
            out_.U8(static_cast<std::uint8_t>(element.primitiveType));
            WritePrimitiveItems(array);
            return;
        }
        if (single && element.binaryType == NrbfBinaryType::String) {
            WriteArrayHeader(NrbfRecordType::ArraySingleString, id, array.lengths[0]);
        } else if (single && element.binaryType == NrbfBinaryType::Object) {
            WriteArrayHeader(NrbfRecordType::ArraySingleObject, id, array.lengths[0]);
        } else {
            WriteBinaryArrayHeader(array, id);
        }
        // Reached by primitive arrays that needed the general header, such as a rectangular one of
        // 2 by 3.
        if (element.binaryType == NrbfBinaryType::Primitive) {
            WritePrimitiveItems(array);
            return;
        }
        // In the other shapes the flush after each increment keeps the run at 1, which gives one
        // ObjectNull per empty slot.
        const bool packNulls =
            array.shape == NrbfArrayShape::Single || array.shape == NrbfArrayShape::SingleOffset;
        for (const Value& item : array.items) {
            if (item.IsNull()) {
                ++pendingNulls_;
                if (!packNulls) FlushNulls();
                continue;
            }
            // Whatever record the slot writes first also flushes the nulls counted before it.
            WriteSlot(element, item, false, "array item");
        }
        // Nulls at the tail have no following item to flush them and must not run over into the
        // next object.
        FlushNulls();
    }

    void WriteArrayHeader(NrbfRecordType type, std::int32_t id, std::int32_t length) {
        out_.U8(static_cast<std::uint8_t>(type));
        out_.I32(id);
        out_.I32(length);
    }

    void WriteBinaryArrayHeader(const NrbfDocument::ArrayObject& array, std::int32_t id) {
        out_.U8(static_cast<std::uint8_t>(NrbfRecordType::BinaryArray));
        out_.I32(id);
        out_.U8(static_cast<std::uint8_t>(array.shape));
        out_.I32(static_cast<std::int32_t>(array.lengths.size()));
        // One length per dimension: a 2 by 3 array writes the rank 2, then 2 and 3.
        for (std::int32_t length : array.lengths)
            out_.I32(length);
        if (NrbfHasLowerBounds(array.shape)) {
            for (std::int32_t bound : array.lowerBounds)
                out_.I32(bound);
        }
        out_.U8(static_cast<std::uint8_t>(array.elementType.binaryType));
        WriteTypeInfo(array.elementType);
    }

    void WritePrimitiveItems(const NrbfDocument::ArrayObject& array) {
        const NrbfPrimitiveType type = array.elementType.primitiveType;
        for (std::size_t i = 0; i < array.items.size(); ++i) {
            const Value& item = array.items[i];
            // Items are untagged too, so their type is checked against the one the header
            // announced.
            if (!item.IsPrimitive() || item.primitive.Type() != type) {
                throw WriteError("an array of " + std::string(NrbfTypeName(type)) +
                                 " holds another value");
            }
            if (type == NrbfPrimitiveType::Char) {
                // Adds 1 after a surrogate pair, so that the loop's own step passes over the low
                // half already written.
                i += WriteCharItem(array, i);
            } else {
                WriteRaw(item.primitive);
            }
        }
    }

    /// Chars of an array are written as UTF-8 text: a surrogate pair becomes
    /// one 4-byte sequence, a lone surrogate the replacement character.
    /// Returns how many further items it consumed.
    std::size_t WriteCharItem(const NrbfDocument::ArrayObject& array, std::size_t i) {
        constexpr std::uint32_t kReplacement = 0xfffd;
        const char16_t unit = array.items[i].primitive.AsChar();
        // A high half in the last slot fails the bound test and ends as the replacement. In hex,
        // d83d followed by de00 gives 10000 + (3d << 10) + 200 = 1f600.
        if (unit >= 0xd800 && unit <= 0xdbff && i + 1 < array.items.size()) {
            const NrbfPrimitive& next = array.items[i + 1].primitive;
            if (next.Type() == NrbfPrimitiveType::Char && next.AsChar() >= 0xdc00 &&
                next.AsChar() <= 0xdfff) {
                out_.CodePoint(0x10000 + ((unit - 0xd800u) << 10) + (next.AsChar() - 0xdc00u));
                return 1;
            }
        }
        out_.CodePoint(unit >= 0xd800 && unit <= 0xdfff ? kReplacement : unit);
        return 0;
    }

    const NrbfDocument& document_;
    NrbfByteWriter out_;
    // Ids start at 1 and struct ids are below 0, which leaves 0 free to mark an entry as not yet
    // numbered.
    static constexpr std::int32_t kNoId = 0;

    /// Per object: its id once numbered.
    std::vector<std::int32_t> ids_;
    /// Per class: the id of the object whose record describes it, once written.
    std::vector<std::int32_t> classRecords_;
    // Holds just the libraries already announced, by name.
    std::unordered_map<std::string, std::int32_t> libraries_;
    // The first full description written under each class name.
    std::unordered_map<std::string, Metadata> metadata_;
    std::deque<Pending> queue_;
    std::int32_t nextId_ = 1;
    // previous_ and previousId_ count only while this is true: not before the first lookup, nor
    // right after a new library.
    bool hasPrevious_ = false;
    std::uint32_t previous_ = 0;
    std::int32_t previousId_ = 0;
    // Nulls of the current array that are counted but not yet written.
    std::uint32_t pendingNulls_ = 0;
    int depth_ = 0;
};

}  // namespace

NrbfResult<std::vector<std::uint8_t>> NrbfWriter::Write(const NrbfDocument& document) {
    // The two specific handlers stand before std::exception, which would otherwise catch their
    // errors as well and put its prefix before the text.
    try {
        return GraphWriter(document).Write();
    } catch (const WriteError& error) {
        return NrbfResult<std::vector<std::uint8_t>>::Failure(error.what());
    } catch (const std::bad_alloc&) {
        return NrbfResult<std::vector<std::uint8_t>>::Failure("out of memory while writing");
    } catch (const std::exception& error) {
        return NrbfResult<std::vector<std::uint8_t>>::Failure(std::string("cannot write: ") +
                                                              error.what());
    }
}
