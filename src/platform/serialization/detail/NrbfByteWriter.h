/*
 * Builds the output in memory by appending to one vector; bytes already written are not revisited,
 * so values must arrive in stream order. No call checks its input: GraphWriter sorts out value
 * types and surrogates beforehand.
 */
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace citybus::detail {

/// Appends the format's little-endian integers, 7-bit length-prefixed UTF-8
/// strings and UTF-8 chars to a byte buffer.
class NrbfByteWriter {
public:
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void I32(std::int32_t value) { Fixed(static_cast<std::uint32_t>(value), 4); }
    void Fixed(std::uint64_t value, int size) {
        // Lowest byte first: 1234 hex with size 2 gives 34 12.
        for (int i = 0; i < size; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        // Seven bits per byte, low ones first, with the top bit set while more follow: 300 gives
        // ac 02, and an empty text a single 0 byte.
        while (length >= 0x80) {
            bytes_.push_back(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        bytes_.push_back(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    /// A code point as UTF-8 (1 to 4 bytes).
    void CodePoint(std::uint32_t code) {
        // For example, e9 hex becomes c3 a9 and 1f600 becomes f0 9f 98 80.
        if (code < 0x80) {
            U8(static_cast<std::uint8_t>(code));
        } else if (code < 0x800) {
            U8(static_cast<std::uint8_t>(0xc0 | (code >> 6)));
            U8(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
        } else if (code < 0x10000) {
            U8(static_cast<std::uint8_t>(0xe0 | (code >> 12)));
            U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3f)));
            U8(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
        } else {
            U8(static_cast<std::uint8_t>(0xf0 | (code >> 18)));
            U8(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3f)));
            U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3f)));
            U8(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
        }
    }

    // A mutable reference, so that GraphWriter can move the buffer out.
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace citybus::detail
