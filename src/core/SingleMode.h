#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Modes.h"

class SingleLevel;
class SingleTruck;

/// A mode of the level mode: a group of levels for one bus model (a data
/// asset of the folder "Mods"). The mode is open when the settings store
/// holds `key` + "_" + the bus's `num`, or when it is open from the start.
class SingleMode {
public:
    /// The bus model the levels are driven with.
    SingleTruck* truck = nullptr;
    std::vector<SingleLevel*> levels;
    Modes::ModeTypes difficulty = Modes::ModeTypes::NORMAL;
    std::string key;
    /// Stars of all levels that open the mode by themselves (0: only the
    /// stored key or `isUnlocked` opens it).
    int starsNeeded = 0;
    int degree = 0;
    std::string description;
    int price = 0;
    bool isUnlocked = false;
    /// The content path of the bus model the levels are driven with
    /// ("buses/bus1"); empty: the game's first bus.
    std::string bus;
    /// The title the menu shows and the asset's name ("parking_school").
    std::string title;
    std::string name;

    /// The sum of the stars of its levels.
    int getActiveStars() const;
    /// Three per level.
    int getStars() const;
    /// The level after the one in play (`Modes::currentLevel`) in `levels`;
    /// null when none is in play, it is not in this mode, or it is the last.
    SingleLevel* getNextLevel() const;
    /// The level numbered `levelNumber` of this mode (1 … its count), or null.
    SingleLevel* LevelAt(int levelNumber) const;

    bool unlocked() const;
    /// Stores the key with 1 and saves the store.
    void Unlock();

    /// Reads one mode asset; null (with `error`) when it is malformed or
    /// names a level or bus that does not load.
    static std::unique_ptr<SingleMode> Load(std::string_view path, std::string& error);

private:
    std::string UnlockKey() const;
};
