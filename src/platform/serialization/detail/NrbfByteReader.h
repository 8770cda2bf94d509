#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace citybus::detail {

/// Thrown inside the reader when the stream is malformed; `NrbfReader::Read`
/// catches it and returns its message. Never leaves the reader.
class NrbfFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A cursor over a stream's bytes that checks every read against the bytes
/// left and reads the format's little-endian integers and length-prefixed
/// UTF-8 strings.
class NrbfByteReader {
public:
    explicit NrbfByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }
    std::size_t Size() const { return bytes_.size(); }

    std::uint8_t U8();
    std::int32_t I32();
    /// `size` bytes (1, 2, 4 or 8) as a little-endian unsigned value.
    std::uint64_t Fixed(int size);
    /// A count that must be at least 0 and leave `minBytesEach` bytes per item.
    std::int32_t Count(const char* what, std::size_t minBytesEach);
    /// A length-prefixed string (7-bit encoded length, then UTF-8 bytes).
    std::string String();
    /// One UTF-8 sequence (1 to 4 bytes) as a code point.
    std::uint32_t Utf8CodePoint();
    /// One UTF-8 sequence of a .NET char (a code unit of the basic plane).
    char16_t Utf8Char();

    /// Throws NrbfFormatError with the current offset in the message.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    void Need(std::size_t count, const char* what) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace citybus::detail
