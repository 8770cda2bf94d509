#pragma once
#include <new>
#include <string>
#include <string_view>

/// The one way JSON text from a file (content, baked cities, the profile
/// list, tool input) becomes a JSON value: nesting is checked before the
/// parser sees the text, so a file of a hundred thousand nested brackets is
/// refused with a message instead of exhausting the stack later (the parser
/// itself copes, but dumping, copying and walking such a value recurse).
///
/// `Json` is any nlohmann::basic_json (the content's `nlohmann::json`, the
/// ordered form, or the baked files' float-reading `BakedJson`); the caller
/// includes nlohmann/json.hpp.
class JsonText {
public:
    /// Arrays and objects one inside another that a file may have; the
    /// game's own files use fewer than ten.
    static constexpr int kMostDepth = 64;

    /// Whether no value of `text` lies deeper than `mostDepth` arrays and
    /// objects. When one does, `error` is "too deeply nested (more than N
    /// levels) at <path>", the path naming the members and places that lead
    /// there ("/scenery/0/points/…"). Strings are skipped; nothing else of
    /// the text is checked.
    static bool CheckDepth(std::string_view text, std::string& error, int mostDepth = kMostDepth);

    /// Parses `text` into `out`; false with `error` ("too deeply nested …"
    /// or "not valid JSON: <the parser's message>") when it cannot, `out`
    /// then unchanged. Never throws.
    template <class Json>
    static bool Parse(std::string_view text, Json& out, std::string& error,
                      int mostDepth = kMostDepth) {
        if (!CheckDepth(text, error, mostDepth)) return false;
        try {
            out = Json::parse(text);
            return true;
        } catch (const typename Json::exception& problem) {
            error = std::string("not valid JSON: ") + problem.what();
        } catch (const std::bad_alloc&) {
            error = "not valid JSON: too large to hold in memory";
        }
        return false;
    }
};
