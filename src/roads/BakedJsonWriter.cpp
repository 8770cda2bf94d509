/*
 * Builds JSON text by appending to one string, with a stack of open containers deciding commas,
 * line breaks and indentation. Keys and values first pass through `BeforeValue`, which writes the
 * separator due before them, and `Close` ends a container. The caller has to nest its calls
 * properly and follow each key with its value.
 */
#include "roads/BakedJsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/runtime/Assert.h"

namespace {
constexpr int kIndent = 2;
}  // namespace

void BakedJsonWriter::BeforeValue() {
    // The key has already written its member's separator, so the value after it adds none: a
    // second inline member comes out as `, "b": 2`.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty()) return;
    Level& level = levels_.back();
    if (!level.empty) Raw(",");
    if (level.multiline) {
        Raw("\n");
        text_.append(levels_.size() * kIndent, ' ');
    } else if (!level.empty) {
        Raw(" ");
    }
    level.empty = false;
}

void BakedJsonWriter::BeginObject(bool multiline) {
    BeforeValue();
    Raw("{");
    levels_.push_back(Level{multiline, true});
}

void BakedJsonWriter::BeginArray(bool multiline) {
    BeforeValue();
    Raw("[");
    levels_.push_back(Level{multiline, true});
}

void BakedJsonWriter::Close(char bracket) {
    CITYBUS_ASSERT(!levels_.empty() && !afterKey_, "BakedJsonWriter: nothing open to close");
    // The level is popped before indenting, so a multiline container's bracket lines up with its
    // parent: with two levels open, the inner one closes after 2 spaces. An empty container closes
    // at once as `{}` or `[]`.
    const Level level = levels_.back();
    levels_.pop_back();
    if (level.multiline && !level.empty) {
        Raw("\n");
        text_.append(levels_.size() * kIndent, ' ');
    }
    text_.push_back(bracket);
    if (levels_.empty()) Raw("\n");
}

void BakedJsonWriter::EndObject() {
    Close('}');
}

void BakedJsonWriter::EndArray() {
    Close(']');
}

void BakedJsonWriter::Key(std::string_view name) {
    BeforeValue();
    Quoted(name);
    Raw(": ");
    afterKey_ = true;
}

void BakedJsonWriter::Bool(bool value) {
    BeforeValue();
    Raw(value ? "true" : "false");
}

void BakedJsonWriter::Int(long long value) {
    BeforeValue();
    Raw(std::to_string(value));
}

void BakedJsonWriter::Float(float value) {
    CITYBUS_ASSERT(std::isfinite(value), "BakedJsonWriter: a baked number must be finite");
    BeforeValue();
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // `to_chars` writes the shortest digits that read back as the same float, and no terminating
    // zero, hence the explicit length.
    std::string_view number(text, static_cast<std::size_t>(written.ptr - text));
    Raw(number);
    // "3" would read back as a whole number; "3.0" reads as the float it was.
    if (number.find_first_of(".e") == std::string_view::npos) Raw(".0");
}

void BakedJsonWriter::String(std::string_view value) {
    BeforeValue();
    Quoted(value);
}

void BakedJsonWriter::Quoted(std::string_view value) {
    Raw("\"");
    for (const char c : value) {
        switch (c) {
            case '"':
                Raw("\\\"");
                break;
            case '\\':
                Raw("\\\\");
                break;
            case '\n':
                Raw("\\n");
                break;
            case '\t':
                Raw("\\t");
                break;
            default:
                // The cast matters where `char` is signed: bytes from 0x80 up, as in UTF-8
                // letters, would be negative and get escaped like control characters.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    Raw(escaped);
                } else {
                    text_.push_back(c);
                }
        }
    }
    Raw("\"");
}
