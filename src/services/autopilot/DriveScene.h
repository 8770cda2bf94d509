#pragma once
#include <memory>
#include <string>
#include <vector>

#include "busline/LinePanels.h"
#include "platform/runtime/ObjectPtr.h"
#include "roads/TrafficScenario.h"

class BusLine;
class Canvas;
class GameObject;
class LinesManager;
class MapCameraControl;
class OrvRoadManager;
class Scene;
class SingleTruck;
class UICash;
class Vehicle;

/// A city scene as the player gets it after choosing a city and a bus in
/// the garage, built headless into the running Engine: the start scene's
/// hubs and managers, a fresh profile, the city as the game's city-scene
/// builder makes it (`CityScene`: roads and lights, stops and lines,
/// passenger pools, traffic, the bus at the garage's spawn point; no
/// views), the camera following the bus, the driving HUD (lines panel,
/// stop panel, result screen, cash desk) with the desktop's keyboard and
/// pad controls, and the chosen bus handed over as the garage does
/// (`OnVehicleSelected`), so the lines panel is open.
///
/// The autopilot and its tests drive it through the player's controls only.
/// It adds the engine systems it needs (physics, tweens, the UI event system
/// reading `Input`). A city file without a baked file beside it (a test
/// fixture) is baked into the scratch folder first.
class DriveScene {
public:
    struct Options {
        /// A city name (content/cities/<name>.json) or a path to a city file.
        std::string city;
        /// The line to drive (its `busName`); empty: the first line.
        std::string line;
        /// A bus: its catalogue number ("3"), model file ("bus3") or model
        /// name ("CityLowFloor"); empty: the smallest bus the line admits.
        std::string bus;
        /// Where a city without a baked file beside it is baked to.
        std::string scratchFolder;
        /// Build the renderer's views of the city too (a run watched in a
        /// window); headless runs leave them out.
        bool views = false;
        /// Build the map's camera with its route line to the next stop
        /// (`MapCameraControl`), which the autopilot may drive by.
        bool map = false;
    };

    /// Builds the scene; null with `error` set when the city, its baked
    /// file, the line or the bus cannot be had. Needs a running Engine.
    static std::unique_ptr<DriveScene> Build(const Options& options, std::string& error);

    /// The city file a city option names, or "" when there is none.
    static std::string CityPath(const std::string& city);
    /// The line names of a city file, in file order; false with `error` set
    /// when the file does not load.
    static bool LineNames(const std::string& cityPath, std::vector<std::string>& names,
                          std::string& error);

    std::string cityName;
    ObjectPtr<OrvRoadManager> roads;
    ObjectPtr<LinesManager> lines;
    ObjectPtr<BusLine> line;
    ObjectPtr<Vehicle> bus;
    ObjectPtr<UICash> desk;
    ObjectPtr<Canvas> hudCanvas;
    LinePanels::Hud hud;
    /// The camera following the bus.
    ObjectPtr<TrafficScenario::FollowCamera> camera;
    /// The map with its route line (`Options::map`), else null.
    ObjectPtr<MapCameraControl> map;
    /// AI cars in the pool (0 for a city without traffic).
    int trafficCars = 0;

private:
    DriveScene() = default;
};
