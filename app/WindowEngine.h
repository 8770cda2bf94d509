#pragma once

class Engine;
class RenderSystem;
class UIView;
class Window;

/// The engine of a game in a window, set up one way for every windowed run.
class WindowEngine {
public:
    struct Systems {
        /// Null when the renderer cannot start in the window.
        RenderSystem* render = nullptr;
        UIView* ui = nullptr;
    };

    /// Adds to `engine` the systems of a game in `window`: audio, physics,
    /// game pads (before the window's feed, so a pad pulled out is released
    /// in the same frame), the window's feed, the renderer, the UI's events,
    /// tweens, the network and the UI view. With `playerInputs` false the
    /// window's keys and pointer leave the driving axes and the pointer be:
    /// the game's own player (the autopilot) holds them.
    static Systems AddSystems(Engine& engine, Window& window, bool playerInputs = true);

    /// Plays frames of real time (each at most 0.1 s) until the window
    /// closes or a quit signal comes, then saves the profiles' progress.
    static void PlayUntilClosed(Engine& engine);
};
