#pragma once

class GameUIController;
class Transform;

/// Builds the level mode's part of the HUD for `GameUIController`, all
/// hidden until the game controller asks for them: the level panel at the
/// top (the level timer and the star row), the mode tag under it, the
/// on-position banner, the red-light warning, and the end, time-lost and
/// collision-lost panels (cards over a veil) with their buttons: next level
/// and restart; carry on with ten seconds more; carry on with one more
/// collision forgiven.
class LevelHudPanels {
public:
    static void Build(Transform& canvas, GameUIController& controller);
    static void BuildLevelPanel(Transform& canvas, GameUIController& controller);
    static void BuildBanners(Transform& canvas, GameUIController& controller);
    static void BuildEndPanels(Transform& canvas, GameUIController& controller);
};
