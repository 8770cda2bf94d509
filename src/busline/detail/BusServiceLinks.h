#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

class BusLine;
class Vehicle;

namespace citybus::busline {

/// The calls that the passengers and the ticket desk make into managers that
/// are not part of the game yet: the line being driven and its stop (which
/// passengers wait, where alighted ones walk off to), the line tallies
/// ("Lines") and the tutorial hints. The game controller, the bus, the
/// animations and the sounds are called directly.
///
/// Each call goes through a link, a plain function object. A link left
/// unset answers as an absent manager does (stated per call). The owner of
/// the other side wires it when it joins the game; tests set links to drive
/// a case and call `Reset()` afterwards.
class BusServiceLinks {
public:
    /// `elderlyPassengers` / `disabledPassengers` of `GameController.currentLine`.
    static inline std::function<bool()> currentLineHasElderlyPassengers;
    static inline std::function<bool()> currentLineHasDisabledPassengers;
    /// `leavePoints` of `GameController.currentBusStop`, world positions.
    static inline std::function<std::vector<glm::vec3>()> currentStopLeavePoints;
    /// `LinesManager.ticketErrors` += 1.
    static inline std::function<void()> addTicketError;
    /// `TutorialManager.ShowTutorialPopup(id)`.
    static inline std::function<void(std::string_view id)> showTutorialPopup;

    // --- guarded calls: each does what its link does, or the "absent" thing ---
    /// False without a line.
    static bool CurrentLineHasElderlyPassengers();
    static bool CurrentLineHasDisabledPassengers();
    /// Empty without a stop.
    static std::vector<glm::vec3> CurrentStopLeavePoints();
    static void AddTicketError();
    static void ShowTutorialPopup(std::string_view id);

    // --- the game controller, reached directly -----------------------------------
    /// `GameController.currentVehicle`; null without a game controller.
    static Vehicle* CurrentVehicle();
    /// `GameController.currentLine`; null without one.
    static BusLine* CurrentLine();

    /// Every link back to its "absent" default.
    static void Reset();
};

}  // namespace citybus::busline
