#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/serialization/NrbfDocument.h"
#include "platform/serialization/NrbfResult.h"

/// Reads a binary object stream (MS-NRBF, as .NET's binary formatter writes it)
/// into an `NrbfDocument`: the save-slot list, a profile's vehicle list, or any
/// graph of classes, strings, arrays and primitives.
///
/// Hostile input is expected. The reader never throws, never reads past the
/// input, and bounds its work by the input: every count and length is checked
/// against the bytes left, nested objects are limited to `kMaxDepth`, array
/// slots to `MaxArraySlots(size)` in total, and the object-id table holds at
/// most one entry per record read. Memory is about 56 bytes per array slot or
/// member value, plus the strings' text. A malformed or truncated stream gives a
/// failed result whose message names the offset and the fault; the caller logs
/// it. Bytes after the end record are ignored, as the formatter ignores them.
///
/// Not supported (a failed result): the untyped class records that only the
/// "types when needed" formatter setting writes, and remoting method calls.
class NrbfReader {
public:
    /// Deepest nesting of objects written inside other objects (structs).
    static constexpr int kMaxDepth = 64;
    /// Array slots are budgeted at this many per input byte (a byte array
    /// needs one per byte)…
    static constexpr std::size_t kArraySlotsPerByte = 1;
    /// …plus this many, enough for a list's spare capacity in a tiny file.
    static constexpr std::size_t kArraySlotsBase = 65536;

    /// The most array slots (elements and null tails of all arrays together)
    /// a stream of `inputSize` bytes may declare.
    static std::size_t MaxArraySlots(std::size_t inputSize) {
        return kArraySlotsBase + kArraySlotsPerByte * inputSize;
    }

    /// The object graph of one stream, or why it could not be read.
    static NrbfResult<NrbfDocument> Read(std::span<const std::uint8_t> bytes);
};
