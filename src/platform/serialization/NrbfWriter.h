#pragma once
#include <cstdint>
#include <vector>

#include "platform/serialization/NrbfDocument.h"
#include "platform/serialization/NrbfResult.h"

/// Writes an `NrbfDocument` as the binary object stream (MS-NRBF) that .NET's
/// binary formatter writes for the same object graph, byte for byte: the same
/// records in the same order (objects breadth-first from the root, each class
/// described once and later objects naming it by id, libraries announced just
/// before their first use, strings inline at their first use, null runs
/// packed), and the same object ids, including the numbers the formatter
/// skips when it meets an object it has already numbered.
///
/// Objects no path from the root reaches are not written. Structs (classes
/// marked `isValueType`) are written inside the object that holds them unless
/// the slot is declared Object, as the formatter does.
///
/// A document that breaks its own declarations (a primitive member holding a
/// string, a reference out of range, a struct containing itself) gives a
/// failed result; nothing is thrown.
class NrbfWriter {
public:
    static NrbfResult<std::vector<std::uint8_t>> Write(const NrbfDocument& document);
};
