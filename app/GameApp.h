#pragma once
#include <cstdint>
#include <string>

/// What the windowed game was asked to do.
struct FreeDriveOptions {
    /// Content paths; empty: the first city of the catalogue, the first bus.
    std::string city;
    std::string bus;
    /// With a folder: drive for a few seconds, write the screenshots
    /// "free_drive_chase.png", "free_drive_cab.png" and "free_drive_night.png"
    /// there and end (the screenshot test).
    std::string screenshotDir;
    /// With `screenshotDir`: the look run instead (`RunLookShots`): every
    /// panel over the city and the city's views, each checked for missing
    /// pictures and overlapping texts.
    bool look = false;
    /// The look run's panels only, over an undrawn city (for the larger
    /// window sizes: their texts are what may differ).
    bool lookPanelsOnly = false;
    /// With `screenshotDir`: the options run instead (`RunOptionsShots`):
    /// every tab of the options popup in every language, the focus moved by
    /// the keys, a refused key and the city at low and high quality.
    bool lookOptions = false;
    /// With `screenshotDir`: the camera run instead (`RunCameraShots`): every
    /// camera of the bus, the mini-map, the big map, the in-cab map and the
    /// line preview.
    bool cameras = false;
    /// With `screenshotDir`: the online run instead (`RunOnlineShots`): the
    /// online services' screens against a server started for the run.
    bool online = false;
    /// With `screenshotDir` on a route map: the road run instead
    /// (`RunRoadShots`): the road with its traffic beside the bus and from above.
    bool road = false;
    int width = 1280;
    int height = 720;
    int quality = 2;
    /// --quality was given: it holds over the graphics quality kept in the
    /// settings for this run (the settings themselves are left as they are).
    bool qualityGiven = false;
    bool night = false;
    /// A level to play, "<mode>:<number>"; empty: the free drive.
    std::string level;
    std::uint64_t seed = 1;
    /// --music-folder: the folder the radio's own-music station plays from
    /// now on (kept in the options); empty: the one kept.
    std::string musicFolder;
    /// --server: the online services server to keep (set when given).
    std::string server;
    bool serverGiven = false;
};

/// The free drive, until the menus exist: a window with the renderer, UI
/// and audio; the start scene; the city scene (CityScene: roads, views,
/// the bus at the garage); the bus selected and driven from the keyboard or
/// a game pad; a chase and an in-cab camera (C switches); the driving HUD
/// (instruments, stop notices, pause, the lines' panels); N switches day and
/// night. Runs until
/// the window closes. Returns the exit code (1 when no window or no city).
int RunFreeDrive(const FreeDriveOptions& options);
