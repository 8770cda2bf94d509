#pragma once
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

class BusDoorPoint;
class GameObject;
class Vehicle;

namespace citybus::busline {

/// The passenger counters of the bus, called by the passengers.
enum class PassengerCall {
    PassangerEnterStart,
    PassangerEnterEnd,
    PassangerExitStart,
    PassangerExitEnd,
    AddPassanger,
    PassangerExitCanceled,
    PassangerExitCanceledClear,
    /// `passangersReadyToEnter` += 1.
    ReadyToEnter,
};

/// The calls that the passengers and the ticket desk make into managers that
/// live elsewhere: the game controller and the line being driven with its
/// stop, the line tallies ("Lines"), the player's bus, the animation and
/// sound players and the tutorial hints.
///
/// Each call goes through a link, a plain function object. A link left
/// unset answers as an absent manager does (stated per call). The owner of
/// the other side wires it when it joins the game; tests set links to drive
/// a case and call `Reset()` afterwards.
class BusServiceLinks {
public:
    // --- game controller, line and stop ------------------------------------
    /// `GameController.currentVehicle`.
    static inline std::function<Vehicle*()> currentVehicle;
    /// `elderlyPassengers` / `disabledPassengers` of `GameController.currentLine`.
    static inline std::function<bool()> currentLineHasElderlyPassengers;
    static inline std::function<bool()> currentLineHasDisabledPassengers;
    /// `ticketPrice` of the current line, coins.
    static inline std::function<std::optional<int>()> currentLineTicketPrice;
    /// `isLast` of `GameController.currentBusStop`.
    static inline std::function<bool()> currentStopIsLast;
    /// `leavePoints` of `GameController.currentBusStop`, world positions.
    static inline std::function<std::vector<glm::vec3>()> currentStopLeavePoints;
    /// `LinesManager.ticketErrors` += 1.
    static inline std::function<void()> addTicketError;

    // --- the bus --------------------------------------------------------------
    static inline std::function<bool(const Vehicle&)> vehicleCanBeLowered;
    /// The bus has a wheelchair platform (`Vehicle.platform` is set).
    static inline std::function<bool(const Vehicle&)> vehicleHasPlatform;
    /// `Vehicle.onBusStop`.
    static inline std::function<bool(const Vehicle&)> vehicleOnBusStop;
    /// `Vehicle.onBusStop` = false: the ticket sale is over.
    static inline std::function<void(Vehicle&)> vehicleLeaveBusStop;
    /// `Vehicle.doors`, in order.
    static inline std::function<std::vector<BusDoorPoint*>(const Vehicle&)> vehicleDoors;
    static inline std::function<void(Vehicle&, PassengerCall)> vehiclePassengerCall;

    // --- animation, sound, tutorial -------------------------------------------
    /// Plays an animation state on the animation controller of `target`.
    static inline std::function<void(GameObject& target, std::string_view state)> playAnimation;
    static inline std::function<void(GameObject& target, std::string_view trigger)> setTrigger;
    /// Playback rate of the animation controller of `target`.
    static inline std::function<void(GameObject& target, float speed)> setAnimationSpeed;
    /// Plays a sound effect once on the ticket desk's effect source.
    static inline std::function<void(std::string_view clip, float volume)> playEffect;
    /// `TutorialManager.ShowTutorialPopup(id)`.
    static inline std::function<void(std::string_view id)> showTutorialPopup;

    // --- guarded calls: each does what its link does, or the "absent" thing ---
    /// Null without a game controller.
    static Vehicle* CurrentVehicle();
    /// False without a line.
    static bool CurrentLineHasElderlyPassengers();
    static bool CurrentLineHasDisabledPassengers();
    /// Nothing without a line.
    static std::optional<int> CurrentLineTicketPrice();
    /// False without a stop.
    static bool CurrentStopIsLast();
    /// Empty without a stop.
    static std::vector<glm::vec3> CurrentStopLeavePoints();
    static void AddTicketError();
    static bool VehicleCanBeLowered(const Vehicle& vehicle);
    static bool VehicleHasPlatform(const Vehicle& vehicle);
    static bool VehicleOnBusStop(const Vehicle& vehicle);
    static void VehicleLeaveBusStop(Vehicle& vehicle);
    /// Without a link: the doors below the bus in hierarchy order.
    static std::vector<BusDoorPoint*> VehicleDoors(const Vehicle& vehicle);
    static void VehiclePassengerCall(Vehicle& vehicle, PassengerCall call);
    static void PlayAnimation(GameObject& target, std::string_view state);
    static void SetTrigger(GameObject& target, std::string_view trigger);
    static void SetAnimationSpeed(GameObject& target, float speed);
    static void PlayEffect(std::string_view clip, float volume);
    static void ShowTutorialPopup(std::string_view id);

    /// Every link back to its "absent" default.
    static void Reset();
};

}  // namespace citybus::busline
