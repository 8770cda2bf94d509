#pragma once
#include <string>

/// The game's scenes by name and the builders that make them.
class GameScenes {
public:
    /// The first scene: the event hubs and the managers kept for the whole run.
    static constexpr const char* kStartScene = "Start";

    /// Registers every scene builder with the SceneManager.
    static void RegisterAll();
    /// Builds the start scene's objects into the active scene: the event
    /// hubs, the game controller and the managers kept for the whole run.
    static void BuildStart();
    /// Only the three event hubs (tests that bring their own managers).
    static void BuildEventHubs();
    /// The game's own services' objects: analytics ("OrvAnalytics"), the
    /// rating prompt ("Rate"), the social and game services
    /// ("SocialManager", "AchievementsManager").
    static void BuildServices();
    /// One line about the running game, for headless runs.
    static std::string Summary();
};
