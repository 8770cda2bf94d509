/*
 * Locates the content folder, reads text and JSON from it, and maps prefab paths to builder
 * functions. The folder, the parsed documents and the prefab table share one ResourceState,
 * created on first use. LoadJson keeps what it parsed, while LoadText reads the file again on each
 * call. A prefab has to be registered before Instantiate can find it through FindPrefab.
 */
#include "platform/runtime/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/detail/PathNames.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/Debug.h"
#include "platform/serialization/JsonText.h"
#include "platform/storage/AtomicFile.h"

namespace {

struct ResourceState {
    std::string contentDir;
    // Holding documents by pointer keeps their addresses steady, and `std::less<>` allows lookup
    // by string_view without building a string.
    std::map<std::string, std::unique_ptr<nlohmann::json>, std::less<>> json;
    std::map<std::string, Resources::PrefabBuilder, std::less<>> prefabs;

    ResourceState() : contentDir(DefaultContentDir()) {}

    /// $CITYBUS_CONTENT_DIR; else the content installed beside the game
    /// (<prefix>/share/citybus/content for <prefix>/bin/citybus), found from
    /// the running executable so an installed copy plays from any folder;
    /// else the checkout's content, which a build tree runs from.
    static std::string DefaultContentDir() {
        const char* fromEnvironment = std::getenv("CITYBUS_CONTENT_DIR");
        // An empty variable counts as unset.
        if (fromEnvironment && *fromEnvironment) return fromEnvironment;
        std::error_code error;
        const std::filesystem::path executable =
            std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) {
            const std::filesystem::path installed =
                (executable.parent_path() / CITYBUS_INSTALLED_CONTENT_DIR).lexically_normal();
            if (std::filesystem::is_directory(installed, error)) return installed.string();
        }
        return CITYBUS_DEFAULT_CONTENT_DIR;
    }
};

ResourceState& R() {
    static ResourceState state;
    return state;
}

std::string WithJsonExtension(std::string_view path) {
    std::string name(path);
    // "roads/map" and "roads/map.json" end up as one name and so share one cache entry. The size
    // test keeps `size() - 5` from wrapping on short names.
    if (name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) name += ".json";
    return name;
}

}  // namespace

std::string Resources::ContentDir() {
    return R().contentDir;
}

void Resources::SetContentDir(std::string directory) {
    R().contentDir = std::move(directory);
    // Cache keys are relative to the folder, so old entries would otherwise answer for the new
    // one. Pointers LoadJson returned earlier become invalid here.
    ClearCache();
}

std::string Resources::PathOf(std::string_view contentPath) {
    return (std::filesystem::path(R().contentDir) / std::string(contentPath)).string();
}

bool Resources::Exists(std::string_view contentPath) {
    std::error_code error;
    return std::filesystem::exists(PathOf(contentPath), error);
}

// Judges the text alone, without touching the disc. A leading '/' is refused because joining an
// absolute path in PathOf would discard the content folder.
bool Resources::IsContentPath(std::string_view contentPath) {
    return !contentPath.empty() && contentPath.front() != '/' &&
           !PathNames::HasParentPart(contentPath);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    // A refused path and a failed read look the same to the caller: nullopt, with nothing logged
    // here.
    if (!IsContentPath(path)) return std::nullopt;
    AtomicFile::Text file = AtomicFile::ReadText(PathOf(path));
    if (!file.result) return std::nullopt;
    return std::move(file.text);
}

const nlohmann::json* Resources::LoadJson(std::string_view path, std::string* why) {
    const std::string name = WithJsonExtension(path);
    ResourceState& r = R();
    if (auto it = r.json.find(name); it != r.json.end()) return it->second.get();
    // Failures are logged but not cached, so a later call tries the file again. `why` is written
    // only on failure.
    const auto fail = [&](const std::string& reason) -> const nlohmann::json* {
        Debug::LogError("content file " + PathOf(name) + ": " + reason);
        if (why) *why = reason;
        return nullptr;
    };
    if (!IsContentPath(name)) return fail("the content path leaves the content folder");
    const AtomicFile::Text text = AtomicFile::ReadText(PathOf(name));
    if (!text.result) return fail("cannot be read: " + text.result.reason);
    nlohmann::json parsed;
    std::string error;
    if (!JsonText::Parse(text.text, parsed, error)) return fail(error);
    auto stored = std::make_unique<nlohmann::json>(std::move(parsed));
    // Taken before the move into the map; the document itself stays where it is on the heap, so
    // the pointer lasts until ClearCache.
    const nlohmann::json* result = stored.get();
    r.json.emplace(name, std::move(stored));
    return result;
}

void Resources::ClearCache() {
    R().json.clear();
}

// Registering a key again replaces its builder.
void Resources::RegisterPrefab(std::string pathOrPrefix, PrefabBuilder builder) {
    R().prefabs[std::move(pathOrPrefix)] = std::move(builder);
}

namespace {
// An exact key wins; otherwise the longest key ending in '/' that begins the path. With "props/"
// and "props/trees/" registered, "props/trees/oak" takes the second. A key without the final slash
// matches only itself.
const Resources::PrefabBuilder* FindPrefab(std::string_view path) {
    const auto& prefabs = R().prefabs;
    if (auto exact = prefabs.find(path); exact != prefabs.end()) return &exact->second;
    const Resources::PrefabBuilder* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [key, builder] : prefabs) {
        if (key.empty() || key.back() != '/') continue;
        if (path.substr(0, key.size()) == key && key.size() > bestLength) {
            best = &builder;
            bestLength = key.size();
        }
    }
    return best;
}
}  // namespace

bool Resources::HasPrefab(std::string_view path) {
    return FindPrefab(path) != nullptr;
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
    const PrefabBuilder* builder = FindPrefab(path);
    if (!builder) {
        Debug::LogError("no prefab at '" + std::string(path) + "'");
        return nullptr;
    }
    // The whole tree exists before any of its components wakes up.
    AwakeDeferral deferral;
    // The builder gets the full path, so one registered for a prefix can tell which prefab was
    // asked for. `deferral` ends only after the builder has returned.
    return (*builder)(path, parent);
}

void Resources::ClearPrefabs() {
    R().prefabs.clear();
}
