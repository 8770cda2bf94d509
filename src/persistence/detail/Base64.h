#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Standard base64 (RFC 4648, with padding), for save files carried in JSON.
namespace Base64 {

std::string Encode(std::span<const std::uint8_t> bytes);
/// Nothing when the text is not canonical base64.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

}  // namespace Base64
