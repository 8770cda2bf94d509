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

private:
    static inline NamedInstance<HudEvents> _instance{"HudEvents"};
};
