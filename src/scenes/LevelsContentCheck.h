#pragma once

class ContentCheck;

/// The content check's part for the level mode: every level asset of
/// content/Levels/ ("Level_<number>.json": its star times and its course,
/// see `LevelCourse`) and every mode of content/Mods/ (its bus, its levels
/// by number, its type). A level's file is named after its number, its
/// course lies in a city of the content, every level belongs to one mode
/// and the levels of a mode share a city (the next level is built in the
/// scene already loaded).
class LevelsContentCheck {
public:
    explicit LevelsContentCheck(ContentCheck& report) : report_(report) {}
    void Run();

private:
    void CheckLevels();
    void CheckModes();
    ContentCheck& report_;
};
