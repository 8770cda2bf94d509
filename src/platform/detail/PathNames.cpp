/*
 * Walks a path part by part and compares whole parts, so "a/../b" is caught but "a..b" is not.
 */
#include "platform/detail/PathNames.h"

bool PathNames::HasParentPart(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}
