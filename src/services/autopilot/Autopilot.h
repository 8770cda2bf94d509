#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/EventConnections.h"
#include "services/autopilot/AutopilotReport.h"
#include "services/autopilot/BusDriver.h"
#include "services/autopilot/HumanHabits.h"
#include "services/autopilot/PanelOperator.h"
#include "services/autopilot/PlayerControls.h"
#include "services/autopilot/StopService.h"

class BusLine;
class BusStop;
class DriveScene;
class CollisionWitness;
class Vehicle;

/// Plays a whole line as a player at the desktop controls would: it picks
/// the line in the lines panel, drives to each stop, serves it, goes
/// through the result screen and drives back to the terminal.
///
/// How it works. Called between frames, `NextFrame` looks at the game (the
/// bus, the stop shown, the panels, the light heads and the cars) and
/// answers the inputs for the next frame; nothing of the game is written
/// any other way. Driving is `BusDriver`, each stop `StopService` (with the
/// cash desk's `DeskOperator`), the panels `PanelOperator`. It signals into
/// and out of bays, switches the headlights on for a night line, and watches
/// for being stuck: a bus that makes no headway is re-planned, and a line
/// not done within a generous game-time limit ends the run with the reason.
/// The figures of the run (collisions, red-light tickets, ticket errors,
/// passengers, the result screen) are in `Report`.
///
/// It drives carefully, or, given a person's `HumanHabits`, as a person
/// does: each stop with its own quirks (where it first stands, keys pressed
/// early, in another order, twice), and a pause before moving off.
class Autopilot {
public:
    enum class Phase { ChooseLine, Drive, Serve, Results, Finished, Failed };

    /// Game seconds without headway before the way is planned afresh, and
    /// how many fresh plans without headway fail the run.
    static constexpr float kNoHeadwaySeconds = 25.0f;
    static constexpr int kMostFreshPlans = 4;
    /// Headway that counts, metres.
    static constexpr float kHeadwayMetres = 3.0f;
    /// The time limit: this many times the line's driving time at its
    /// scheduled speed, plus seconds per stop and overall.
    static constexpr float kLimitTimesSchedule = 4.0f;
    static constexpr float kLimitSecondsPerStop = 120.0f;
    static constexpr float kLimitExtraSeconds = 300.0f;
    /// Seconds a stop may take before it counts as stuck.
    static constexpr float kStopStuckSeconds = 240.0f;
    /// The right indicator blinks this far before a bay, metres; the left one
    /// for this long after pulling out, seconds.
    static constexpr float kSignalIntoBayMetres = 35.0f;
    static constexpr float kSignalOutOfBaySeconds = 4.0f;
    /// The longest wait in a bay for the lane behind to clear, seconds.
    static constexpr float kPullOutWaitSeconds = 30.0f;

    /// Drives `scene`'s line with its bus, with the habits of a careful
    /// driver or a person's. `scene` outlives the autopilot.
    explicit Autopilot(DriveScene& scene, HumanHabits habits = HumanHabits::Careful());
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    /// The player's inputs for the next frame. Call between frames.
    InputFrame NextFrame();
    /// Drives to each stop by the scene's map route line (the scene was
    /// built with its map) instead of planning its own way.
    void FollowRouteLine();

    Phase phase() const { return phase_; }
    bool Done() const { return phase_ == Phase::Finished || phase_ == Phase::Failed; }
    /// The figures so far (complete once `Done`).
    const AutopilotReport& Report() const { return report_; }
    /// What the driving is doing now (where, how fast, what it waits for).
    std::string DrivingState() const { return driver_.Describe(); }
    /// Lines of progress ("stop 2 of 3: Mill Lane, 01:34") since the last call.
    std::vector<std::string> TakeNews();

private:
    enum class Signal { NONE, LEFT, RIGHT };

    void Listen();
    /// The knocks of the line with their causes, into the report.
    void DescribeKnocks();
    void ChooseLine(float now);
    void Drive(float now);
    void Serve(float now);
    void Results(float now);
    void Fail(const std::string& reason);
    void Finish(float now);
    void WatchHeadway(float now);
    void SignalFor(Signal wanted);
    BusStop* Target() const;
    std::string Where() const;
    void News(const std::string& text, float now);
    float TimeLimit() const;
    void FillFigures();
    /// The quirks of the stop driven to now, drawn once per stop.
    void TakeQuirksFor(const BusStop& target);
    bool InPlaceToServe() const;
    /// A person's slips on the way into the bay and on entering it.
    void SlipsOnTheWayIn(const BusStop& target);

    DriveScene& scene_;
    ObjectPtr<Vehicle> bus_;
    ObjectPtr<CollisionWitness> witness_;
    ObjectPtr<BusLine> line_;
    PlayerControls controls_;
    BusDriver driver_;
    StopService stop_;
    PanelOperator panels_;
    HumanHabits habits_;
    HumanHabits::Stop quirks_;
    ObjectPtr<BusStop> quirksFor_;
    bool keysTappedBeforeBay_ = false;
    /// Past the bay of the stop served, ready to pull out, since when.
    float clearToPullOutSince_ = -1.0f;
    EventConnections events_;
    AutopilotReport report_;
    Phase phase_ = Phase::ChooseLine;
    std::vector<std::string> news_;

    float lineStart_ = -1.0f;
    float phaseSince_ = 0.0f;
    bool lineFinished_ = false;
    bool terminalReached_ = false;
    Signal signal_ = Signal::NONE;
    float pulledOutAt_ = -1e9f;
    float headwayCheckAt_ = 0.0f;
    float headwayMetres_ = 1e9f;
    int freshPlans_ = 0;
    int stopsDone_ = 0;
    /// Served a stop; waiting in the bay for the lane behind to clear.
    bool awaitingPullOut_ = false;
};
