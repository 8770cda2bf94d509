#pragma once
#include <string>

#include "hubs/BusAction.h"
#include "hubs/GearStates.h"
#include "hubs/NamedInstance.h"
#include "hubs/PedalTypes.h"
#include "hubs/TurnDirections.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

/// Event hub of the on-screen controls and HUD-level notices. Lives on the
/// scene object "HudEvents", kept across scene loads. Subscribe to the static
/// events; raise through `HudEvents::GetInstance()`.
class HudEvents : public Component {
public:
    static inline Event<PedalTypes> OnPedalPressAction;
    static inline Event<PedalTypes> OnPedalReleaseAction;
    static inline Event<GearStates> OnDirectionChangeAction;
    static inline Event<int> OnSteerChangeAction;
    static inline Event<TurnDirections> OnTurnLightClickAction;
    static inline Event<int, const std::string&, float> OnTimeChangeAction;
    static inline Event<> OnSaveDataAction;
    static inline Event<> OnPauseGameAction;
    static inline Event<> OnUnpauseGameAction;
    static inline Event<> OnShowLeftPanel;
    static inline Event<const std::string&> OnGearShiftAction;
    static inline Event<> OnTurnLightOffAction;
    static inline Event<> OnTurnOnWipersAction;
    static inline Event<> OnTurnOffWipersAction;
    static inline Event<BusAction, int> OnUIBusButtonAction;
    static inline Event<> OnExpChange;
    static inline Event<> OnSellComplete;
    // The game controller's and the bus service's requests to the HUD (the
    // HUD controller, the tutorial and the driving controls answer them).
    static inline Event<> OnShowPauseAction;
    static inline Event<float> OnSetTimerAction;
    static inline Event<> OnShowOnPositionAction;
    static inline Event<> OnHideOnPositionAction;
    static inline Event<> OnHideProgressBarAction;
    static inline Event<> OnShowEndPanelAction;
    static inline Event<> OnShowTimeLostPanelAction;
    static inline Event<int> OnShowCollisionLostPanelAction;
    static inline Event<int> OnUpdatePassangersCountAction;
    static inline Event<> OnRestartStarsAction;
    static inline Event<> OnShowRedLightAction;
    static inline Event<> OnInitHudAction;
    static inline Event<> OnResetControllersAction;
    static inline Event<const std::string&> OnShowTutorialAction;
    /// The start-line key: the open lines panel starts its focused line.
    static inline Event<> OnStartLineAction;
    /// Opens the options popup over whatever is shown (a menu's or a
    /// panel's options button; `OptionsScreen` answers it).
    static inline Event<> OnShowOptionsAction;

    /// The hub on the scene object "HudEvents", or null while it is absent.
    static HudEvents* GetInstance() { return _instance.Get(); }

    void Awake() override;

    void PedalPressed(PedalTypes type) { OnPedalPressAction.Invoke(type); }
    void PedalReleased(PedalTypes type) { OnPedalReleaseAction.Invoke(type); }
    void DirectionChanged(GearStates state) { OnDirectionChangeAction.Invoke(state); }
    void SteerChanged(int value) { OnSteerChangeAction.Invoke(value); }
    void TurnLightClicked(TurnDirections direction) { OnTurnLightClickAction.Invoke(direction); }
    void TimeChanged(int minutes, const std::string& timeString, float dayTime) {
        OnTimeChangeAction.Invoke(minutes, timeString, dayTime);
    }
    void SaveData() { OnSaveDataAction.Invoke(); }
    void PauseGame() { OnPauseGameAction.Invoke(); }
    void UnpauseGame() { OnUnpauseGameAction.Invoke(); }
    void ShowLeftPanel() { OnShowLeftPanel.Invoke(); }
    // Named like the raising method of the gear display; the lever class is ::GearShift.
    void GearShift(const std::string& gear) { OnGearShiftAction.Invoke(gear); }
    void TurnLightsOff() { OnTurnLightOffAction.Invoke(); }
    void TurnOnWipers() { OnTurnOnWipersAction.Invoke(); }
    void TurnOffWipers() { OnTurnOffWipersAction.Invoke(); }
    void BusButtonPressed(BusAction action, int doorIndex) {
        OnUIBusButtonAction.Invoke(action, doorIndex);
    }
    void ExpChanged() { OnExpChange.Invoke(); }
    void SellComplete() { OnSellComplete.Invoke(); }
    /// The pause screen, which pauses the game (`GameUIController.ShowPause`).
    void ShowPause() { OnShowPauseAction.Invoke(); }
    /// The HUD's line timer, seconds (`GameUIController.SetTimer`).
    void SetTimer(float seconds) { OnSetTimerAction.Invoke(seconds); }
    void ShowOnPosition() { OnShowOnPositionAction.Invoke(); }
    void HideOnPosition() { OnHideOnPositionAction.Invoke(); }
    void HideProgressBar() { OnHideProgressBarAction.Invoke(); }
    void ShowEndPanel() { OnShowEndPanelAction.Invoke(); }
    void ShowTimeLostPanel() { OnShowTimeLostPanelAction.Invoke(); }
    /// Given the collisions forgiven so far.
    void ShowCollisionLostPanel(int collisionCounter) {
        OnShowCollisionLostPanelAction.Invoke(collisionCounter);
    }
    void UpdatePassangersCount(int count) { OnUpdatePassangersCountAction.Invoke(count); }
    void RestartStars() { OnRestartStarsAction.Invoke(); }
    void ShowRedLight() { OnShowRedLightAction.Invoke(); }
    /// The HUD set up again after a level restart (`GameUIController.Init`).
    void InitHud() { OnInitHudAction.Invoke(); }
    /// The active driving controls and the gear lever shown again
    /// (`Controllers.ShowActiveController`, `ShowGearShift`).
    void ResetControllers() { OnResetControllersAction.Invoke(); }
    /// A tutorial popup by id ("FirstStop", `TutorialManager.ShowTutorialPopup`).
    void ShowTutorial(const std::string& id) { OnShowTutorialAction.Invoke(id); }
    void StartLine() { OnStartLineAction.Invoke(); }
    void ShowOptions() { OnShowOptionsAction.Invoke(); }

private:
    static inline NamedInstance<HudEvents> _instance{"HudEvents"};
};
