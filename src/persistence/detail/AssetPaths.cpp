/*
 * Derives an asset's cache key and its short name from the path text alone, without touching the
 * disk.
 */
#include "persistence/detail/AssetPaths.h"

namespace AssetPaths {

std::string Key(std::string_view path) {
    constexpr std::string_view kExtension = ".json";
    std::string key(path);
    // The size test comes first, since the subtraction would wrap around for a shorter path.
    if (key.size() >= kExtension.size() &&
        key.compare(key.size() - kExtension.size(), kExtension.size(), kExtension) == 0)
        key.resize(key.size() - kExtension.size());
    return key;
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace AssetPaths
