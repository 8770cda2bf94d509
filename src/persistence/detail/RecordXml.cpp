/*
 * Writes save records as indented XML and reads them back, with the record layout deciding element
 * names and value types in both directions. Read drives an XmlCursor from the declaration through
 * the root to each record, and ReadRecord hands each member's text to ParseValue. The cursor only
 * moves forward, and the parsing helpers throw XmlError at the first problem, so Read returns
 * either the whole list or a failure with a reason, never a partial list.
 */
#include "persistence/detail/RecordXml.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace {

// Carries a problem from deep inside the parse up to Read, which turns it into a failed result.
// ValueText throws it too, and from there it leaves Write as an exception.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Quotes are left alone because the text is only placed between tags, never inside an attribute.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
}

std::string ValueText(const NrbfField& field) {
    const NrbfPrimitive& value = field.Primitive();
    switch (value.Type()) {
        case NrbfPrimitiveType::Boolean:
            return value.AsBoolean() ? "true" : "false";
        case NrbfPrimitiveType::Int32:
            return std::to_string(value.AsInt32());
        case NrbfPrimitiveType::Single: {
            char text[32];
            // Nine significant digits are enough to get the same float back when the text is
            // parsed: 0.1f is written as 0.100000001.
            std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value.AsSingle()));
            return text;
        }
        default:
            throw XmlError("a member type the XML form does not hold");
    }
}

/// A cursor over the XML text with the few steps this form needs.
class XmlCursor {
public:
    explicit XmlCursor(std::string_view text) : text_(text) {}

    void SkipSpace() {
        // The cast matters because std::isspace is undefined for negative char values, which UTF-8
        // bytes can be.
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }
    // On a mismatch only white space has been passed, so callers can use this to look ahead, for
    // instance to test for a closing tag before trying an opening one.
    bool TryTake(std::string_view token) {
        SkipSpace();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }
    void Take(std::string_view token) {
        if (!TryTake(token)) throw XmlError("expected '" + std::string(token) + "' " + Where());
    }
    // The declaration is optional, and its version and encoding are skipped without being checked.
    void SkipDeclaration() {
        if (!TryTake("<?")) return;
        const std::size_t end = text_.find("?>", pos_);
        if (end == std::string_view::npos) throw XmlError("unterminated declaration");
        pos_ = end + 2;
    }
    /// The name of the next opening tag "<name>" or "<name />"; `empty` tells
    /// which.
    std::string OpenTag(bool& empty) {
        Take("<");
        // The name ends at the first space, slash or bracket. Attributes are not accepted: in <a
        // b="1"> the name is "a", and then neither "/>" nor ">" follows, so Take throws.
        const std::size_t end = text_.find_first_of(" />", pos_);
        if (end == std::string_view::npos) throw XmlError("unterminated tag " + Where());
        std::string name(text_.substr(pos_, end - pos_));
        pos_ = end;
        empty = TryTake("/>");
        if (!empty) Take(">");
        return name;
    }
    /// Text up to the next '<', entities decoded.
    std::string Text() {
        // Unlike the token steps this does not skip white space first, so leading blanks in a
        // string value are kept.
        const std::size_t end = text_.find('<', pos_);
        if (end == std::string_view::npos) throw XmlError("unterminated element " + Where());
        std::string decoded = Decode(text_.substr(pos_, end - pos_));
        pos_ = end;
        return decoded;
    }
    bool AtEnd() {
        SkipSpace();
        return pos_ == text_.size();
    }
    std::string Where() const { return "at offset " + std::to_string(pos_); }

private:
    // Decodes in a single pass and never rescans its output, so "&amp;lt;" gives the text "&lt;"
    // and not "<". An ampersand that starts none of the listed entities is an error, which
    // includes numeric references such as "&#10;".
    static std::string Decode(std::string_view raw) {
        static constexpr std::pair<std::string_view, char> kEntities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        std::string out;
        for (std::size_t i = 0; i < raw.size();) {
            bool matched = false;
            for (const auto& [entity, c] : kEntities) {
                if (raw.substr(i, entity.size()) == entity) {
                    out += c;
                    i += entity.size();
                    matched = true;
                    break;
                }
            }
            if (matched) continue;
            if (raw[i] == '&') throw XmlError("unknown entity in '" + std::string(raw) + "'");
            out += raw[i++];
        }
        return out;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The layout's member type, not the look of the text, decides how the text is parsed, so "12"
// stays text for a string member.
NrbfField ParseValue(const NrbfRecordLayout::Member& member, const std::string& text) {
    if (member.type.binaryType == NrbfBinaryType::String) return NrbfField::String(text);
    const std::string& name = member.name;
    switch (member.type.primitiveType) {
        case NrbfPrimitiveType::Boolean:
            if (text == "true") return NrbfField::Of(NrbfPrimitive::Boolean(true));
            if (text == "false") return NrbfField::Of(NrbfPrimitive::Boolean(false));
            throw XmlError(name + " is not true or false: '" + text + "'");
        case NrbfPrimitiveType::Int32: {
            std::int32_t value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars stops at the first character it cannot use, so the end check is what
            // rejects "12abc". A value beyond 32 bits sets the error, and leading blanks or a plus
            // sign are refused as well.
            if (error != std::errc() || end != text.data() + text.size() || text.empty())
                throw XmlError(name + " is not a whole number: '" + text + "'");
            return NrbfField::Of(NrbfPrimitive::Int32(value));
        }
        case NrbfPrimitiveType::Single: {
            float value = 0.0f;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || text.empty())
                throw XmlError(name + " is not a number: '" + text + "'");
            return NrbfField::Of(NrbfPrimitive::Single(value));
        }
        default:
            throw XmlError(name + " has a type the XML form does not hold");
    }
}

NrbfRecordList::Record ReadRecord(const NrbfRecordLayout& layout, XmlCursor& cursor,
                                  const std::string& element) {
    // Starting from the initial record is what gives absent members their values. Members may come
    // in any order, and if one is repeated the last value wins.
    NrbfRecordList::Record record = layout.InitialRecord();
    while (!cursor.TryTake("</" + element + ">")) {
        bool empty = false;
        const std::string name = cursor.OpenTag(empty);
        const int index = layout.IndexOf(name);
        if (index < 0) throw XmlError(element + " has no member " + name);
        const auto& member = layout.members[static_cast<std::size_t>(index)];
        // A self-closed member reads as empty text, which is a valid string but makes ParseValue
        // throw for a number or a boolean.
        const std::string text = empty ? std::string() : cursor.Text();
        if (!empty) cursor.Take("</" + name + ">");
        record[static_cast<std::size_t>(index)] = ParseValue(member, text);
    }
    return record;
}

}  // namespace

std::string RecordXml::ElementName(const NrbfRecordLayout& layout) {
    // Cuts after whichever of '+' or '.' comes last, so a nested class and a namespaced one both
    // lose their prefix. A name with neither is used whole.
    const std::size_t plus = layout.className.find_last_of("+.");
    return plus == std::string::npos ? layout.className : layout.className.substr(plus + 1);
}

std::string RecordXml::Write(const NrbfRecordLayout& layout, const std::vector<Record>& records) {
    const std::string element = ElementName(layout);
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ArrayOf" + element + ">\n";
    for (const Record& record : records) {
        out += "  <" + element + ">\n";
        for (std::size_t i = 0; i < record.size() && i < layout.members.size(); ++i) {
            // On reading, a member left out here takes the layout's initial value.
            if (record[i].IsNull()) continue;
            const std::string& name = layout.members[i].name;
            out += "    <" + name + ">";
            if (record[i].IsString()) {
                AppendEscaped(out, record[i].Text());
            } else {
                out += ValueText(record[i]);
            }
            out += "</" + name + ">\n";
        }
        out += "  </" + element + ">\n";
    }
    out += "</ArrayOf" + element + ">\n";
    return out;
}

NrbfResult<std::vector<RecordXml::Record>> RecordXml::Read(const NrbfRecordLayout& layout,
                                                           std::span<const std::uint8_t> bytes) {
    // This is a view of the caller's bytes, not a copy. The cursor keeps pointing into them, but
    // the records get strings of their own.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string element = ElementName(layout);
    try {
        XmlCursor cursor(text);
        cursor.SkipDeclaration();
        bool empty = false;
        const std::string root = cursor.OpenTag(empty);
        if (root != "ArrayOf" + element) throw XmlError("the root is " + root);
        std::vector<Record> records;
        // A self-closed root is an empty list and has no closing tag to look for.
        if (!empty) {
            while (!cursor.TryTake("</" + root + ">")) {
                bool emptyRecord = false;
                if (cursor.OpenTag(emptyRecord) != element)
                    throw XmlError("expected " + element + " " + cursor.Where());
                records.push_back(emptyRecord ? layout.InitialRecord()
                                              : ReadRecord(layout, cursor, element));
            }
        }
        // Trailing white space is fine, but anything else fails the read even though the records
        // before it parsed.
        if (!cursor.AtEnd()) throw XmlError("text after the list " + cursor.Where());
        return records;
    } catch (const XmlError& error) {
        return NrbfResult<std::vector<Record>>::Failure(error.what());
    }
}
