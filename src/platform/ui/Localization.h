#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Event.h"

/// Texts looked up by key, in the player's language.
///
/// The languages are the files of content/lang/: `<code>.json` holds
/// `{ "language": "Deutsch", "texts": { "Options/Title": "Optionen", … } }`,
/// the language's own name and its texts by key (keys are paths such as
/// "Options/Tabs/Keys" or "LoadingTips/Brakes"). English ("en") is the
/// fallback and must be there: a key the current language lacks shows its
/// English text, a key no language has shows the key itself, and each such
/// gap is logged once (per language and key), so a missing translation is a
/// line in the log, never a blank on screen.
///
/// Texts may hold numbered places, "{0}", "{1}"…, filled by `Format`.
/// Loaded on first use; process-wide, main thread only.
class Localization {
public:
    static constexpr const char* kFolder = "lang";
    static constexpr const char* kFallback = "en";

    struct Language {
        /// The file's name: "en", "de".
        std::string code;
        /// The language's own name, as the chooser shows it: "English", "Deutsch".
        std::string name;
    };

    /// Raised after the current language changed.
    static inline Event<> languageChanged;

    /// The languages found, English first, then by code.
    static const std::vector<Language>& Languages();
    /// The current language's code ("en" until another is chosen).
    static const std::string& Current();
    /// Makes `code` the current language and raises `languageChanged`; an
    /// unknown code changes nothing and returns false.
    static bool SetLanguage(std::string_view code);

    /// The text of `key` in the current language (see above for gaps).
    static std::string Get(std::string_view key);
    /// `Get(key)` with "{0}", "{1}"… replaced by `values` in order.
    static std::string Format(std::string_view key, const std::vector<std::string>& values);
    /// `text` with "{0}", "{1}"… replaced by `values` in order.
    static std::string Fill(std::string text, const std::vector<std::string>& values);
    /// Whether the current language or English has `key`.
    static bool Has(std::string_view key);

    /// Reads the languages of content folder `folder` now (replacing what
    /// was loaded) and returns the problems found, one line each: a file
    /// that is not such an object, a text that is not a string, no English.
    /// Files with problems are left out; the current language stays when it
    /// is still there, else English.
    static std::vector<std::string> LoadFolder(std::string_view folder = kFolder);
    /// Forgets every language and the gaps reported (tests).
    static void Reset();
};
