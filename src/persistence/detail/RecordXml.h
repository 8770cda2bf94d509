#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/serialization/NrbfRecordList.h"

/// A list of save records as XML, in the form .NET's XML serializer gives a
/// List<T> of plain records:
///     <?xml version="1.0" encoding="utf-8"?>
///     <ArrayOfGameSlot>
///       <GameSlot>
///         <slotNumber>1</slotNumber>
///         ...
///       </GameSlot>
///     </ArrayOfGameSlot>
/// One element per member in layout order; a null string has no element.
/// Reading accepts exactly this form (members in any order, missing members
/// keep their initial values) and fails with a reason on anything else.
class RecordXml {
public:
    using Record = NrbfRecordList::Record;

    static std::string Write(const NrbfRecordLayout& layout, const std::vector<Record>& records);
    static NrbfResult<std::vector<Record>> Read(const NrbfRecordLayout& layout,
                                                std::span<const std::uint8_t> text);

    /// The element name of one record: the class name after its outer class
    /// ("GameSlots+GameSlot" gives "GameSlot").
    static std::string ElementName(const NrbfRecordLayout& layout);
};
