/*
 * Stateless checks and conversions for what a request carries. Input that does not pass comes back
 * as false or nullopt, so a caller can refuse it without catching anything; RandomHex alone
 * throws, when the system yields no bytes. IsName builds on IsUtf8, and RandomHex and Sha256Hex
 * share one hex writer, whose lower-case digits are the form BearerToken accepts.
 */
#include "server/detail/RequestChecks.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <vector>

namespace RequestChecks {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        // High half first and two digits for each byte, so 0x0a becomes "0a" and the text is
        // exactly twice as long as the input.
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

/// Length of the UTF-8 sequence starting at `at`, 0 when it is not well formed.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // These bounds apply to the second byte only; some leads narrow them below, while later bytes
    // always use 80 to bf.
    unsigned low = 0x80, high = 0xbf;
    // c0 and c1 are left out because they could only start overlong forms, and 80 to bf can only
    // continue a sequence.
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // After e0 a second byte under a0 would spell a value below U+0800, which fits in two
        // bytes; after ed one above 9f would spell a surrogate.
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else
        return 0;
    // Must come before the following bytes are read, or a sequence cut off at the end would read
    // past the text.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xbf) return 0;
    return length;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

bool IsName(std::string_view text, std::size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes || !IsUtf8(text)) return false;
    const bool controls = std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
    return !controls && text.find_first_not_of(' ') != std::string_view::npos;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    // Eighteen nines stay below the 64-bit limit of about 9.2e18, so neither the loop nor the
    // negation can overflow. A lone "-" is refused here.
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::optional<nlohmann::json> ParseObject(const std::string& body) {
    // The false turns exceptions off; a syntax error gives a discarded value instead.
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

std::optional<std::int64_t> IntegerMember(const nlohmann::json& object, const char* name,
                                          std::int64_t low, std::int64_t high) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    std::int64_t value = 0;
    if (it->is_number_unsigned()) {
        const auto unsignedValue = it->get<std::uint64_t>();
        // Compared while still unsigned, since a number above the signed range would turn negative
        // in the cast. A negative `high` is caught first because casting it would make a huge
        // limit.
        if (high < 0 || unsignedValue > static_cast<std::uint64_t>(high)) return std::nullopt;
        value = static_cast<std::int64_t>(unsignedValue);
    } else {
        value = it->get<std::int64_t>();
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<std::string> BearerToken(std::string_view header) {
    constexpr std::string_view kPrefix = "Bearer ";
    // A header shorter than the prefix fails here, which keeps the next substr within range.
    if (header.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    const std::string_view token = header.substr(kPrefix.size());
    const bool hex = token.size() == 64 && std::all_of(token.begin(), token.end(), [](char c) {
                         return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                     });
    return hex ? std::optional<std::string>(token) : std::nullopt;
}

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    std::size_t filled = 0;
    while (filled < bytes) {
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // goes on from `filled`.
        const ssize_t got = getrandom(buffer.data() + filled, bytes - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw std::runtime_error("the system's random generator failed");
        filled += static_cast<std::size_t>(got);
    }
    return Hex(buffer.data(), bytes);
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    return Hex(digest, length);
}

}  // namespace RequestChecks
