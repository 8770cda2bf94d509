/*
 * Loads city assets from JSON, keeps one shared object for each, and stores the per-city flags in
 * OrvPlayerPrefs. Load looks in a process-wide map first and otherwise passes the asset's JSON to
 * Read, which checks all fields before handing over a city. The flag methods build their keys from
 * cityName, and for purchases also from the number ProfileInPlay gives at the time of the call.
 * Changing a city's cityName therefore detaches it from the flags stored earlier.
 */
#include "persistence/GameCity.h"

#include <limits>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "persistence/OrvPlayerPrefs.h"
#include "persistence/ProfileInPlay.h"
#include "persistence/detail/AssetPaths.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "platform/serialization/JsonFields.h"

namespace {

constexpr const char* kPhotosFolder = "CitiesPhotos/";
constexpr const char* kPhotoExtension = ".png";
// Used as the upper bound where only the lower one matters.
constexpr int kMaxFigure = std::numeric_limits<int>::max();
/// Levels go far beyond what a city asks; this only catches typing slips.
constexpr int kMaxLevel = 1000;

// Each city sits behind its own unique_ptr, so the plain pointers Load hands out stay valid while
// the map grows; they end with ClearLoaded.
std::map<std::string, std::unique_ptr<GameCity>, std::less<>>& LoadedCities() {
    static std::map<std::string, std::unique_ptr<GameCity>, std::less<>> cities;
    return cities;
}

// The "unlockOther" names are only collected in others; Read turns them into items afterwards.
void ReadShopItem(JsonFields& f, GameCity& city, std::vector<std::string>& others) {
    f.String("name", city.name);
    f.String("anroid_key", city.anroid_key);
    f.Int("coinPrice", city.coinPrice, 0, kMaxFigure);
    f.StringList("unlockOther", others);
    f.Bool("isUnlocked", city.isUnlocked);
    f.Bool("useSaveSlots", city.useSaveSlots);
}

void ReadCity(JsonFields& f, GameCity& city) {
    f.String("cityName", city.cityName, JsonNeed::NonEmpty);
    f.String("sceneName", city.sceneName, JsonNeed::NonEmpty);
    f.String("photo", city.photo, JsonNeed::NonEmpty);
    f.String("shortName", city.shortName, JsonNeed::NonEmpty);
    f.Int("linesNumber", city.linesNumber, 0, kMaxFigure);
    f.Int("busStops", city.busStops, 0, kMaxFigure);
    f.Int("population", city.population, 0, kMaxFigure);
    f.Int("levelReq", city.levelReq, 1, kMaxLevel);
    f.String("cityFile", city.cityFile, JsonNeed::NonEmpty);
    // An empty value is left to the NonEmpty check above, so this one judges only paths that were
    // given.
    if (!city.cityFile.empty() && !Resources::IsContentPath(city.cityFile))
        f.Fail("cityFile", "must name a file inside the content folder (no \"..\", not absolute)");
    if (!city.photo.empty() && !Resources::IsContentPath(city.photo))
        f.Fail("photo", "must name a picture inside the content folder (no \"..\", not absolute)");
}

}  // namespace

bool GameCity::Read(const nlohmann::json& asset, const std::string& where, GameCity& out,
                    std::string& error) {
    GameCity city;
    // The file's base name is set before the fields are read, so that a "name" in the asset can
    // replace it.
    city.name = AssetPaths::BaseName(AssetPaths::Key(where));
    std::vector<std::string> others;
    JsonFields f(asset, where, JsonFieldStyle::Listed);
    ReadShopItem(f, city, others);
    ReadCity(f, city);
    f.Finish();
    // A name that fails to load is recorded and the loop goes on, so the single check below covers
    // the fields and all these items at once.
    for (const std::string& other : others) {
        if (Inapp* item = Inapp::Load(other))
            city.unlockOther.push_back(item);
        else
            f.Fail("unlockOther", "names \"" + other + "\", which cannot be loaded");
    }
    if (!f.Ok()) {
        error = f.Message();
        return false;
    }
    out = std::move(city);
    return true;
}

GameCity* GameCity::Load(std::string_view path) {
    // The map is searched by the normalised key, so spellings that share a key share one city.
    const std::string key = AssetPaths::Key(path);
    auto& cities = LoadedCities();
    if (auto it = cities.find(key); it != cities.end()) return it->second.get();
    const nlohmann::json* asset = Resources::LoadJson(key);
    if (!asset) return nullptr;
    auto city = std::make_unique<GameCity>();
    std::string error;
    // The city enters the map only after a successful read. A failure is not remembered, so the
    // next call for the same path tries again.
    if (!Read(*asset, key + ".json", *city, error)) {
        Debug::LogError(error);
        return nullptr;
    }
    // Taken before the move below, which leaves city null.
    GameCity* loaded = city.get();
    cities.emplace(key, std::move(city));
    return loaded;
}

void GameCity::ClearLoaded() {
    LoadedCities().clear();
}

// Profile 2 and the city "Maplewood" give "bus_profile_unlocked_2_Maplewood".
std::string GameCity::ProfileUnlockedKey(int profile) const {
    return "bus_profile_unlocked_" + std::to_string(profile) + "_" + cityName;
}

bool GameCity::profileUnlocked() const {
    return OrvPlayerPrefs::HasKey(ProfileUnlockedKey(ProfileInPlay::Number()));
}

void GameCity::setProfileUnlocked(bool value) {
    const std::string key = ProfileUnlockedKey(ProfileInPlay::Number());
    if (value)
        OrvPlayerPrefs::SetInt(key, 1);
    else
        OrvPlayerPrefs::DeleteKey(key);
}

// Here the stored value counts, unlike in profileUnlocked, so setDiscovered can store 0 instead of
// deleting the key. The key has no profile number: all profiles share the flag.
bool GameCity::discovered() const {
    const std::string key = "discovered_" + cityName;
    return OrvPlayerPrefs::HasKey(key) && OrvPlayerPrefs::GetInt(key) == 1;
}

void GameCity::setDiscovered(bool value) {
    OrvPlayerPrefs::SetInt("discovered_" + cityName, value ? 1 : 0);
}

// The shop item's own unlock is asked first; the current profile's purchase matters only when that
// says no.
bool GameCity::IsOwned() {
    return unlocked() || profileUnlocked();
}

std::string GameCity::PhotoPath() const {
    return kPhotosFolder + photo + kPhotoExtension;
}
