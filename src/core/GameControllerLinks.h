#pragma once
#include <functional>
#include <optional>
#include <string>

/// The game controller's calls into shared managers of other parts of the
/// game: the HUD controller ("GameUIController"), the screen controller with
/// its level modes ("ScreenController"), the level table ("Levels"), the AI
/// traffic ("AIManager"), the rating prompt ("Rate"), the social services
/// and the device.
///
/// Each link is a plain function object; its default treats the manager as
/// absent (nothing shown, nothing restarted, the answers stated below). The
/// owner of a manager wires its links when it comes up, e.g. the HUD
/// controller in its Awake:
///     GameControllerLinks::showPause = [] { ShowPause(); return true; };
/// Tests set links to drive a case and call `Reset()` afterwards.
class GameControllerLinks {
public:
    // --- HUD controller -----------------------------------------------------
    /// Shows the pause screen, which also pauses the game; absent: false.
    static inline std::function<bool()> showPause;
    /// The HUD's line timer, seconds.
    static inline std::function<void(float)> setTimer;
    static inline std::function<void()> showOnPosition;
    static inline std::function<void()> hideOnPosition;
    static inline std::function<void()> hideProgressBar;
    static inline std::function<void()> showEndPanel;
    static inline std::function<void()> showTimeLostPanel;
    /// The collision-lost panel, given the collisions forgiven so far.
    static inline std::function<void(int)> showCollisionLostPanel;
    static inline std::function<void(int)> updatePassangersCount;
    static inline std::function<void()> restartStars;
    static inline std::function<void()> showRedLight;
    /// Re-initialises the HUD after a level restart.
    static inline std::function<void()> initHud;

    // --- screen controller and levels -----------------------------------------
    /// The current mode is the exam; absent: false.
    static inline std::function<bool()> isExamMode;
    /// Passengers per stop of the current truck; absent: 0.
    static inline std::function<int()> currentTruckPassengersPerStop;
    /// Makes the next level of the current mode the current one; absent or
    /// none left: false.
    static inline std::function<bool()> advanceToNextLevel;
    /// Checkpoints the current level asks for; absent: nothing.
    static inline std::function<std::optional<int>()> levelCheckpoints;

    // --- traffic, rating, services, device --------------------------------------
    static inline std::function<void()> restartTraffic;
    static inline std::function<void()> offerRating;
    /// Analytics: the name of a scene that has loaded.
    static inline std::function<void(const std::string&)> logScene;
    /// Starts the social-network service and the achievements service.
    static inline std::function<void()> startSocialServices;
    /// Keeps the screen from dimming or sleeping.
    static inline std::function<void(bool)> keepScreenAwake;
    /// Installed memory, MB; absent: nothing (no low-memory default then).
    static inline std::function<std::optional<int>()> systemMemoryMegabytes;
    /// Saves a screenshot named `name` at `superSize` times the screen size.
    static inline std::function<void(const std::string& name, int superSize)> captureScreenshot;

    // --- guarded calls -----------------------------------------------------------
    static bool ShowPause();
    static void SetTimer(float seconds);
    static void ShowOnPosition();
    static void HideOnPosition();
    static void HideProgressBar();
    static void ShowEndPanel();
    static void ShowTimeLostPanel();
    static void ShowCollisionLostPanel(int collisionCounter);
    static void UpdatePassangersCount(int count);
    static void RestartStars();
    static void ShowRedLight();
    static void InitHud();
    static bool IsExamMode();
    static int CurrentTruckPassengersPerStop();
    static bool AdvanceToNextLevel();
    static std::optional<int> LevelCheckpoints();
    static void RestartTraffic();
    static void OfferRating();
    static void LogScene(const std::string& sceneName);
    static void StartSocialServices();
    static void KeepScreenAwake(bool awake);
    static std::optional<int> SystemMemoryMegabytes();
    static void CaptureScreenshot(const std::string& name, int superSize);

    /// Every link back to its "absent" default.
    static void Reset();
};
