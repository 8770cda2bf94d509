/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters, by way of a
 * 24-bit group. Decode is strict: it accepts just the form Encode writes, and anything else, line
 * breaks included, gives nullopt. Empty input is valid in both directions.
 */
#include "persistence/detail/Base64.h"

namespace Base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (left > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
        if (left > 2) group |= bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        // Missing bytes leave zero bits in the group and '=' in the text: the single byte 0x4D
        // gives 19, 16 and two pads, "TQ==".
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding counts only in the last group; an '=' anywhere else reaches Value, which returns
        // -1.
        const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        // One pad found in the third place means the fourth is an ordinary character, as in
        // "AB=C".
        if (pad == 1 && text[i + 2] == '=') return std::nullopt;
        std::uint32_t group = 0;
        for (int k = 0; k < 4 - pad; ++k) {
            const int value = Value(text[i + k]);
            if (value < 0) return std::nullopt;
            // The shifts run 18, 12, 6, 0, so the first character lands in the top six bits.
            group |= std::uint32_t(value) << (18 - 6 * k);
        }
        // Canonical form only: the bits a padded group leaves over are zero.
        if ((pad == 1 && (group & 0xff)) || (pad == 2 && (group & 0xffff))) return std::nullopt;
        bytes.push_back(std::uint8_t(group >> 16));
        if (pad < 2) bytes.push_back(std::uint8_t(group >> 8));
        if (pad < 1) bytes.push_back(std::uint8_t(group));
    }
    return bytes;
}

}  // namespace Base64
