#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// Small reads of XML documents for the game's tools (the XML parser stays
/// inside the platform).
class XmlText {
public:
    /// The inner text of the first child node of the first element named
    /// `element` (in document order): for `<distance><value>12</value>…`
    /// asked for "distance", "12". Nothing, with the reason in `error`, when
    /// `xml` is not well-formed or has no such element.
    static std::optional<std::string> FirstChildTextOf(std::string_view xml,
                                                       std::string_view element,
                                                       std::string& error);

    /// The children named `element` of the root of `xml`, keyed by their
    /// attribute `attribute`, each with its inner XML (the child elements as
    /// written): the answers file of `citybus cities-distance`. Nothing, with
    /// the reason, when the document is not well-formed, a child lacks the
    /// attribute or two children share one.
    static std::optional<std::map<std::string, std::string>> ChildrenByAttribute(
        std::string_view xml, std::string_view element, std::string_view attribute,
        std::string& error);
};
