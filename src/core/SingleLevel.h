#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// One numbered level of the level mode: its star times and whether it is
/// open from the start (a data asset of the folder "Levels", one file per
/// level, "Levels/Level_<number>", which also holds the level's course).
///
/// The player's progress on a level lives in the settings store under
/// "level_" + number + "_stars", "_unlocked", "_highscore", "_speedBadge",
/// "_cleanBadge" and "_precisionBadge". Level numbers run on across the
/// modes (the second mode's first level is 9), so every key is the level's
/// own.
class SingleLevel {
public:
    static constexpr const char* kFolder = "Levels";
    /// Levels come in groups of eight, one group per mode.
    static constexpr int kGroupSize = 8;
    static constexpr int kMostNumber = 10000;
    /// Seconds a level may ask for at most.
    static constexpr int kMostSeconds = 3600;

    int number = 0;
    int showNumber = 0;
    /// Seconds: finished within `targetTime`, three stars; within
    /// `targetTime2`, two; within `targetTime3`, one. Past `targetTime3`
    /// the time is up.
    int targetTime = 0;
    int targetTime2 = 0;
    int targetTime3 = 0;
    /// Open from the start.
    bool isUnlocked = false;
    int _stars = 0;
    bool _unlocked = false;
    bool completed = false;
    int _highscore = 0;
    int score = 0;
    /// The asset's content path ("Levels/Level_3").
    std::string path;

    /// Set when any level's stars are stored; `getActiveStars` then sums
    /// them again.
    static inline bool newData = true;
    static inline int allStars = 0;

    /// Every level of the folder, loaded on the first call and sorted by
    /// number (a malformed asset is logged and left out).
    static const std::vector<SingleLevel*>& getObjects();
    /// The level numbered `number`, or null.
    static SingleLevel* Find(int number);
    /// The sum of the stored stars of every level.
    static int getActiveStars();
    /// Reads one level asset; null (with `error`) when it is malformed.
    static std::unique_ptr<SingleLevel> Load(std::string_view path, std::string& error);
    /// Forgets the loaded levels (tests, content reloads).
    static void Reset();

    /// The stored progress.
    int stars() const;
    void setStars(int value);
    bool unlocked() const;
    void setUnlocked(bool value);
    int highscore() const;
    void setHighscore(int value);
    bool speedBadge() const;
    void setSpeedBadge(bool value);
    bool cleanBadge() const;
    void setCleanBadge(bool value);
    bool precisionBadge() const;
    void setPrecisionBadge(bool value);

    /// The place within its group of eight, 1 … 8.
    int levelNumber() const;
    /// The stars a finish after `seconds` earns: 3, 2, 1, or 0 past
    /// `targetTime3`.
    int StarsForTime(float seconds) const;

private:
    std::string Key(std::string_view what) const;
    static inline std::vector<std::unique_ptr<SingleLevel>> owned_;
    /// The loaded list, sorted by number.
    static inline std::vector<SingleLevel*> dbMods;
    static inline bool loaded = false;
};
