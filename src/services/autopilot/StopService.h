#pragma once
#include <string>

#include "platform/runtime/ObjectPtr.h"
#include "services/autopilot/DeskOperator.h"
#include "services/autopilot/HumanHabits.h"

class BusStop;
class PlayerControls;
class UIBusPanel;
class UICash;
class Vehicle;

/// Serves one stop once the bus stands in its bay, with the stop keys a
/// desktop player has (K kneel, P platform, 1–4 the doors) and the cash
/// desk's buttons.
///
/// How it works, step by step: the bus is brought to a stand; it kneels
/// when an elderly passenger waits or rides and the bus can kneel, and puts
/// the platform out when a wheelchair user waits or rides and it has one;
/// it opens every door; it waits while passengers get off and on (the
/// counters on the bus), sells the tickets when the desk opens, and waits
/// until everyone who got on is seated; then it closes the doors, takes the
/// platform in and raises the bus, the last of which ends the stop. When
/// the stop does not end (someone was still walking) it opens up again.
/// Once the stop panel has closed and the bus may drive, the stop is done.
///
/// A person's quirks (`HumanHabits::Stop`) change the when and the order:
/// a pause before each key, a nudge of the bus once it stands, kneeling
/// after the doors open, R tapped with the doors open (and again before
/// driving on), the doors closed while passengers still get on and opened
/// again, a door opened again after closing up. Should the bus not be fully
/// in the bay with nothing open, the stop asks to be driven into again
/// (`NeedsBay`).
class StopService {
public:
    enum class Step {
        Arrive,
        Nudge,
        Prepare,
        Kneel,
        OpenDoors,
        Passengers,
        Reopen,
        Sale,
        Settle,
        CloseUp,
        AwaitEnd,
        Recheck,
        Leave,
        Done
    };

    /// Seconds to wait after opening the doors before passengers who stay
    /// aboard have all decided (the bus waits 2 s after the last of them).
    static constexpr float kAlightDecisionSeconds = 2.5f;
    /// Seconds the stop has to end after closing up before opening up again.
    static constexpr float kEndSeconds = 2.0f;
    /// Seconds the bus stands still before the stop actions start.
    static constexpr float kArriveSeconds = 0.4f;
    /// Pace of a nudge once standing, m/s; seconds of walking in before a
    /// person closes the doors too early.
    static constexpr float kNudgeMps = 0.6f;
    static constexpr float kCloseEarlyAfterSeconds = 1.0f;
    /// A nudge that gets nowhere (something in the way) ends after this, s.
    static constexpr float kNudgeMostSeconds = 5.0f;

    StopService(Vehicle& bus, UICash& desk, UIBusPanel* panel);

    /// Starts serving `stop` (the bus is in its bay), with a person's
    /// `quirks` (none for the careful driver).
    void Begin(BusStop& stop, float nowSeconds, const HumanHabits::Stop& quirks = {});
    /// The bus is not fully in the bay with no stop action open: it is to be
    /// driven into the bay again, then `Resume`d.
    bool NeedsBay() const;
    void Resume(float nowSeconds);
    /// `stop` is being served (begun and not done).
    bool Serving(const BusStop& stop) const;
    /// One frame; true once the stop is done and the bus may drive on.
    /// `standing` tells whether the bus stands still.
    bool Serve(PlayerControls& controls, bool standing, float nowSeconds);
    Step step() const { return step_; }
    /// What the stop waits for, for reports of a stuck run.
    std::string Describe() const;
    const DeskOperator& Desk() const { return desk_; }
    /// Game time the current step began at, seconds.
    float StepStarted() const { return stepSince_; }

private:
    bool PassengerWaits(bool old, bool wheelchair) const;
    bool PassengerRides(bool old, bool wheelchair) const;
    bool PlatformOut() const;
    bool NobodyWalks() const;
    bool RidersSeated() const;
    bool StopEnded() const;
    bool MayDrive() const;
    bool AnyDoorOpen() const;
    void Prepare(PlayerControls& controls);
    void OpenDoors(PlayerControls& controls);
    void CloseDoors(PlayerControls& controls);
    void CloseUp(PlayerControls& controls);
    void To(Step step, float nowSeconds);
    /// The quirks' pause before a key is over.
    bool Reacted(float inStepSeconds) const { return inStepSeconds >= quirks_.reactionSeconds; }
    bool Nudge(PlayerControls& controls, float inStepSeconds);
    void Passengers(PlayerControls& controls, float now, float inStep);
    void AfterCloseUp(PlayerControls& controls, float now, float inStep);

    ObjectPtr<Vehicle> bus_;
    ObjectPtr<BusStop> stop_;
    ObjectPtr<UIBusPanel> panel_;
    DeskOperator desk_;
    Step step_ = Step::Done;
    float stepSince_ = 0.0f;
    bool kneel_ = false;
    bool platform_ = false;
    HumanHabits::Stop quirks_;
    /// Of the quirks: metres still to nudge; R tapped with the doors open;
    /// the doors closed early, a door opened again after closing up.
    float nudgeLeft_ = 0.0f;
    bool reversed_ = false;
    bool closedEarly_ = false;
    bool reopened_ = false;
};
