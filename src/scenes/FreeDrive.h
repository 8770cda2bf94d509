#pragma once
#include <string>
#include <vector>

#include "busline/LinePanels.h"
#include "busline/MapHud.h"
#include "menus/art/GameSprites.h"
#include "scenes/CityScene.h"
#include "vehicle/CameraHud.h"

class CityLighting;
class Engine;
class GameObject;
class UIRadioStations;
class VehicleCameraController;

/// The game as the window plays it, put together in one place: the start
/// scene (the event hubs, the game controller, the managers kept for the
/// whole run), the player's profile, the city (`CityScene`, with its
/// views), the city's lighting, the keyboard and game-pad controls, the
/// chase and in-cab cameras, the driving overlay, the bus lines' HUD (the
/// lines panel, the stop panel, the result screen, the ticket desk), the
/// bus radio on the dashboard, and the bus selected and handed to the
/// player.
///
/// The windowed game builds it on a window's engine; the game's assembly
/// test builds it the same way with the headless renderer and audio and
/// checks `Missing()`: every machine service set and every scene object the
/// game requires present, or a failure naming each that is not.
class FreeDrive {
public:
    struct Options {
        /// Content paths; empty: the first city of the catalogue, the first bus.
        std::string city;
        std::string bus;
        /// Start at night with the headlights on.
        bool night = false;
    };

    /// The scene's pieces the windowed game works with.
    struct Parts {
        CityScene::Parts city;
        CityLighting* lighting = nullptr;
        /// The main camera's driving views.
        VehicleCameraController* cameras = nullptr;
        GameObject* main = nullptr;
        /// The bus lines' HUD (the lines panel, the stop panel, the desk).
        GameObject* hud = nullptr;
        LinePanels::Hud lines;
        /// The map camera and its pictures; the camera button and drag surface.
        MapHud::Parts map;
        CameraHud::Parts cameraHud;
        /// The driving overlay (speed, gear, stop).
        GameObject* overlay = nullptr;
        /// The bus radio (null when its stations cannot be read).
        UIRadioStations* radio = nullptr;
        /// The game's UI pictures as they were installed.
        GameSprites::Installed sprites;
    };

    /// The scene objects the game requires, by name: the start scene's, the
    /// city's and the HUD's. A part the game comes to require is listed here.
    static const std::vector<std::string>& RequiredObjects();

    /// Builds everything into the engine's scenes and runs one frame (the bus
    /// wakes in it), then selects the bus. On failure `error` says why.
    static bool Build(Engine& engine, const Options& options, Parts& parts, std::string& error);

    /// What is missing: "service <name>" for each machine service not set,
    /// "scene object <name>" for each required object not found.
    static std::vector<std::string> Missing();
};
