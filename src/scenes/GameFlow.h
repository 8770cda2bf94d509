#pragma once
#include <string>
#include <vector>

/// The game from its start menu, scene by scene: the start scene
/// ("Boot": the kept managers, `ScreenController`, `PreMenu`), the menu
/// scene "NewMenu" (profiles and the city map), the loading scene
/// "PreGame" (and "preGame", the same for a restart), one scene per city
/// of the catalogue (named by the city's `sceneName`, built in steps behind
/// the loading screen's progress bar: the city, its driving parts, the
/// `UILoader` that adds the HUD, the bus handed over once the HUD is up),
/// and the HUD scene "GameHUD" (the driving HUD, `GamePanel`, the pause
/// overlay, the fade screen).
class GameFlow {
public:
    static constexpr const char* kStartScene = "Boot";
    static constexpr const char* kMenuScene = "NewMenu";
    static constexpr const char* kLoadingScene = "PreGame";
    static constexpr const char* kRestartScene = "preGame";
    static constexpr const char* kHudScene = "GameHUD";

    struct Options {
        /// Build the renderer's views of the cities (a window); headless
        /// runs leave them out.
        bool views = true;
    };

    /// Registers every scene of the flow (and the game's other scenes).
    static void RegisterAll(const Options& options);
    /// The scene objects each scene of the flow requires, by scene name.
    static const std::vector<std::string>& RequiredObjects(const std::string& scene);
    /// The required objects of `scene` that are missing now.
    static std::vector<std::string> Missing(const std::string& scene);
};
