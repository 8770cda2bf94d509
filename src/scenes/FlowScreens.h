#pragma once

class FadeInOut;
class GameObject;
class PauseOverlay;
class PreGame;

/// The screens of the scene flow, laid out in the game's panel style: the
/// loading screen of "PreGame" (the city's name, a progress bar over its
/// build, a tip, the panel that says why a city could not be loaded), and
/// the pause overlay and the fade screen of the HUD scene.
class FlowScreens {
public:
    /// Sorting orders: the pause overlay above the HUD's panels, the fade
    /// above everything the game draws.
    static constexpr int kPauseSortingOrder = 80;
    static constexpr int kFadeSortingOrder = 120;

    /// The loading screen's canvas "PreGameCanvas" with its `PreGame` (and
    /// the tip's `LoadingTips`), in the active scene.
    static PreGame* BuildLoading();
    /// The canvas "PauseOverlay": a dimmed screen with "Paused" and the
    /// buttons Resume, Restart and Menu, hidden until the game pauses.
    static PauseOverlay* BuildPauseOverlay();
    /// The canvas "FadeScreen" with its `FadeInOut`, the black screen hidden.
    static FadeInOut* BuildFade();
};
