/*
 * Reads language files into one process-wide state and answers text lookups from it. Lookups and
 * language changes go through `EnsureLoaded`, so the first one triggers `LoadFolder` on the
 * default folder. `Get` tries the current language, then English, then returns the key itself,
 * logging a gap the first time it is met. `Format` passes that result to `Fill`, which puts the
 * values into the numbered places.
 */
#include "platform/ui/Localization.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "platform/serialization/JsonFields.h"

namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

// The defaults are the state before any load, which is why `Reset` can simply assign a fresh one.
struct State {
    bool loaded = false;
    std::vector<Localization::Language> languages;
    std::map<std::string, Texts, std::less<>> texts;
    std::string current = Localization::kFallback;
    /// (language, key) pairs whose gap was logged.
    std::set<std::pair<std::string, std::string>> reported;
};

State& S() {
    static State state;
    return state;
}

// `LoadFolder` sets `loaded` whatever it finds, so problems are logged once and a failed load is
// not tried again at each lookup.
void EnsureLoaded() {
    if (S().loaded) return;
    for (const std::string& problem : Localization::LoadFolder())
        Debug::LogError("ui", "languages: " + problem);
}

/// A language file's name and texts, or the problem with it.
bool ReadLanguage(const nlohmann::json& asset, const std::string& where, std::string& name,
                  Texts& texts, std::string& error) {
    JsonFields fields(asset, where, JsonFieldStyle::Listed);
    fields.String("language", name, JsonNeed::NonEmpty);
    const nlohmann::json* list = fields.Object("texts", JsonNeed::Required);
    fields.Finish();
    if (list) {
        for (const auto& [key, value] : list->items()) {
            if (!value.is_string()) {
                // A bad entry does not end the loop, but it is `Ok()` below that decides whether
                // the file counts. On failure `texts` may be partly filled, and the caller drops
                // it.
                fields.Fail("texts", "\"" + key + "\" is not a text");
                continue;
            }
            texts[key] = value.get<std::string>();
        }
    }
    if (fields.Ok()) return true;
    error = fields.Message();
    return false;
}

// Accepts null so that it can be chained onto `TextsOf`. The result points into the loaded map and
// is valid only until the next `LoadFolder` or `Reset`.
const std::string* Find(const Texts* texts, std::string_view key) {
    if (!texts) return nullptr;
    auto found = texts->find(key);
    return found == texts->end() ? nullptr : &found->second;
}

const Texts* TextsOf(std::string_view code) {
    auto found = S().texts.find(code);
    return found == S().texts.end() ? nullptr : &found->second;
}

// `emplace` reports true only for a new pair, so repeated lookups stay quiet. The set outlives a
// `LoadFolder`; only `Reset` empties it.
void ReportOnce(const std::string& language, std::string_view key, const std::string& message) {
    if (S().reported.emplace(language, std::string(key)).second) Debug::LogWarning("ui", message);
}

}  // namespace

std::vector<std::string> Localization::LoadFolder(std::string_view folder) {
    namespace fs = std::filesystem;
    State& s = S();
    s.loaded = true;
    s.languages.clear();
    s.texts.clear();
    std::vector<std::string> problems;
    std::vector<std::string> codes;
    std::error_code ec;
    // With `ec`, a folder that cannot be opened gives an empty loop and a problem line instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(Resources::PathOf(folder), ec)) {
        if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
    }
    if (ec) problems.push_back("cannot list " + std::string(folder) + ": " + ec.message());
    // Directory order is unspecified; sorting makes the language list and the problem lines come
    // out the same each time.
    std::sort(codes.begin(), codes.end());
    for (const std::string& code : codes) {
        const std::string path = std::string(folder) + "/" + code;
        std::string why;
        const nlohmann::json* asset = Resources::LoadJson(path, &why);
        std::string name;
        Texts texts;
        std::string error;
        if (!asset) {
            problems.push_back(why);
        } else if (!ReadLanguage(*asset, path + ".json", name, texts, error)) {
            problems.push_back(error);
        } else {
            s.texts[code] = std::move(texts);
            s.languages.push_back({code, name});
        }
    }
    // Stable, so the rest keep their sorted order: de, en, fr becomes en, de, fr.
    std::stable_partition(s.languages.begin(), s.languages.end(),
                          [](const Language& l) { return l.code == kFallback; });
    if (!TextsOf(kFallback))
        problems.push_back("no English texts (" + std::string(folder) + "/en.json)");
    if (!TextsOf(s.current)) s.current = kFallback;
    return problems;
}

const std::vector<Localization::Language>& Localization::Languages() {
    EnsureLoaded();
    return S().languages;
}

const std::string& Localization::Current() {
    EnsureLoaded();
    return S().current;
}

bool Localization::SetLanguage(std::string_view code) {
    EnsureLoaded();
    if (!TextsOf(code)) return false;
    // Choosing the current language again succeeds without raising the event.
    if (S().current == code) return true;
    S().current = std::string(code);
    // Raised last, because listeners fetch their texts from the new `current`.
    languageChanged.Invoke();
    return true;
}

std::string Localization::Get(std::string_view key) {
    EnsureLoaded();
    const std::string& current = S().current;
    if (const std::string* text = Find(TextsOf(current), key)) return *text;
    if (const std::string* english = Find(TextsOf(kFallback), key)) {
        ReportOnce(current, key,
                   "no " + current + " text for \"" + std::string(key) + "\"; English shown");
        return *english;
    }
    // The pair leaves out the current language, so a key missing everywhere is logged once, not
    // once per language.
    ReportOnce("", key, "no text for \"" + std::string(key) + "\" in any language");
    return std::string(key);
}

std::string Localization::Format(std::string_view key, const std::vector<std::string>& values) {
    return Fill(Get(key), values);
}

std::string Localization::Fill(std::string text, const std::vector<std::string>& values) {
    // One pass from the left: a value that holds "{1}" itself stays as it is.
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        const std::size_t close = open == std::string::npos ? open : text.find('}', open);
        // Without a complete pair of braces ahead, the remaining text is copied unchanged after
        // the loop.
        if (close == std::string::npos) break;
        const std::string_view digits(text.data() + open + 1, close - open - 1);
        std::size_t index = 0;
        // Three digits at most keep `index` below 1000, so it cannot overflow.
        const bool number = !digits.empty() && digits.size() <= 3 &&
                            std::all_of(digits.begin(), digits.end(), [&index](char c) {
                                if (c < '0' || c > '9') return false;
                                index = index * 10 + static_cast<std::size_t>(c - '0');
                                return true;
                            });
        out.append(text, at, open - at);
        if (number && index < values.size()) {
            out += values[index];
        } else {
            // A place that is not a number, or has no value, stays visible with its braces: "{2}"
            // with two values remains "{2}".
            out.append(text, open, close + 1 - open);
        }
        at = close + 1;
    }
    out.append(text, at, std::string::npos);
    return out;
}

// Unlike `Get`, this logs no gap.
bool Localization::Has(std::string_view key) {
    EnsureLoaded();
    return Find(TextsOf(S().current), key) || Find(TextsOf(kFallback), key);
}

// Clears `loaded` too, so the next lookup reads the files again. Listeners of `languageChanged`
// stay connected, as the event lives outside the state.
void Localization::Reset() {
    S() = State{};
}
