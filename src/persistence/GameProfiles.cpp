#include "persistence/GameProfiles.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "persistence/DebugHelper.h"
#include "persistence/LocalClock.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/ProfileInPlay.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"

namespace {

constexpr const char* kProfilesKey = "profiles";
constexpr const char* kCounterKey = "gameprofiles_counter";
constexpr int kMetresPerKilometre = 1000;
constexpr double kMilesPerKilometre = 0.6214;

// Scenes that are not gameplay: saving there leaves `currentScene` alone.
constexpr const char* kNonGameplayScenes[] = {"PreGame", "NextGame", "NewMenu"};

std::string Key(int profileNumber, const char* suffix) {
    return std::to_string(profileNumber) + suffix;
}

/// The profile number a "profiles" member name stands for.
int ParseProfileNumber(const std::string& name) {
    int number = 0;
    const char* end = name.data() + name.size();
    auto [last, error] = std::from_chars(name.data(), end, number);
    if (name.empty() || error != std::errc() || last != end) {
        throw std::runtime_error("profile number '" + name + "' is not a number");
    }
    return number;
}

struct ProfileEntry {
    std::string name;
    const nlohmann::json* value;
};

/// The members of the "profiles" object, numbers first in ascending order
/// and any malformed names last, so every good profile loads before loading
/// stops at a bad one.
std::vector<ProfileEntry> OrderedEntries(const nlohmann::json& object) {
    std::vector<ProfileEntry> entries;
    for (auto it = object.begin(); it != object.end(); ++it)
        entries.push_back({it.key(), &*it});
    auto rank = [](const ProfileEntry& entry) {
        int number = 0;
        const char* end = entry.name.data() + entry.name.size();
        auto [last, error] = std::from_chars(entry.name.data(), end, number);
        const bool valid = !entry.name.empty() && error == std::errc() && last == end;
        return std::pair<bool, int>(!valid, valid ? number : 0);
    };
    std::stable_sort(
        entries.begin(), entries.end(),
        [&](const ProfileEntry& a, const ProfileEntry& b) { return rank(a) < rank(b); });
    return entries;
}

bool IsGameplayScene(const std::string& name) {
    return std::none_of(std::begin(kNonGameplayScenes), std::end(kNonGameplayScenes),
                        [&](const char* other) { return name == other; });
}

}  // namespace

// --- GameProfile ---------------------------------------------------------------

void GameProfiles::GameProfile::setCoins(int value) {
    _coins = value;
    OrvPlayerPrefs::SetInt(Key(profileNumber, "_coins"), value);
}

void GameProfiles::GameProfile::setExperience(int value) {
    _experience = value;
    OrvPlayerPrefs::SetInt(Key(profileNumber, "_exp"), value);
}

int GameProfiles::GameProfile::GetLevel() const {
    return _experience / kExperiencePerLevel + 1;
}

int GameProfiles::GameProfile::GetExp() const {
    return _experience % kExperiencePerLevel;
}

float GameProfiles::GameProfile::GetLevelFill() const {
    return static_cast<float>(GetExp()) / static_cast<float>(kExperiencePerLevel);
}

int GameProfiles::GameProfile::playerLevel() const {
    int level = 1;
    for (const auto& [threshold, title] : levels) {
        if (threshold <= _experience) ++level;
    }
    return level;
}

float GameProfiles::GameProfile::GetFatigue() const {
    return static_cast<float>(fatigue) / static_cast<float>(totalFatigue);
}

int GameProfiles::GameProfile::GetTotalDistance() const {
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

GameProfiles::GameProfiles() {
    LoadProfiles();
}

void GameProfiles::LoadProfiles() {
    profiles.clear();
    if (!OrvPlayerPrefs::HasKey(kProfilesKey)) return;
    try {
        const nlohmann::json object =
            nlohmann::json::parse(OrvPlayerPrefs::GetString(kProfilesKey));
        if (!object.is_object()) throw std::runtime_error("the profile list is not a JSON object");
        for (const ProfileEntry& entry : OrderedEntries(object)) {
            if (!entry.value->is_string()) {
                throw std::runtime_error("the name of profile '" + entry.name +
                                         "' is not a string");
            }
            auto profile = std::make_shared<GameProfile>();
            profile->profileName = entry.value->get<std::string>();
            const std::string& n = entry.name;
            if (OrvPlayerPrefs::HasKey(n + "_avatar"))
                profile->avatar = OrvPlayerPrefs::GetString(n + "_avatar");
            if (OrvPlayerPrefs::HasKey(n + "_createtime"))
                profile->createTime = OrvPlayerPrefs::GetString(n + "_createtime");
            profile->profileNumber = ParseProfileNumber(n);
            if (OrvPlayerPrefs::HasKey(n + "_coins"))
                profile->setCoins(OrvPlayerPrefs::GetInt(n + "_coins"));
            if (OrvPlayerPrefs::HasKey(n + "_exp"))
                profile->setExperience(OrvPlayerPrefs::GetInt(n + "_exp"));
            profiles.push_back(std::move(profile));
            Debug::Log(n + ", " + profiles.back()->profileName);
        }
    } catch (const std::exception& error) {
        DebugHelper::HandleException(std::string("Load profiles error: ") + error.what(),
                                     "GameProfiles", "GameProfiles.LoadProfiles()");
    }
}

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
    profile->profileNumber = GetProfilesCounter() + 1;
    profile->setCoins(kNewProfileCoins);
    OrvPlayerPrefs::SetInt(kCounterKey, profile->profileNumber);
    profiles.push_back(profile);
    return SaveSlots() ? profile : nullptr;
}

bool GameProfiles::SaveSlots() {
    Debug::Log("SaveSlots");
    try {
        std::set<int> numbers;
        for (const auto& profile : profiles) {
            if (!numbers.insert(profile->profileNumber).second) {
                throw std::runtime_error("two profiles have the number " +
                                         std::to_string(profile->profileNumber));
            }
        }
        Scene* active = SceneManager::GetActiveScene();
        GameProfile* current = ProfileInPlay::Profile();
        // With no current profile there is no scene to remember; the profiles
        // are stored all the same.
        if (active && current && IsGameplayScene(active->name()))
            current->currentScene = active->name();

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
        OrvPlayerPrefs::Save();
        return true;
    } catch (const std::exception& error) {
        DebugHelper::HandleException(std::string("Save profile error: ") + error.what(),
                                     "GameProfiles", "GameProfiles.SaveSlots()");
        return false;
    }
}

bool GameProfiles::RemoveProfile(const GameProfile* profile) {
    auto it = std::find_if(profiles.begin(), profiles.end(),
                           [&](const auto& listed) { return listed.get() == profile; });
    if (it != profiles.end()) profiles.erase(it);
    return SaveSlots();
}
