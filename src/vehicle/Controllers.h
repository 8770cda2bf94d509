#pragma once
#include <vector>

#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class MobileCarController;
class Vehicle;

/// The chosen driving control scheme (left-hand, right-hand, tilt, wheel)
/// and the gear-lever preference, kept in the settings store, and the HUD
/// layout that shows them. Lives on the scene object "Controlls".
///
/// Stored keys: "controller_left", "controller_right", "controller_tile",
/// "controller_wheel" (1 marks the chosen scheme), "Controlls_Sensitivity"
/// (float), "Controlls_GearShift" (1 = the gear lever is shown).
///
/// The throttle, brake and steering operations serve HUD buttons bound to
/// them: they drive the current bus's input controller. The steering
/// buttons turn the wheel gradually (full lock within 5 s at most) and let
/// it return to the centre when released.
///
/// The options screen chooses the scheme with `setController` and the gear
/// lever with `setGearShift`; both announce `OnControlsChanged`, on which
/// the HUD shows the new layout at once. The first on-screen throttle of a
/// level starts it (`START` → `RUNNING`): this operation's and the throttle
/// pedal's (`Pedal`). The keys' and the pad's throttle leave the status
/// alone.
class Controllers : public Component {
public:
    enum class controllerTypes { LEFT = 0, RIGHT = 1, TILE = 2, WHEEL = 3 };

    /// The chosen scheme, for the whole run.
    static inline controllerTypes activeController = controllerTypes::LEFT;
    /// The HUD layout of each scheme, indexed by `controllerTypes`.
    std::vector<ObjectPtr<GameObject>> controllersUI;
    /// The gear lever widget.
    ObjectPtr<GameObject> gearShift;
    /// The current bus's input controller, taken before the first frame.
    ObjectPtr<MobileCarController> mobileCtrl;
    bool isSteeringLeft = false;
    bool isSteeringRight = false;
    float steeringLeftTime = 0.0f;
    float steeringRightTime = 0.0f;
    float steeringIdleTime = 0.0f;

    /// Raised when the stored scheme or the gear-lever preference changes.
    static inline Event<> OnControlsChanged;

    /// The component on "Controlls"; null (and nothing cached) while it is absent.
    static Controllers* getInstance() { return _instance.Get(); }

    /// The stored scheme (see the class comment); writes missing keys.
    static controllerTypes getActiveController();
    /// Stores `type` as the only chosen scheme and releases the inputs.
    static void setController(controllerTypes type);
    static float getSensitivity();
    static void setSensitivity(float value);
    static bool getGearShift();
    static void setGearShift(bool shown);

    /// Shows the HUD layout of the active scheme only.
    void ShowActiveController();
    /// Shows the gear lever exactly when the preference says so.
    void ShowGearShift();

    /// The first throttle press of a level also starts it.
    void setThrottle();
    /// A level waiting for its first throttle (`START`) starts (`RUNNING`).
    static void StartOnThrottle();
    void unsetThrottle();
    void setHandBrake();
    void unsetHandBrake();
    void setSteerLeft();
    void unsetSteerLeft();
    void setSteerRight();
    void unsetSteerRight();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The game controller's `resetControllers` (`HudEvents.OnResetControllersAction`):
    /// the active controls and the gear lever shown again.
    void HandleOnResetControllersAction();
    /// Another bus: its input controller is taken afresh.
    void HandleOnVehicleSelected(Vehicle* vehicle);

private:
    EventConnections connections_;
    MobileCarController* Target();
    Routine SteerLeft();
    Routine SteerRight();
    Routine SteerIdle();

    static inline bool _gearshift = false;
    static inline float _sensitivity = 0.5f;
    static inline NamedInstance<Controllers> _instance{"Controlls"};
};
