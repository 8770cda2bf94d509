#include "platform/serialization/JsonText.h"

#include <algorithm>
#include <vector>

namespace {

/// Components of the path printed for a value nested too deeply; the rest
/// is shown as "…".
constexpr std::size_t kPathComponentsShown = 8;
/// Characters of a member name printed in the path.
constexpr std::size_t kKeyCharactersShown = 40;

/// One array or object the scan is inside.
struct Level {
    bool array = false;
    std::size_t index = 0;
    std::string key;
};

std::string PathOf(const std::vector<Level>& levels) {
    std::string path;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i == kPathComponentsShown) return path + "/…";
        const Level& level = levels[i];
        path += "/" + (level.array ? std::to_string(level.index) : level.key);
    }
    return path.empty() ? "/" : path;
}

/// The end of the string that starts at `text[start]` (a quote): the index
/// of its closing quote, or text.size() when it never closes.
std::size_t StringEnd(std::string_view text, std::size_t start) {
    for (std::size_t i = start + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i;
        }
    }
    return text.size();
}

}  // namespace

bool JsonText::CheckDepth(std::string_view text, std::string& error, int mostDepth) {
    std::vector<Level> levels;
    std::string lastString;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t end = StringEnd(text, i);
            lastString =
                std::string(text.substr(i + 1, std::min(end - i - 1, kKeyCharactersShown)));
            i = end;
        } else if (c == ':' && !levels.empty() && !levels.back().array) {
            levels.back().key = lastString;
        } else if (c == ',' && !levels.empty() && levels.back().array) {
            ++levels.back().index;
        } else if (c == '[' || c == '{') {
            if (static_cast<int>(levels.size()) >= mostDepth) {
                error = "too deeply nested (more than " + std::to_string(mostDepth) +
                        " levels) at " + PathOf(levels);
                return false;
            }
            levels.push_back({c == '[', 0, {}});
        } else if ((c == ']' || c == '}') && !levels.empty()) {
            levels.pop_back();
        }
    }
    return true;
}
