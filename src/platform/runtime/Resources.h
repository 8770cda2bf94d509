#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

class GameObject;
class Transform;

/// Data assets and prefabs by path under the content folder.
///
/// - JSON assets: `LoadJson("buses/bus1")` reads content/buses/bus1.json once
///   and keeps it; a missing or malformed file logs an error naming the file
///   and returns null. Content paths come from content files too, so one
///   that would leave the content folder (absolute, or with a ".." part) is
///   refused the same way.
/// - Prefabs: a builder registered for a path (or a folder prefix ending in
///   '/') makes the object tree; `Instantiate` calls the most specific one.
/// The content folder is $CITYBUS_CONTENT_DIR, else the one installed beside
/// the executable (../share/citybus/content), else the checkout's.
class Resources {
public:
    using PrefabBuilder = std::function<GameObject*(std::string_view path, Transform* parent)>;

    static std::string ContentDir();
    static void SetContentDir(std::string directory);
    /// Absolute file name of a content path ("cities/town.json").
    static std::string PathOf(std::string_view contentPath);
    static bool Exists(std::string_view contentPath);
    /// Whether `contentPath` names something inside the content folder: not
    /// empty, relative, and without a ".." part.
    static bool IsContentPath(std::string_view contentPath);

    /// The parsed asset at `path` (".json" added when missing), or null
    /// with the reason logged (and put in `why` when given).
    static const nlohmann::json* LoadJson(std::string_view path, std::string* why = nullptr);
    /// The text of a content file, or nothing when it cannot be read.
    static std::optional<std::string> LoadText(std::string_view path);
    /// Forgets every cached asset (tests, content reloads).
    static void ClearCache();

    static void RegisterPrefab(std::string pathOrPrefix, PrefabBuilder builder);
    static bool HasPrefab(std::string_view path);
    /// Builds the prefab at `path` under `parent` (or as a root of the
    /// active scene); null with a logged error when none is registered.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    static void ClearPrefabs();
};
