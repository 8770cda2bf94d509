#pragma once
#include <functional>
#include <string>

#include "persistence/GameProfiles.h"

class Vehicle;

/// The calls that persistence, settings and the wallet make into managers
/// that live elsewhere: the game controller, the player's bus, the driving
/// controls, the renderer's quality levels, analytics and the device.
///
/// Each link is a plain function object. Its default treats the other side
/// as absent (no current profile, no bus, nothing applied). The owner of the
/// other side wires the link when it comes up, e.g. the game controller in
/// its Awake:
///     GameLinks::currentProfile = [] { return ...current profile...; };
/// Tests set links to drive a case and call `Reset()` afterwards.
class GameLinks {
public:
    // --- game controller -------------------------------------------------
    /// The game controller's current profile, or null while there is none.
    static inline std::function<GameProfiles::GameProfile*()> currentProfile;
    /// The game controller's `currentProfileNumber`; without this link, the
    /// current profile's number.
    static inline std::function<int()> currentProfileNumber;
    /// `GameController.unpauseGame()`: the rescue and continue actions.
    static inline std::function<void()> unpauseGame;

    // --- the player's bus ------------------------------------------------
    /// Whether the bus's engine is running.
    static inline std::function<bool(const Vehicle&)> vehicleIsStarted;
    /// The bus's current fuel.
    static inline std::function<float(const Vehicle&)> vehicleGetFuel;
    /// `Vehicle.FillUp()`: the tank filled to its capacity.
    static inline std::function<void(Vehicle&)> vehicleFillUp;
    /// `Vehicle.SetFuel(value)`.
    static inline std::function<void(Vehicle&, float)> vehicleSetFuel;
    /// `Vehicle.Activate()`: makes the bus drivable.
    static inline std::function<void(Vehicle&)> vehicleActivate;

    // --- driving controls --------------------------------------------------
    /// `Controllers.getActiveController()` as its int value (LEFT 0, RIGHT 1,
    /// TILE 2, WHEEL 3).
    static inline std::function<int()> getActiveController;
    /// `Controllers.setController(type)`.
    static inline std::function<void(int)> setController;

    // --- renderer, analytics, device --------------------------------------
    /// Applies the engine's quality level (1 low, 2 medium, 3 high) with the
    /// expensive changes (anti-aliasing) switched on.
    static inline std::function<void(int level)> applyQualityLevel;
    /// Logs an analytics event (category, action, label, value).
    static inline std::function<void(const std::string&, const std::string&, const std::string&,
                                     int)>
        logEvent;
    /// Opens an external link in the system's browser.
    static inline std::function<void(const std::string& url)> openUrl;
    /// The device model's name.
    static inline std::function<std::string()> deviceModel;
    /// The name of the graphics interface in use.
    static inline std::function<std::string()> graphicsApi;

    // --- guarded calls: each does what its link does, or the "absent" thing
    static GameProfiles::GameProfile* CurrentProfile();
    /// The current profile's number, 0 while there is no current profile.
    static int CurrentProfileNumber();
    static void UnpauseGame();
    static bool VehicleIsStarted(const Vehicle& vehicle);
    static float VehicleGetFuel(const Vehicle& vehicle);
    static void VehicleFillUp(Vehicle& vehicle);
    static void VehicleSetFuel(Vehicle& vehicle, float fuel);
    static void VehicleActivate(Vehicle& vehicle);
    /// LEFT (0) while the driving controls are absent.
    static int GetActiveController();
    static void SetController(int type);
    static void ApplyQualityLevel(int level);
    static void LogEvent(const std::string& category, const std::string& action,
                         const std::string& label, int value);
    static void OpenUrl(const std::string& url);
    /// "" while unknown.
    static std::string DeviceModel();
    /// "Null" (no graphics device) while unknown.
    static std::string GraphicsApi();

    /// Every link back to its "absent" default.
    static void Reset();
};
