/*
 * Decodes a stream front to back through one offset that only moves forward. U8 and Fixed are the
 * base on which counts, lengths and chars are built; both ask Need before touching a byte, and a
 * shortfall throws through Fail, so callers test no error codes. The offset in a message is where
 * the cursor stood when the problem was noticed, which for an integer cut short is its first byte.
 */
#include "platform/serialization/detail/NrbfByteReader.h"

namespace citybus::detail {

void NrbfByteReader::Fail(const std::string& message) const {
    throw NrbfFormatError("offset " + std::to_string(offset_) + ": " + message);
}

void NrbfByteReader::Need(std::size_t count, const char* what) const {
    // Compared with what is left, since adding a huge count to offset_ could overflow.
    if (count > Remaining()) {
        Fail(std::string("stream ends inside ") + what + " (" + std::to_string(count) +
             " bytes needed, " + std::to_string(Remaining()) + " left)");
    }
}

std::uint8_t NrbfByteReader::U8() {
    Need(1, "a record");
    return bytes_[offset_++];
}

std::uint64_t NrbfByteReader::Fixed(int size) {
    Need(static_cast<std::size_t>(size), "a value");
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
        // Widened before the shift, because bytes 5 to 8 move past bit 31. The bytes 34 12 give
        // 1234 hex.
        value |= static_cast<std::uint64_t>(bytes_[offset_ + i]) << (8 * i);
    }
    offset_ += static_cast<std::size_t>(size);
    return value;
}

std::int32_t NrbfByteReader::I32() {
    return static_cast<std::int32_t>(Fixed(4));
}

std::int32_t NrbfByteReader::Count(const char* what, std::size_t minBytesEach) {
    const std::int32_t count = I32();
    if (count < 0) Fail(std::string("negative ") + what + " " + std::to_string(count));
    // Multiplied in 64 bits, so a large count is refused here before a caller acts on it.
    if (static_cast<std::uint64_t>(count) * minBytesEach > Remaining()) {
        Fail(std::string(what) + " " + std::to_string(count) + " exceeds the " +
             std::to_string(Remaining()) + " bytes left");
    }
    return count;
}

std::string NrbfByteReader::String() {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = U8();
        // The fifth byte may add 3 bits (4 * 7 + 3 = 31). The test also refuses its continuation
        // bit, which ends the loop here at the latest. The bytes ac 02 give 44 + (2 << 7) = 300.
        if (shift == 28 && byte > 0x07) Fail("string length does not fit 31 bits");
        length |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) break;
    }
    if (length > Remaining()) {
        Fail("string length " + std::to_string(length) + " exceeds the " +
             std::to_string(Remaining()) + " bytes left");
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return text;
}

std::uint32_t NrbfByteReader::Utf8CodePoint() {
    const std::uint8_t lead = U8();
    if (lead < 0x80) return lead;
    int extra = 0;
    std::uint32_t code = 0;
    if ((lead & 0xe0) == 0xc0) {
        extra = 1;
        code = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        extra = 2;
        code = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        Fail("char is not a valid UTF-8 sequence");
    }
    // Each further byte adds 6 bits: e2 82 ac gives 2, 82, then 20ac hex.
    for (int i = 0; i < extra; ++i) {
        const std::uint8_t next = U8();
        if ((next & 0xc0) != 0x80) Fail("char is not a valid UTF-8 sequence");
        code = (code << 6) | (next & 0x3f);
    }
    // Four bytes can encode up to 1fffff hex, beyond the last Unicode code point.
    if (code > 0x10ffff) Fail("char is not a valid UTF-8 sequence");
    return code;
}

char16_t NrbfByteReader::Utf8Char() {
    const std::uint32_t code = Utf8CodePoint();
    if (code > 0xffff) Fail("char outside the basic plane");
    return static_cast<char16_t>(code);
}

}  // namespace citybus::detail
