#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

/// The player's profiles: the list and its storage in the settings store.
///
/// Stored keys (n is the profile number in decimal):
/// - "profiles": a JSON object text, one member per profile, name n and
///   value the profile name;
/// - n + "_avatar", n + "_createtime" (strings), n + "_coins", n + "_exp"
///   (ints);
/// - "gameprofiles_counter": the highest profile number handed out so far.
/// Numbers are never reused; a removed profile's per-number keys stay in the
/// store, unlisted and never read again.
///
/// The game controller creates one `GameProfiles` at start and keeps the
/// selected profile as its current profile; the profiles menu creates and
/// removes profiles through it.
class GameProfiles {
public:
    /// One profile. Only `profileNumber`, `profileName`, `avatar`,
    /// `createTime`, `_coins` and `_experience` are stored; the other fields
    /// start from their initial values in every run.
    class GameProfile {
    public:
        int profileNumber = 0;
        int visibleSlotNumber = 0;  ///< not used by profiles
        std::string profileName;
        std::string avatar;        ///< avatar identifier from the profiles menu
        int currentTruck = 0;      ///< id of the profile's vehicle record; never changed
        std::string currentScene;  ///< last gameplay scene in which profiles were saved
        std::string createTime;    ///< local "yyyy-MM-dd HH:mm"
        float modifyTime = 0.0f;   ///< not used
        float playTime = 0.0f;     ///< not used
        int _coins = 0;            ///< coin balance mirror; see coins()
        bool isNew = true;         ///< not read
        int _experience = 0;       ///< total experience points; see experience()
        int totalDistance = 0;     ///< metres driven; not updated
        int fines = 0;             ///< not used
        int fatigue = 660;         ///< not used by the bus game
        int totalFatigue = 660;    ///< not used by the bus game
        int cameraView = 0;        ///< index of the vehicle camera last chosen

        /// The coin mirror. Setting it writes n + "_coins" at once (no flush);
        /// the game controller sets it from the wallet on every coin change.
        int coins() const { return _coins; }
        void setCoins(int value);
        /// Total experience. Setting it writes n + "_exp" at once (no flush).
        int experience() const { return _experience; }
        void setExperience(int value);

        /// experience / 1000 + 1: the level shown in the HUD and used for
        /// every unlock.
        int GetLevel() const;
        /// The points within the current level (experience modulo 1000).
        int GetExp() const;
        /// The current level's share done, in [0, 1).
        float GetLevelFill() const;
        /// 1 + the number of rank thresholds at most `experience`; not shown.
        int playerLevel() const;
        /// fatigue / totalFatigue (not used by the bus game).
        float GetFatigue() const;
        void ResetFatigue() { fatigue = totalFatigue; }
        /// Distance in whole miles: (totalDistance / 1000) * 0.6214, truncated.
        int GetTotalDistance() const;
    };

    /// Points of experience per level.
    static constexpr int kExperiencePerLevel = 1000;
    /// Coins a new profile's mirror starts with.
    static constexpr int kNewProfileCoins = 10000;

    /// The rank table: experience threshold to rank title, ascending.
    static const std::map<int, std::string> levels;

    /// Loads the profiles from the settings store. A damaged "profiles"
    /// text (malformed, cut short, a member that is not a number and a name)
    /// is kept aside under "profiles_damaged" and mended from what survives
    /// (ProfileListRepair): the whole members before the damage and every
    /// profile above them whose stored values remain; the mended list is
    /// stored and "Load profiles error: ..." reported through DebugHelper.
    GameProfiles();

    /// The list, in load or creation order (loaded ones sorted by number).
    /// Callers iterate it and do not change it.
    const std::vector<std::shared_ptr<GameProfile>>& GetProfiles() const { return profiles; }
    /// "gameprofiles_counter"; written as 0 first when missing.
    int GetProfilesCounter();
    /// Creates profile number counter + 1 with 10000 coins, appends and
    /// stores it. Returns it, or null when storing failed (it stays in the
    /// list then). `city` is not used.
    std::shared_ptr<GameProfile> CreateSlot(const std::string& profileName, const std::string& city,
                                            const std::string& avatar);
    /// Stores every profile and flushes the store; false (with "Save profile
    /// error: ..." reported) when nothing could be stored.
    bool SaveSlots();
    /// Removes the profile from the list and stores the rest.
    bool RemoveProfile(const GameProfile* profile);
    /// Does nothing.
    void LoadSlot() {}

    /// The profiles; shared with the game controller, whose current profile
    /// may outlive its removal from the list.
    std::vector<std::shared_ptr<GameProfile>> profiles;

private:
    void LoadProfiles();
    void RepairList(const std::string& damaged, const std::string& problem);
    static std::shared_ptr<GameProfile> LoadProfile(int number, const std::string& name);
};
