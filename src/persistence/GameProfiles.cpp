/*
 * Keeps the list of player profiles in memory and in the settings store. One key holds a JSON
 * object of profile numbers and names, while avatar, creation time, coins and experience lie under
 * keys that start with the number. The constructor loads the list, and a damaged one goes through
 * RepairList. CreateSlot and RemoveProfile change the list and then call SaveSlots, which writes
 * all profiles and flushes the store. A separate counter supplies new numbers and is not lowered
 * on removal, so a number is not handed out twice.
 */
#include "persistence/GameProfiles.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "persistence/DebugHelper.h"
#include "persistence/LocalClock.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/ProfileInPlay.h"
#include "persistence/detail/ProfileListRepair.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/serialization/JsonText.h"
#include "platform/storage/SettingsStore.h"

namespace {

constexpr const char* kProfilesKey = "profiles";
constexpr const char* kCounterKey = "gameprofiles_counter";
constexpr int kMetresPerKilometre = 1000;
constexpr double kMilesPerKilometre = 0.6214;

// Scenes that are not gameplay: saving there leaves `currentScene` alone.
constexpr const char* kNonGameplayScenes[] = {"PreGame", "NextGame", "NewMenu"};

// Key(3, "_coins") gives "3_coins".
std::string Key(int profileNumber, const char* suffix) {
    return std::to_string(profileNumber) + suffix;
}

bool IsGameplayScene(const std::string& name) {
    return std::none_of(std::begin(kNonGameplayScenes), std::end(kNonGameplayScenes),
                        [&](const char* other) { return name == other; });
}

}  // namespace

// --- GameProfile ---------------------------------------------------------------

void GameProfiles::GameProfile::setCoins(int value) {
    // The value goes to the settings at once, under a key made from profileNumber, so the number
    // must be set before this is called. Flushing is left to SaveSlots.
    _coins = value;
    OrvPlayerPrefs::SetInt(Key(profileNumber, "_coins"), value);
}

void GameProfiles::GameProfile::setExperience(int value) {
    // Like setCoins, this needs profileNumber to be set and does not flush.
    _experience = value;
    OrvPlayerPrefs::SetInt(Key(profileNumber, "_exp"), value);
}

// Whole division, so levels start at 1 and each spans kExperiencePerLevel points. GetExp is the
// remainder, the points gained within the current level.
int GameProfiles::GameProfile::GetLevel() const {
    return _experience / kExperiencePerLevel + 1;
}

int GameProfiles::GameProfile::GetExp() const {
    return _experience % kExperiencePerLevel;
}

// Both sides are cast because an int division would give 0 all the way through a level. For
// experience of 0 or more the result runs from 0 up to just below 1.
float GameProfiles::GameProfile::GetLevelFill() const {
    return static_cast<float>(GetExp()) / static_cast<float>(kExperiencePerLevel);
}

// A scale separate from GetLevel: 1 plus the number of thresholds in levels that have been
// reached. Experience 2999 gives 1, 14000 gives 3 since a threshold counts once it is equalled,
// and 740000 or more gives 20.
int GameProfiles::GameProfile::playerLevel() const {
    int level = 1;
    for (const auto& [threshold, title] : levels) {
        if (threshold <= _experience) ++level;
    }
    return level;
}

float GameProfiles::GameProfile::GetFatigue() const {
    // Cast to float to keep the fraction; totalFatigue must not be 0 for the share to mean
    // anything.
    return static_cast<float>(fatigue) / static_cast<float>(totalFatigue);
}

int GameProfiles::GameProfile::GetTotalDistance() const {
    // Metres are cut to whole kilometres before the conversion, and the miles are cut again: 12900
    // becomes 12 km, then 7.4568, then 7.
    const int kilometres = totalDistance / kMetresPerKilometre;
    return static_cast<int>(kilometres * kMilesPerKilometre);
}

// --- GameProfiles ----------------------------------------------------------------

const std::map<int, std::string> GameProfiles::levels = {
    {3000, "Rookie"},
    {14000, "Rookie"},
    {28000, "Rookie"},
    {46000, "Rookie"},
    {66000, "Rookie"},
    {88000, "Fan"},
    {114000, "Fan"},
    {146000, "Fan"},
    {180000, "Fan"},
    {222000, "Fan"},
    {268000, "Gifted employee"},
    {320000, "Gifted employee"},
    {374000, "Gifted employee"},
    {432000, "Gifted employee"},
    {482000, "Gifted employee"},
    {554000, "Pro"},
    {622000, "Pro"},
    {666000, "Pro"},
    {740000, "Pro"},
};

// Creating the object already touches the settings store: it reads the profiles and, if the list
// is damaged, also writes the mended one.
GameProfiles::GameProfiles() {
    LoadProfiles();
}

namespace {

using Entry = ProfileListRepair::Entry;

/// The members of a "profiles" text in ascending number; false with the
/// first problem when the text is damaged.
bool ReadList(const std::string& text, std::vector<Entry>& entries, std::string& problem) {
    nlohmann::json object;
    // On any failure entries may be partly filled, so a caller must use it only after true.
    if (!JsonText::Parse(text, object, problem)) return false;
    if (!object.is_object()) {
        problem = "the profile list is not a JSON object";
        return false;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        const int number = ProfileListRepair::NumberOf(it.key());
        if (number < 0) {
            problem = "profile number '" + it.key() + "' is not a number";
            return false;
        }
        if (!it->is_string()) {
            problem = "the name of profile '" + it.key() + "' is not a string";
            return false;
        }
        entries.push_back({number, it->get<std::string>()});
    }
    // The JSON object yields its keys in text order, with "10" before "2", so the entries are
    // sorted again by their numeric value.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.number < b.number; });
    return true;
}

// Gives text such as 1 "First", 2 "Second" for the repair message, or "none" for an empty list.
std::string Describe(const std::vector<std::shared_ptr<GameProfiles::GameProfile>>& profiles) {
    std::string text;
    for (const auto& profile : profiles) {
        text += (text.empty() ? "" : ", ") + std::to_string(profile->profileNumber) + " \"" +
                profile->profileName + "\"";
    }
    return text.empty() ? "none" : text;
}

}  // namespace

std::shared_ptr<GameProfiles::GameProfile> GameProfiles::LoadProfile(int number,
                                                                     const std::string& name) {
    // Each stored value is read only if its key exists; otherwise the default of a new GameProfile
    // stays.
    auto profile = std::make_shared<GameProfile>();
    profile->profileName = name;
    const std::string n = std::to_string(number);
    if (OrvPlayerPrefs::HasKey(n + "_avatar"))
        profile->avatar = OrvPlayerPrefs::GetString(n + "_avatar");
    if (OrvPlayerPrefs::HasKey(n + "_createtime"))
        profile->createTime = OrvPlayerPrefs::GetString(n + "_createtime");
    // Must come before setCoins and setExperience, which build their keys from it. Those two also
    // write the value just read back under the same key.
    profile->profileNumber = number;
    if (OrvPlayerPrefs::HasKey(n + "_coins"))
        profile->setCoins(OrvPlayerPrefs::GetInt(n + "_coins"));
    if (OrvPlayerPrefs::HasKey(n + "_exp"))
        profile->setExperience(OrvPlayerPrefs::GetInt(n + "_exp"));
    Debug::Log(n + ", " + name);
    return profile;
}

void GameProfiles::LoadProfiles() {
    // A reload replaces the list with new objects; a shared_ptr held elsewhere still points to the
    // old profile, which is no longer listed.
    profiles.clear();
    // No key means that no profiles have been saved yet, which is an empty list and not damage.
    if (!OrvPlayerPrefs::HasKey(kProfilesKey)) return;
    const std::string text = OrvPlayerPrefs::GetString(kProfilesKey);
    std::vector<Entry> entries;
    std::string problem;
    if (ReadList(text, entries, problem)) {
        for (const Entry& entry : entries)
            profiles.push_back(LoadProfile(entry.number, entry.name));
        return;
    }
    RepairList(text, problem);
}

void GameProfiles::RepairList(const std::string& damaged, const std::string& problem) {
    // Combines what can be salvaged from the damaged text with the keys present in the store. The
    // list is empty at this point, since LoadProfiles has just cleared it.
    const std::vector<Entry> entries =
        ProfileListRepair::Rebuild(ProfileListRepair::Salvage(damaged), SettingsStore::Keys());
    for (const Entry& entry : entries)
        profiles.push_back(LoadProfile(entry.number, entry.name));
    // The damaged text is kept, never written over, before the mended list
    // takes its place; new profiles are numbered past every one found.
    const std::string aside = ProfileListRepair::AsideKey(
        [](const std::string& key) { return OrvPlayerPrefs::HasKey(key); });
    // Has to come before SaveSlots, which overwrites the text under kProfilesKey; the flush in
    // there covers this copy too.
    OrvPlayerPrefs::SetString(aside, damaged);
    // Taking the last entry as the highest relies on Rebuild returning the entries in ascending
    // number.
    const int highest = entries.empty() ? 0 : entries.back().number;
    // The counter is only ever raised here: with 5 as the highest number found, a counter of 7
    // stays and one of 2 becomes 5.
    if (GetProfilesCounter() < highest) OrvPlayerPrefs::SetInt(kCounterKey, highest);
    // A failed save does not undo the repair: the mended profiles stay usable in memory, and the
    // message below says which case it was.
    const bool saved = SaveSlots();
    DebugHelper::HandleException(std::string("Load profiles error: ") + problem +
                                     "; the damaged list is kept under \"" + aside + "\" and " +
                                     (saved ? "was mended" : "is mended in memory only") +
                                     " from the profiles' stored values: " + Describe(profiles),
                                 "GameProfiles", "GameProfiles.LoadProfiles()");
}

// Holds the last number given out, not how many profiles exist. Reading it has a side effect: a
// missing counter is created as 0.
int GameProfiles::GetProfilesCounter() {
    if (!OrvPlayerPrefs::HasKey(kCounterKey)) {
        OrvPlayerPrefs::SetInt(kCounterKey, 0);
        return 0;
    }
    return OrvPlayerPrefs::GetInt(kCounterKey);
}

std::shared_ptr<GameProfiles::GameProfile> GameProfiles::CreateSlot(const std::string& profileName,
                                                                    const std::string& city,
                                                                    const std::string& avatar) {
    (void)city;
    auto profile = std::make_shared<GameProfile>();
    profile->profileName = profileName;
    profile->avatar = avatar;
    profile->createTime = LocalClock::NowStamp();
    // With the counter at 4 the new profile gets 5. The number is set before setCoins because it
    // forms the key of the coins.
    profile->profileNumber = GetProfilesCounter() + 1;
    profile->setCoins(kNewProfileCoins);
    OrvPlayerPrefs::SetInt(kCounterKey, profile->profileNumber);
    profiles.push_back(profile);
    // Null means that saving failed. The profile is by then already in the list and the counter
    // already raised.
    return SaveSlots() ? profile : nullptr;
}

// Rewrites the values of every profile, not just the changed one, and flushes once at the end. A
// std::exception on the way is reported and turned into false.
bool GameProfiles::SaveSlots() {
    Debug::Log("SaveSlots");
    try {
        // Checked before anything is written: two profiles with one number would overwrite each
        // other's keys and share one entry in the list. The throw goes to the catch below, so the
        // stored data stays as it was.
        std::set<int> numbers;
        for (const auto& profile : profiles) {
            if (!numbers.insert(profile->profileNumber).second) {
                throw std::runtime_error("two profiles have the number " +
                                         std::to_string(profile->profileNumber));
            }
        }
        // The scene name is set on the profile object only; no key is written for it here.
        Scene* active = SceneManager::GetActiveScene();
        GameProfile* current = ProfileInPlay::Profile();
        // With no current profile there is no scene to remember; the profiles
        // are stored all the same.
        if (active && current && IsGameplayScene(active->name()))
            current->currentScene = active->name();

        // The ordered form keeps the profiles in list order, where a plain json object would sort
        // the numbers as text.
        nlohmann::ordered_json names = nlohmann::ordered_json::object();
        for (const auto& profile : profiles) {
            const int n = profile->profileNumber;
            names[std::to_string(n)] = profile->profileName;
            OrvPlayerPrefs::SetString(Key(n, "_avatar"), profile->avatar);
            OrvPlayerPrefs::SetString(Key(n, "_createtime"), profile->createTime);
            OrvPlayerPrefs::SetInt(Key(n, "_coins"), profile->coins());
            OrvPlayerPrefs::SetInt(Key(n, "_exp"), profile->experience());
        }
        // A name that is not valid UTF-8 is stored with replacement characters
        // rather than losing the whole save.
        OrvPlayerPrefs::SetString(
            kProfilesKey,
            names.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        // Comes after all the keys, so the names and the values they belong to are flushed
        // together.
        OrvPlayerPrefs::Save();
        return true;
    } catch (const std::exception& error) {
        DebugHelper::HandleException(std::string("Save profile error: ") + error.what(),
                                     "GameProfiles", "GameProfiles.SaveSlots()");
        return false;
    }
}

// Matches by address. A profile that is not listed removes nothing, yet the list is saved all the
// same.
bool GameProfiles::RemoveProfile(const GameProfile* profile) {
    auto it = std::find_if(profiles.begin(), profiles.end(),
                           [&](const auto& listed) { return listed.get() == profile; });
    // Drops the list's share of the profile, so the pointer passed in may dangle afterwards unless
    // another shared_ptr holds it. The keys under its number stay in the store, and the unchanged
    // counter keeps a new profile from picking them up.
    if (it != profiles.end()) profiles.erase(it);
    return SaveSlots();
}
