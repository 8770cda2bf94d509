/*
 * Turns tagged label text into styled runs and breaks those runs into lines. Parse scans the text
 * once with a stack of styles: an opening tag pushes a changed copy of the top one, a closing tag
 * pops, and text between tags takes the top style. Wrap cuts the runs at spaces and newlines and
 * puts each piece on the last line or a new one, by the widths the caller measures.
 */
#include "platform/render/detail/RichText.h"

#include <cstdlib>

namespace {
struct Style {
    bool bold = false;
    bool italic = false;
    std::optional<glm::vec4> color;
};

std::optional<glm::vec4> ParseColor(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    // Starts at opaque white, so six digits leave alpha at 1: #ff8000 gives 1, 0.5, 0, 1.
    glm::vec4 c(1.0f);
    for (std::size_t i = 1, k = 0; i < hex.size(); i += 2, ++k) {
        const std::string byte(hex.substr(i, 2));
        char* end = nullptr;
        const long v = std::strtol(byte.c_str(), &end, 16);
        // Parsing stops at the first character that is no hex digit, so "1g" ends early and the
        // colour is refused.
        if (end != byte.c_str() + 2) return std::nullopt;
        c[static_cast<int>(k)] = static_cast<float>(v) / 255.0f;
    }
    return c;
}

// Text in the style of the last run joins it, so "a<b></b>b" comes out as the single run "ab".
void Append(std::vector<TextRun>& runs, std::string_view text, const Style& style) {
    if (text.empty()) return;
    if (!runs.empty() && runs.back().bold == style.bold && runs.back().italic == style.italic &&
        runs.back().color == style.color) {
        runs.back().text += text;
        return;
    }
    runs.push_back(TextRun{std::string(text), style.bold, style.italic, style.color});
}

/// Applies the tag at the start of `rest` (if it is one) and returns its length.
std::size_t ApplyTag(std::string_view rest, std::vector<Style>& styles) {
    const std::size_t close = rest.find('>');
    // A length of 0 tells Parse that this '<' is ordinary text.
    if (close == std::string_view::npos) return 0;
    const std::string_view tag = rest.substr(1, close - 1);
    Style next = styles.back();
    if (tag == "b") {
        next.bold = true;
    } else if (tag == "i") {
        next.italic = true;
    } else if (tag.starts_with("color=")) {
        const auto color = ParseColor(tag.substr(6));
        if (!color) return 0;
        next.color = color;
    } else if (tag == "/b" || tag == "/i" || tag == "/color") {
        // The base style is never popped, as callers read styles.back(). A stray closing tag still
        // disappears from the text.
        if (styles.size() > 1) styles.pop_back();
        return close + 1;
    } else {
        return 0;
    }
    styles.push_back(next);
    return close + 1;
}
}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        Append(runs, text, Style{});
        return runs;
    }
    std::vector<Style> styles{Style{}};
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        // Works on a copy, because the text before the tag must still be added in the old style.
        std::vector<Style> after = styles;
        const std::size_t length = ApplyTag(text.substr(i), after);
        if (length == 0) continue;
        Append(runs, text.substr(plainStart, i - plainStart), styles.back());
        styles = std::move(after);
        // Lands on the '>', and the loop's own step moves past it.
        i += length - 1;
        plainStart = i + 1;
    }
    Append(runs, text.substr(plainStart), styles.back());
    return runs;
}

std::vector<TextLine> RichText::Wrap(const std::vector<TextRun>& runs, float maxWidth,
                                     const std::function<float(const TextRun&)>& measure) {
    // Starting with one line means empty input yields one empty line.
    std::vector<TextLine> lines(1);
    const auto place = [&](TextRun piece) {
        TextLine& line = lines.back();
        const float width = measure(piece);
        const bool leadingSpace = !piece.text.empty() && piece.text.front() == ' ';
        // Breaks only before a piece that begins with a space, so a word whose style changes
        // midway stays whole. That space is dropped and the piece measured again.
        if (line.width > 0.0f && line.width + width > maxWidth && leadingSpace) {
            piece.text.erase(0, 1);
            lines.emplace_back();
            lines.back().width = measure(piece);
            lines.back().runs.push_back(std::move(piece));
            return;
        }
        line.width += width;
        if (!line.runs.empty() && line.runs.back().bold == piece.bold &&
            line.runs.back().italic == piece.italic && line.runs.back().color == piece.color) {
            line.runs.back().text += piece.text;
        } else {
            line.runs.push_back(std::move(piece));
        }
    };
    for (const TextRun& run : runs) {
        std::size_t start = 0;
        // Runs one step past the end to place the last word: "one two" gives "one" and " two".
        for (std::size_t i = 0; i <= run.text.size(); ++i) {
            const bool end = i == run.text.size();
            if (!end && run.text[i] != ' ' && run.text[i] != '\n') continue;
            // Words carry the space in front of them.
            if (i > start)
                place(TextRun{run.text.substr(start, i - start), run.bold, run.italic, run.color});
            // The newline itself is dropped; two in a row leave an empty line.
            if (!end && run.text[i] == '\n') {
                lines.emplace_back();
                start = i + 1;
            } else {
                start = i;
            }
        }
    }
    return lines;
}
