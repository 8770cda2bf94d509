/*
 * Turns a list of flat records into an XML document and back, driven by the record layout, which
 * supplies the element names, the member types and the starting values. Writing builds a tree of
 * one root, one element per record and one child per member, then prints it as UTF-8. Reading
 * parses the bytes, checks the root, and walks record by record down to single values. The reading
 * helpers report trouble by throwing, and the public read function turns that into a failed
 * result, so a single bad value rejects the entire list.
 */
#include "platform/serialization/NrbfRecordXml.h"

#include <charconv>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <pugixml.hpp>

namespace {

// Carries a message up from nested helpers; Read catches it and returns its text as the failure.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Expects a primitive: Write handles null and string fields before calling this.
std::string ValueText(const NrbfField& field) {
    const NrbfPrimitive& value = field.Primitive();
    switch (value.Type()) {
        case NrbfPrimitiveType::Boolean:
            return value.AsBoolean() ? "true" : "false";
        case NrbfPrimitiveType::Int32:
            return std::to_string(value.AsInt32());
        case NrbfPrimitiveType::Single: {
            char text[32];
            // Nine significant digits are enough to tell any two Singles apart, so parsing gives
            // the same value back: 0.1f becomes 0.100000001.
            std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value.AsSingle()));
            return text;
        }
        default:
            throw XmlError("a member type the XML form does not hold");
    }
}

// The member's declared type decides how the text is read, since the XML itself carries no types.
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
            // The whole text must be consumed: "12 " stops after the 2 and fails, as do a leading
            // plus sign and 2147483648, which overflows Int32.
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

/// The element's text: its character data and CDATA sections, joined.
std::string TextOf(const pugi::xml_node& element) {
    std::string text;
    // Text may arrive in several pieces, so a<![CDATA[b]]>c yields "abc".
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        } else if (child.type() == pugi::node_element) {
            throw XmlError(std::string(element.name()) + " holds an element, not a value");
        }
    }
    return text;
}

/// Character data where only elements belong; layout whitespace is fine.
void RefuseText(const pugi::xml_node& node, const std::string& where) {
    // Nodes of other kinds pass here; callers run this before skipping non-elements, or stray text
    // would be dropped silently.
    if (node.type() != pugi::node_pcdata && node.type() != pugi::node_cdata) return;
    const std::string_view text = node.value();
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return;
    throw XmlError("text in " + where + " at offset " + std::to_string(node.offset_debug()));
}

NrbfRecordList::Record ReadRecord(const NrbfRecordLayout& layout, const pugi::xml_node& node,
                                  const std::string& element) {
    // Starting from the initial record gives members absent from the XML their layout value.
    NrbfRecordList::Record record = layout.InitialRecord();
    for (const pugi::xml_node& child : node.children()) {
        RefuseText(child, element);
        if (child.type() != pugi::node_element) continue;
        const int index = layout.IndexOf(child.name());
        if (index < 0) throw XmlError(element + " has no member " + child.name());
        const auto& member = layout.members[static_cast<std::size_t>(index)];
        // Members are matched by name, so their order is free; if one is repeated, the last wins.
        record[static_cast<std::size_t>(index)] = ParseValue(member, TextOf(child));
    }
    return record;
}

}  // namespace

// Takes what follows the last plus sign or dot: "GameSlots+GameSlot" gives "GameSlot", and the
// root is then "ArrayOfGameSlot". Without either, the full name is used.
std::string NrbfRecordXml::ElementName(const NrbfRecordLayout& layout) {
    const std::size_t plus = layout.className.find_last_of("+.");
    return plus == std::string::npos ? layout.className : layout.className.substr(plus + 1);
}

std::string NrbfRecordXml::Write(const NrbfRecordLayout& layout,
                                 const std::vector<Record>& records) {
    const std::string element = ElementName(layout);
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node list = document.append_child(("ArrayOf" + element).c_str());
    for (const Record& record : records) {
        pugi::xml_node node = list.append_child(element.c_str());
        for (std::size_t i = 0; i < record.size() && i < layout.members.size(); ++i) {
            // A null field gets no element, so on reading the member takes its initial value; an
            // empty string does get one and reads back as empty.
            if (record[i].IsNull()) continue;
            const std::string text = record[i].IsString() ? record[i].Text() : ValueText(record[i]);
            node.append_child(layout.members[i].name.c_str()).text().set(text.c_str());
        }
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

NrbfResult<std::vector<NrbfRecordXml::Record>> NrbfRecordXml::Read(
    const NrbfRecordLayout& layout, std::span<const std::uint8_t> bytes) {
    const std::string element = ElementName(layout);
    try {
        pugi::xml_document document;
        // A member holding only spaces keeps them; whitespace between elements goes.
        const pugi::xml_parse_result parsed = document.load_buffer(
            bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
        if (!parsed) {
            throw XmlError(std::string("not well-formed XML: ") + parsed.description() +
                           " at offset " + std::to_string(parsed.offset));
        }
        const pugi::xml_node root = document.document_element();
        // The parser accepts several top-level elements, and document_element returns just the
        // first, so later siblings are checked here.
        for (pugi::xml_node other = root.next_sibling(); other; other = other.next_sibling()) {
            if (other.type() == pugi::node_element) throw XmlError("more than one root element");
        }
        if (std::string(root.name()) != "ArrayOf" + element)
            throw XmlError("the root is " + std::string(root.name()));
        std::vector<Record> records;
        for (const pugi::xml_node& child : root.children()) {
            RefuseText(child, root.name());
            if (child.type() != pugi::node_element) continue;
            // Names must match exactly, including case.
            if (element != child.name())
                throw XmlError("expected " + element + ", found " + child.name());
            records.push_back(ReadRecord(layout, child, element));
        }
        return records;
    } catch (const XmlError& error) {
        // Records gathered before the error are discarded.
        return NrbfResult<std::vector<Record>>::Failure(error.what());
    } catch (const std::bad_alloc&) {
        return NrbfResult<std::vector<Record>>::Failure("the XML is too large to read");
    }
}
