#pragma once
#include <string>

class LevelPlay;
class LevelOverlay;
class SingleLevel;
class SingleMode;
class Vehicle;

/// A level of the level mode put into the game as the window plays it:
/// the level's referee and course on the scene object "Levels", the bus's
/// six "Check" points the parking bay counts, the level's status overlay,
/// and, in the weather mode, rain throughout. The city the course lies in
/// is built first (`CityOf` names it); the free drive calls `Add` once the
/// bus is the player's.
class LevelScene {
public:
    /// A level chosen as "<mode>:<number>" ("parking_school:3"): the mode's
    /// asset name and the level's place in it, from 1.
    struct Choice {
        SingleMode* mode = nullptr;
        SingleLevel* level = nullptr;
    };
    /// The level the text names; false with `error` saying why (an unknown
    /// mode, a number out of its range, a text of another shape).
    static bool Parse(const std::string& text, Choice& choice, std::string& error);
    /// The content path of the city the level's course lies in.
    static bool CityOf(const Choice& choice, std::string& city, std::string& error);

    struct Parts {
        LevelPlay* play = nullptr;
        LevelOverlay* overlay = nullptr;
    };
    /// Puts the level into the active scene around `bus` and begins it.
    static bool Add(const Choice& choice, Vehicle& bus, Parts& parts, std::string& error);
    /// The "Check" points of `bus`: one at each corner of its body and one
    /// at the middle of each side, a little inside.
    static void AddCheckPoints(Vehicle& bus);
};
