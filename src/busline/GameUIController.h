#pragma once
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class SingleLevel;
class StarAnimation;
class Text;

/// The HUD's switchboard, which the game controller drives: the pause
/// screen, the level's end and lost panels, the on-position panel, the
/// red-light warning, the level timer, the star row and the passenger
/// counter; and, for the player, the settings, info and confirm panels.
/// Lives on the scene object "GameUIController" of the HUD
/// (`GameUIController::getInstance()`).
///
/// How it works. It answers the game controller's requests on `HudEvents`
/// (OnShowPauseAction, OnSetTimerAction, OnShowOnPositionAction,
/// OnHideOnPositionAction, OnHideProgressBarAction, OnShowEndPanelAction,
/// OnShowTimeLostPanelAction, OnShowCollisionLostPanelAction,
/// OnUpdatePassangersCountAction, OnRestartStarsAction,
/// OnShowRedLightAction, OnInitHudAction) while enabled. After every frame
/// the pause panel is kept in step with the game's status, so a pause
/// started elsewhere (the Esc key, the window losing focus) shows it and a
/// resume hides it with the panels opened from it. In the bus game the
/// passenger counter follows the bus's riders, counting up when people
/// board.
class GameUIController : public Component {
public:
    static constexpr int kStars = 3;
    /// Seconds the red-light warning stays up.
    static constexpr float kRedLightSeconds = 2.0f;
    /// The timer's colours: on time, and past the time (shown without a sign).
    static constexpr glm::vec4 kTimerColour{0.35f, 0.9f, 0.45f, 1.0f};
    static constexpr glm::vec4 kLateTimerColour{1.0f, 0.32f, 0.28f, 1.0f};

    ObjectPtr<GameObject> modePanel;
    /// The level's timer and star row (shown while a level is played).
    ObjectPtr<GameObject> levelPanel;
    ObjectPtr<GameObject> passangersWrapper;
    /// The counter that counts up, and the plain count (on the pause panel).
    ObjectPtr<Text> passangersUICount;
    ObjectPtr<Text> passangersCount;
    ObjectPtr<GameObject> onPositionPanel;
    ObjectPtr<GameObject> lostCollisionPanel;
    ObjectPtr<GameObject> lostTimePanel;
    ObjectPtr<GameObject> endPanel;
    ObjectPtr<GameObject> pausePanel;
    ObjectPtr<GameObject> settingsPanel;
    ObjectPtr<GameObject> infoPanel;
    ObjectPtr<GameObject> confirmPanel;
    ObjectPtr<Text> uiTimer;
    ObjectPtr<GameObject> starsWrapper;
    std::array<ObjectPtr<GameObject>, kStars> stars;
    ObjectPtr<GameObject> redLight;
    std::array<ObjectPtr<StarAnimation>, kStars> starAnimations;
    /// The level played (the level mode's; none in the bus game).
    const SingleLevel* currentLevel = nullptr;
    /// The count the counter is counting to, and how far it is (0…1).
    int passengersToNum = 0;
    float animationTimer = 0.0f;
    /// The end panel's title and the collision-lost panel's count.
    ObjectPtr<Text> endTitle;
    ObjectPtr<Text> collisionsText;

    /// The component on the scene object "GameUIController", or null.
    static GameUIController* getInstance() { return _instance.Get(); }

    // --- the game controller's requests --------------------------------------------
    /// Hides the warning and the end and lost panels, zeroes the counter and
    /// sets the star row up again (hidden in the exam mode).
    void Init();
    /// Shows `count` at once on the plain count; the counter counts up to it
    /// over about a second from one stop's passengers fewer (never from
    /// below 0); 0 or less shows "0" at once.
    void UpdatePassangersCount(int count);
    void RestartStars();
    /// Pauses the game and shows the pause panel; `HidePause` resumes it.
    void ShowPause();
    void HidePause();
    /// Shows the red-light warning for `kRedLightSeconds`.
    void ShowRedLight();
    void ShowEndPanel();
    void ShowTimeLostPanel();
    /// `counter`: the collisions forgiven so far.
    void ShowCollisionLostPanel(int counter);
    void ShowOnPosition();
    void HideOnPosition();
    void ShowMode();
    void HideMode();
    /// The level timer: green from 0 up, red (without the minus) below 0.
    void SetTimer(float seconds);
    // The level mode's progress bar, crash icon and rating: no effect.
    void HideProgressBar() {}
    void SetProgressBar(float) {}
    void ShowCrashIcon() {}
    void HideCrashIcon() {}
    void showRate() {}

    // --- the player's panels ---------------------------------------------------------
    /// Starts again: the line (if one is driven) is cleared, the bus goes
    /// back to where it started and the lines panel opens; the game runs on.
    void Restart();
    /// The settings panel in place of the pause panel, and back.
    void ShowSettings();
    void HideSettings();

    // --- hooks and handlers ------------------------------------------------------------
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    static void Show(const ObjectPtr<GameObject>& object, bool shown);
    void KeepPauseInStep();
    void FollowPassengers();
    void CountUp(int from, int to);
    Routine AnimatePassangers(int from, int to);
    Routine HideRedLight();

    static inline NamedInstance<GameUIController> _instance{"GameUIController"};
    EventConnections connections_;
    bool wasPaused_ = false;
    /// The riders the counter last followed (bus game), -1 before the first.
    int followed_ = -1;
    /// The number the counter shows.
    int shown_ = 0;
};
