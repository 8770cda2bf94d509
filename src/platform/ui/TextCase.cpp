/*
 * Walks the text byte by byte, decodes each well-formed two-byte sequence, maps the letter to its
 * capital and encodes it again. ASCII is mapped directly, and what remains is copied as it stands.
 */
#include "platform/ui/TextCase.h"

namespace {

constexpr char32_t kSharpS = 0x00DF;
constexpr char32_t kLatin1LowerFirst = 0x00E0;
constexpr char32_t kLatin1LowerLast = 0x00FE;
constexpr char32_t kDivision = 0x00F7;
constexpr char32_t kYDiaeresis = 0x00FF;
constexpr char32_t kYDiaeresisUpper = 0x0178;
constexpr char32_t kLatin1Offset = 0x20;
constexpr char32_t kExtendedFirst = 0x0100;
constexpr char32_t kExtendedLast = 0x017F;

/// In Latin Extended-A the capitals stand before their small letters,
/// except in these runs, where the small letter comes second and odd.
bool OddIsUpper(char32_t c) {
    // In these runs the odd code is the capital: 0x0139 is "Ĺ" and 0x013A is "ĺ".
    return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
}

char32_t UpperOf(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - ('a' - 'A');
    // "ü" 0xFC becomes "Ü" 0xDC. The division sign sits among the letters, and the same shift
    // would turn it into the multiplication sign 0xD7.
    if (c >= kLatin1LowerFirst && c <= kLatin1LowerLast && c != kDivision) return c - kLatin1Offset;
    if (c == kYDiaeresis) return kYDiaeresisUpper;
    if (c >= kExtendedFirst && c <= kExtendedLast) {
        // ĸ, ŉ and ſ have no capital of their own here.
        if (c == 0x0138 || c == 0x0149 || c == 0x017F) return c;
        const bool odd = (c & 1u) != 0;
        if (OddIsUpper(c)) return odd ? c : c - 1;
        // Capitals are even here, so "ą" 0x0105 becomes "Ą" 0x0104, while "ł" 0x0142 took the
        // branch above and became 0x0141.
        return odd ? c - 1 : c;
    }
    return c;
}

void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string TextCase::Upper(std::string_view text) {
    std::string out;
    // Each change keeps the byte count ("ß" and "SS" both take two), so the output never outgrows
    // this.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Two-byte sequences hold every letter changed here.
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            // "ü" is the bytes C3 BC: 3 shifted by six gives 0xC0, and with 0x3C added that is
            // 0xFC.
            const char32_t c = (static_cast<char32_t>(lead & 0x1F) << 6) |
                               (static_cast<unsigned char>(text[i + 1]) & 0x3F);
            if (c == kSharpS) {
                out += "SS";
            } else {
                Append(out, UpperOf(c));
            }
            i += 2;
            continue;
        }
        // Longer sequences pass through here one byte at a time and stay whole, because neither
        // their lead nor their continuation bytes fall in the two-byte lead range.
        out += static_cast<char>(lead < 0x80 ? UpperOf(lead) : lead);
        ++i;
    }
    return out;
}
