/*
 * Parses the whole XML text into a pugixml tree that lives for one call and copies the wanted
 * strings out of it. Both lookups go through Parse first and return no value on failure, with the
 * reason left in `error`; on success `error` is not touched.
 */
#include "platform/serialization/XmlText.h"

#include <sstream>

#include <pugixml.hpp>

namespace {

bool Parse(pugi::xml_document& document, std::string_view xml, std::string& error) {
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (parsed) return true;
    error = std::string("not well-formed XML (") + parsed.description() + " at byte " +
            std::to_string(parsed.offset) + ")";
    return false;
}

}  // namespace

std::optional<std::string> XmlText::FirstChildTextOf(std::string_view xml, std::string_view element,
                                                     std::string& error) {
    pugi::xml_document document;
    if (!Parse(document, xml, error)) return std::nullopt;
    const std::string name(element);
    // The search is depth-first, so a match nested inside an earlier element wins over a later one
    // nearer the root.
    const pugi::xml_node found = document.find_node([&name](const pugi::xml_node& node) {
        return node.type() == pugi::node_element && name == node.name();
    });
    if (!found) {
        error = "no <" + name + "> element";
        return std::nullopt;
    }
    // pugixml's default parsing drops comments and whitespace-only text, so in an indented
    // document the first child is still the first real element or text.
    const pugi::xml_node first = found.first_child();
    if (!first) {
        error = "<" + name + "> is empty";
        return std::nullopt;
    }
    // A text node is its own inner text; an element's is its text content.
    if (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)
        return std::string(first.value());
    return std::string(first.text().get());
}

std::optional<std::map<std::string, std::string>> XmlText::ChildrenByAttribute(
    std::string_view xml, std::string_view element, std::string_view attribute,
    std::string& error) {
    pugi::xml_document document;
    if (!Parse(document, xml, error)) return std::nullopt;
    const std::string name(element);
    const std::string key(attribute);
    std::map<std::string, std::string> children;
    // Visits only direct children of the root; those with other names are skipped, and no match
    // gives an empty map, not a failure.
    for (const pugi::xml_node child : document.document_element().children(name.c_str())) {
        const pugi::xml_attribute value = child.attribute(key.c_str());
        if (!value) {
            error = "an <" + name + "> without " + key;
            return std::nullopt;
        }
        std::ostringstream inner;
        // Printing the children one by one leaves out the element's own tag, and the raw format
        // adds no indentation or line breaks.
        for (const pugi::xml_node part : child.children())
            part.print(inner, "", pugi::format_raw);
        if (!children.emplace(value.value(), inner.str()).second) {
            error = "two <" + name + "> share " + key + " \"" + value.value() + "\"";
            return std::nullopt;
        }
    }
    return children;
}
