#pragma once
// Helpers of the save-format tests: streams assembled by hand, record by
// record, and the formatter-written fixtures under tests/fixtures/nrbf/.
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace nrbf_test {

/// Appends the format's little-endian values; every call returns *this so a
/// record reads as one line.
class Bytes {
public:
    Bytes& U8(std::uint8_t value) {
        bytes_.push_back(value);
        return *this;
    }
    Bytes& I32(std::int32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    Bytes& F32(float value) { return I32(std::bit_cast<std::int32_t>(value)); }
    /// A length-prefixed string (7-bit encoded length).
    Bytes& Str(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            bytes_.push_back(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        bytes_.push_back(static_cast<std::uint8_t>(length));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& Raw(const std::vector<std::uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    /// SerializedStreamHeader with root id 1 and no remoting headers.
    Bytes& Header(std::int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    Bytes& End() { return U8(11); }

    const std::vector<std::uint8_t>& Get() const { return bytes_; }
    operator const std::vector<std::uint8_t>&() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

inline constexpr std::string_view kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// A file of tests/fixtures/nrbf/ (written by mono's binary formatter).
inline std::vector<std::uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(CITYBUS_TEST_FIXTURES_DIR) / "nrbf" / name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace nrbf_test
