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
/// Reading takes any well-formed XML document of this shape (parsed by
/// pugixml): attributes such as the serializer's xmlns declarations are
/// ignored, character references and CDATA are text, members come in any
/// order and missing ones keep their initial values. Anything else (another
/// root or record element, a member the layout lacks, a value of the wrong
/// type, text between the records) fails with a reason.
class NrbfRecordXml {
public:
    using Record = NrbfRecordList::Record;

    static std::string Write(const NrbfRecordLayout& layout, const std::vector<Record>& records);
    static NrbfResult<std::vector<Record>> Read(const NrbfRecordLayout& layout,
                                                std::span<const std::uint8_t> text);

    /// The element name of one record: the class name after its outer class
    /// ("GameSlots+GameSlot" gives "GameSlot").
    static std::string ElementName(const NrbfRecordLayout& layout);
};
