#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

/// The checks the services server makes on what a request brings, before it
/// touches anything: texts, numbers, JSON bodies, tokens.
namespace RequestChecks {

/// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
bool IsUtf8(std::string_view text);
/// A name for the boards: 1 to `maxBytes` bytes of UTF-8, no control characters,
/// not only spaces.
bool IsName(std::string_view text, std::size_t maxBytes);
/// A decimal integer of at most 18 digits with an optional leading '-'.
std::optional<std::int64_t> ParseInteger(std::string_view text);
/// The body as a JSON object; nothing when it is not one.
std::optional<nlohmann::json> ParseObject(const std::string& body);
/// An integer JSON value within [low, high].
std::optional<std::int64_t> IntegerMember(const nlohmann::json& object, const char* name,
                                          std::int64_t low, std::int64_t high);
/// The token of an "Authorization: Bearer <64 hex digits>" header.
std::optional<std::string> BearerToken(std::string_view header);
/// Lower-case hex of `bytes` random bytes from the system's generator.
std::string RandomHex(std::size_t bytes);
/// Lower-case hex SHA-256 of the text.
std::string Sha256Hex(std::string_view text);

}  // namespace RequestChecks
