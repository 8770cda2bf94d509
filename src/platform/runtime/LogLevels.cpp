/*
 * Turns a comma-separated setting into a default level and a list of category rules, then answers
 * which level a category gets. Parse fills both; LevelOf and Names look a category up through
 * RuleFor, and LevelOf falls back to the default when no rule covers it. CategoryOfSource works
 * apart from any setting: it derives from a source path the dotted name that rules are matched
 * against.
 */
#include "platform/runtime/LogLevels.h"

#include <array>

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

/// Whether `category` is `parent` or lies under it ("platform.render" under "platform").
bool Covers(std::string_view parent, std::string_view category) {
    if (category.size() < parent.size() || category.compare(0, parent.size(), parent) != 0)
        return false;
    // The size check above keeps the index in range. The dot makes "platform" cover
    // "platform.render" but not "platforms".
    return category.size() == parent.size() || category[parent.size()] == '.';
}

void Problem(std::string* problems, const std::string& sentence) {
    if (!problems) return;
    if (!problems->empty()) *problems += ' ';
    *problems += sentence;
}

/// The path's parts, split at '/' and '\'.
std::vector<std::string_view> PathParts(std::string_view file) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is closed like the others. Empty parts are
    // dropped: "/src//roads" gives "src" and "roads". The parts are views into `file` and must not
    // outlive its text.
    for (std::size_t i = 0; i <= file.size(); ++i) {
        if (i < file.size() && file[i] != '/' && file[i] != '\\') continue;
        if (i > start) parts.push_back(file.substr(start, i - start));
        start = i + 1;
    }
    return parts;
}

}  // namespace

LogLevels LogLevels::Parse(std::string_view setting, std::string* problems) {
    LogLevels levels;
    while (!setting.empty()) {
        const auto comma = setting.find(',');
        const std::string_view item = Trim(setting.substr(0, comma));
        // Moves on before any `continue`, so a skipped item cannot stall the loop.
        setting = comma == std::string_view::npos ? std::string_view() : setting.substr(comma + 1);
        if (item.empty()) continue;
        const auto equals = item.find('=');
        const std::string_view levelName =
            Trim(equals == std::string_view::npos ? item : item.substr(equals + 1));
        // The level is read before the category, so an item with both wrong reports only its
        // level.
        const std::optional<LogLevel> level = ParseLevel(levelName);
        if (!level) {
            Problem(problems, "\"" + std::string(levelName) + "\" is not a log level.");
            continue;
        }
        if (equals == std::string_view::npos) {
            // A later bare level replaces an earlier one: "debug,error" leaves Error.
            levels.defaultLevel_ = *level;
            levels.defaultNamed_ = true;
            continue;
        }
        const std::string_view category = Trim(item.substr(0, equals));
        if (category.empty()) {
            Problem(problems, "\"" + std::string(item) + "\" names no category.");
            continue;
        }
        levels.rules_.emplace_back(std::string(category), *level);
    }
    return levels;
}

// The result points into `rules_`, so it holds only while that vector is unchanged. With
// "platform=warning,platform.render=debug,platform=error", "platform.audio" gets Error, as the
// third rule ties with the first at 8 characters and replaces it; "platform.render" keeps Debug,
// since 8 is less than 15.
const std::pair<std::string, LogLevel>* LogLevels::RuleFor(std::string_view category) const {
    const std::pair<std::string, LogLevel>* best = nullptr;
    for (const auto& rule : rules_) {
        // A later item for the same category overrides an earlier one.
        if (Covers(rule.first, category) && (!best || rule.first.size() >= best->first.size()))
            best = &rule;
    }
    return best;
}

LogLevel LogLevels::LevelOf(std::string_view category) const {
    const auto* rule = RuleFor(category);
    return rule ? rule->second : defaultLevel_;
}

bool LogLevels::Names(std::string_view category) const {
    return defaultNamed_ || RuleFor(category) != nullptr;
}

// Relies on the enum's order, lowest first. Category rules keep their levels, and `defaultNamed_`
// stays as it was, so Names does not count this as a request.
void LogLevels::LowerDefault(LogLevel level) {
    if (level < defaultLevel_) defaultLevel_ = level;
}

// Matches exactly and by case, so "Debug" gives nullopt; the caller trims blanks first.
std::optional<LogLevel> LogLevels::ParseLevel(std::string_view name) {
    struct Named {
        std::string_view name;
        LogLevel level;
    };
    static constexpr std::array<Named, 7> kNames{{{"debug", LogLevel::Debug},
                                                  {"info", LogLevel::Info},
                                                  {"warning", LogLevel::Warning},
                                                  {"warn", LogLevel::Warning},
                                                  {"error", LogLevel::Error},
                                                  {"none", LogLevel::None},
                                                  {"off", LogLevel::None}}};
    for (const Named& n : kNames) {
        if (n.name == name) return n.level;
    }
    return std::nullopt;
}

const char* LogLevels::Name(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::None:
            return "none";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "info";
}

std::string LogLevels::CategoryOfSource(std::string_view file) {
    static constexpr std::array<std::string_view, 5> kTops{"src", "app", "tests", "bench", "fuzz"};
    const std::vector<std::string_view> parts = PathParts(file);
    // The last top folder on the path: a checkout may itself sit under a "src".
    for (std::size_t i = parts.size(); i-- > 0;) {
        bool top = false;
        for (std::string_view name : kTops)
            top = top || parts[i] == name;
        if (!top) continue;
        // For "src/platform/runtime/LogFile.cpp" this is 3, giving "platform.runtime";
        // "src/platform/X.cpp" has 2 and gives plain "platform". A file directly in "src" has 1,
        // and the search goes on towards the front of the path.
        const std::size_t folders = parts.size() - i - 1;  // below the top, with the file
        if (parts[i] != "src") return std::string(parts[i]);
        if (folders < 2) continue;
        if (parts[i + 1] == "platform" && folders >= 3)
            return "platform." + std::string(parts[i + 2]);
        return std::string(parts[i + 1]);
    }
    return "game";
}
