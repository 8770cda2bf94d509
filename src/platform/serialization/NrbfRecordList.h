#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/serialization/NrbfDocument.h"
#include "platform/serialization/NrbfField.h"
#include "platform/serialization/NrbfRecordLayout.h"
#include "platform/serialization/NrbfResult.h"

/// A .NET `List<T>` of flat records (the save slots, a profile's vehicles) as
/// the binary formatter stores it: the runtime's generic list class with the
/// members `_items` (the backing array; its length is the list's capacity and
/// the slots past the count are null), `_size` and `_version`.
///
/// Writing gives the bytes the formatter writes for a list built by calling
/// `Add` once per record, unless the options say otherwise. Reading accepts
/// what the formatter writes: a backing array longer than the count, strings
/// shared between records, records shared between slots, null runs.
///
/// Used by the persistence code to load and save its files and by `citybus
/// orv`. Nothing here throws; failures are results.
class NrbfRecordList {
public:
    /// One record: a field per member of the layout, in the layout's order.
    using Record = std::vector<NrbfField>;

    /// Which equal strings the written list stores once.
    enum class StringSharing {
        /// Every occurrence of a text after the first refers back to it, as for
        /// a .NET list whose equal strings are one object (literals, a text
        /// copied from record to record): the common case.
        EqualTexts,
        /// Every string its own object, except the empty string, which .NET
        /// always shares: as for texts built at run time.
        EmptyOnly,
    };

    struct WriteOptions {
        /// Length of the backing array; default: what `Add` calls grow it to.
        std::optional<std::int32_t> capacity;
        /// The list's change counter; default: one per `Add`, the record count.
        std::optional<std::int32_t> version;
        StringSharing strings = StringSharing::EqualTexts;
    };

    struct Contents {
        std::vector<Record> records;
        std::int32_t capacity = 0;
        std::int32_t version = 0;
    };

    /// The generic list class; its full name carries the element type.
    static constexpr std::string_view kListClass = "System.Collections.Generic.List`1";

    /// The capacity .NET's List<T> has after `count` calls of Add on a new
    /// list: 0, then 4, doubling whenever it is full.
    static std::int32_t CapacityAfterAdds(std::size_t count);
    /// "System.Collections.Generic.List`1[[": how every list's full name begins.
    static std::string ListPrefix();
    /// "System.Collections.Generic.List`1[[GameSlots+GameSlot, Assembly-CSharp, …]]".
    static std::string ListTypeName(const NrbfRecordLayout& layout);

    /// The object graph of the list; fails when a record does not fit the
    /// layout or the capacity is smaller than the count.
    static NrbfResult<NrbfDocument> ToDocument(const NrbfRecordLayout& layout,
                                               const std::vector<Record>& records,
                                               const WriteOptions& options);
    /// The list as a stream, ready to be stored as a file.
    static NrbfResult<std::vector<std::uint8_t>> Write(const NrbfRecordLayout& layout,
                                                       const std::vector<Record>& records,
                                                       const WriteOptions& options);
    /// Written as a list built by Add, equal texts shared.
    static NrbfResult<std::vector<std::uint8_t>> Write(const NrbfRecordLayout& layout,
                                                       const std::vector<Record>& records);

    /// The records of a list of `layout`'s class at the document's root. Fails
    /// when the root is another type, a record lacks a member of the layout or
    /// has one it does not know, a type differs, or a slot within the count
    /// is null. The library's version is not compared.
    static NrbfResult<Contents> FromDocument(const NrbfRecordLayout& layout,
                                             const NrbfDocument& document);
    /// Reads a stream and takes its records, as above.
    static NrbfResult<Contents> Read(const NrbfRecordLayout& layout,
                                     std::span<const std::uint8_t> bytes);
};
