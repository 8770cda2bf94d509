/*
 * Plays one bus line from the lines panel to the return to the terminal, giving one frame of input
 * per call and filling a report. NextFrame is the step: it checks the bus, the line and the time
 * limit, runs the current phase and returns the input gathered in the shared controls. Driving and
 * serving alternate stop by stop; the result screen interrupts driving, which then goes on to the
 * terminal. Game events set the flags and counts that these steps read. Times are game seconds,
 * and a negative lineStart_ means the line has not started.
 */
#include "services/autopilot/Autopilot.h"

#include <cmath>
#include <map>

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "busline/LinesManager.h"
#include "busline/MapCameraControl.h"
#include "busline/OrvTools.h"
#include "busline/UICash.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "persistence/SingleTruck.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "roads/OrvRoadManager.h"
#include "services/autopilot/CollisionWitness.h"
#include "services/autopilot/DriveScene.h"
#include "vehicle/DesktopBindings.h"
#include "vehicle/Vehicle.h"

namespace {

/// Game seconds the lines panel may take to start the line.
constexpr float kChooseLineSeconds = 30.0f;
/// Scheduled speeds are given per minute.
constexpr float kSecondsPerMinute = 60.0f;
/// A person's stop keys on the way in fall this far before the bay, metres.
constexpr float kKeysSlipMetres = 12.0f;
/// A person starts serving the stop rolling this close to the bay's centre, metres.
constexpr float kServeWithinMetres = 0.5f;

/// Where in its bay the bus stands: at the bay's centre along it, this far
/// towards the kerb of it (the bay admits both sensors up to about a metre
/// either side), clear of the traffic passing the bay, metres.
constexpr float kKerbSideMetres = 0.5f;

// Builds the driving target in the ground plane from x and z, dropping the height. The position
// comes from the collider's "Trigger" child where there is one, otherwise from the stop itself;
// the direction is the stop's own in both cases.
RoutePlanner::Bay BayOf(const BusStop& stop) {
    const Transform* trigger = stop.collider ? stop.collider->transform().Find("Trigger") : nullptr;
    const glm::vec3 centre = trigger ? trigger->Position() : stop.transform().Position();
    const glm::vec3 f = stop.transform().Forward();
    const glm::vec2 forward = glm::normalize(glm::vec2(f.x, f.z));
    return {glm::vec2(centre.x, centre.z) + DrivePath::RightOf(forward) * kKerbSideMetres, forward};
}

std::string BusNameOf(const Vehicle& bus) {
    return bus.truckObject ? bus.truckObject->vehicletName : bus.gameObject()->name;
}

}  // namespace

// The scene's bus, roads, desk and line are dereferenced here, so they must exist before an
// autopilot is made.
Autopilot::Autopilot(DriveScene& scene, HumanHabits habits)
    : scene_(scene),
      bus_(scene.bus),
      line_(scene.line),
      driver_(*scene.bus, *scene.roads),
      stop_(*scene.bus, *scene.desk, scene.hud.busPanel),
      panels_(scene.hud),
      habits_(habits) {
    driver_.SetCruiseMps(habits_.CruiseMps());
    driver_.SetKeepsOffTheKerb(!habits_.IsCareful());
    report_.city = scene.cityName;
    report_.line = line_->busName;
    report_.bus = BusNameOf(*bus_);
    // The last entry is the terminal, which is not served: a list of 12 gives 11 stops.
    report_.stops = static_cast<int>(line_->busStops.size()) - 1;
    witness_ = bus_->gameObject()->AddComponent<CollisionWitness>();
    Listen();
}

Autopilot::~Autopilot() = default;

void Autopilot::FollowRouteLine() {
    driver_.FollowRouteLine(scene_.map.Get());
}

void Autopilot::Listen() {
    events_.Listen(GameEvents::OnBusLineFinish, [this](BusLine* line) {
        if (line != line_.Get()) return;
        lineFinished_ = true;
        // Taken at the moment the line finishes; FillFigures then leaves this number alone.
        if (const Vehicle* bus = bus_.Get()) report_.passengers = bus->totalPassangers;
    });
    events_.Listen(GameEvents::OnGameRestart, [this] {
        // A restart counts as reaching the terminal only once the line is finished; an earlier one
        // is ignored.
        if (lineFinished_) terminalReached_ = true;
    });
    events_.Listen(GameEvents::OnBusStopDone, [this](float, int) {
        const Vehicle* bus = bus_.Get();
        // A stop given up (driven on from with passengers waiting) is not served.
        if (bus && bus->stopsGivenUp > report_.stopsGivenUp) {
            // Catching up with the bus's count makes each stop given up count once: after it goes
            // from 0 to 1, the next finished stop finds 1 on both sides and is counted as served.
            report_.stopsGivenUp = bus->stopsGivenUp;
            return;
        }
        ++report_.stopsServed;
    });
    events_.Listen(GameEvents::OnVehicleCollision, [this](Vehicle* bus) {
        // Collisions before the line starts are left out, as DescribeKnocks also does with its
        // list.
        if (lineStart_ >= 0.0f && bus == bus_.Get()) ++report_.collisions;
    });
    events_.Listen(GameEvents::OnVehicleLightTicket, [this](Vehicle* bus) {
        if (lineStart_ >= 0.0f && bus == bus_.Get()) ++report_.redLights;
    });
}

std::vector<std::string> Autopilot::TakeNews() {
    std::vector<std::string> news;
    // The swap empties the queue, so each piece of news is handed out once.
    news.swap(news_);
    return news;
}

void Autopilot::News(const std::string& text, float now) {
    const float lineTime = lineStart_ >= 0.0f ? now - lineStart_ : 0.0f;
    news_.push_back(OrvTools::floatToTime(lineTime) + " " + text);
}

// Gives the stop to drive to, or null when there is none. While the line runs, the terminal's
// index is refused: with 12 entries, 0 to 10 are valid. After the finish the terminal is the
// target, whatever the line's index says.
BusStop* Autopilot::Target() const {
    const BusLine* line = line_.Get();
    if (!line || line->busStops.empty()) return nullptr;
    if (lineFinished_) return line->busStops.back().Get();
    const int index = line->currentBusStop;
    if (index < 0 || index >= static_cast<int>(line->busStops.size()) - 1) return nullptr;
    return line->busStops[static_cast<std::size_t>(index)].Get();
}

std::string Autopilot::Where() const {
    const BusStop* target = Target();
    const std::string name = target ? target->busStopName : "?";
    if (lineFinished_) return "the terminal " + name;
    return "stop " + std::to_string(line_->currentBusStop + 1) + " of " +
           std::to_string(report_.stops) + " (" + name + ")";
}

float Autopilot::TimeLimit() const {
    float metres = 0.0f;
    for (const BusLine::BusLineRoute& leg : line_->busLineRoutes)
        metres += leg.distance;
    // The floor of one metre per minute prevents a division by zero. At 600 metres per minute the
    // speed is 10 metres per second, so 6000 metres of legs take 600 seconds before the factor and
    // the extras are applied.
    const float metresPerSecond = std::max(line_->metersPerMinute, 1.0f) / kSecondsPerMinute;
    return kLimitTimesSchedule * metres / metresPerSecond +
           kLimitSecondsPerStop * static_cast<float>(report_.stops) + kLimitExtraSeconds;
}

void Autopilot::Fail(const std::string& reason) {
    report_.failure = reason;
    phase_ = Phase::Failed;
    FillFigures();
}

void Autopilot::Finish(float now) {
    phase_ = Phase::Finished;
    report_.finished = true;
    // Must be set here, since FillFigures works out the line's time only for a report that is not
    // finished.
    report_.lineSeconds = now - lineStart_;
    News("back at the terminal", now);
    FillFigures();
}

void Autopilot::DescribeKnocks() {
    const CollisionWitness* witness = witness_.Get();
    if (!witness || lineStart_ < 0.0f) return;
    std::map<std::string, int> causes;
    // Both the list and the summary are rebuilt from the witness, so repeated calls do not add
    // knocks twice.
    report_.knocks.clear();
    for (const CollisionWitness::Knock& knock : witness->Knocks()) {
        if (knock.time < lineStart_) continue;
        ++causes[knock.cause];
        report_.knocks.push_back(OrvTools::floatToTime(knock.time - lineStart_) + " " +
                                 knock.other + ": " + knock.cause);
    }
    report_.collisionCauses.clear();
    for (const auto& [cause, count] : causes) {
        report_.collisionCauses +=
            (report_.collisionCauses.empty() ? "" : ", ") + std::to_string(count) + " " + cause;
    }
}

void Autopilot::FillFigures() {
    const float now = Time::GameTime();
    report_.gameSeconds = now;
    if (!report_.finished && lineStart_ >= 0.0f) report_.lineSeconds = now - lineStart_;
    report_.frames = static_cast<long>(Time::FrameCount());
    if (const LinesManager* lines = scene_.lines.Get()) report_.ticketErrors = lines->ticketErrors;
    if (!lineFinished_ && bus_) report_.passengers = bus_->totalPassangers;
    report_.sales = stop_.Desk().Sales();
    DescribeKnocks();
    report_.missedClicks = controls_.MissedClicks();
}

void Autopilot::SignalFor(Signal wanted) {
    // The keys toggle, and Drive asks for a signal step after step, so an unchanged wish must not
    // tap again. signal_ holds what was last asked for, not what the bus reports.
    if (wanted == signal_) return;
    // A tap of the blinking side switches it off; a tap of the other side
    // switches it on (and the first off).
    const Signal side = wanted == Signal::NONE ? signal_ : wanted;
    controls_.Tap(DesktopBindings::Key(side == Signal::LEFT
                                           ? DesktopBindings::Action::IndicatorLeft
                                           : DesktopBindings::Action::IndicatorRight));
    signal_ = wanted;
}

void Autopilot::ChooseLine(float now) {
    controls_.SetPedals(false, true);
    // Called again each frame until the panel has started the line; the time limit runs from the
    // start of the phase.
    if (!panels_.ChooseLine(*line_, controls_)) {
        if (now - phaseSince_ > kChooseLineSeconds) Fail("the lines panel did not start the line");
        return;
    }
    // From here on the time limit, the collision and red light counts and the news times are
    // active, as they depend on this value not being negative.
    lineStart_ = now;
    headwayCheckAt_ = now + kNoHeadwaySeconds;
    if (line_->dayCycle == BusLine::DayCycle::NIGHT)
        controls_.Tap(DesktopBindings::Key(DesktopBindings::Action::Lights));
    News("line " + line_->busName + " started with the " + report_.bus + ", " +
             std::to_string(report_.stops) + " stops",
         now);
    phase_ = Phase::Drive;
    phaseSince_ = now;
}

// Judges progress once per window of kNoHeadwaySeconds. Distance is summed without its sign, so
// reversing counts as movement, and a bus held by a light counts as moving. A window with too
// little distance makes the driver start afresh; a good one sets the count of fresh starts back to
// zero.
void Autopilot::WatchHeadway(float now) {
    headwayMetres_ += std::fabs(driver_.SpeedMps()) * Time::DeltaTime();
    if (now < headwayCheckAt_) return;
    headwayCheckAt_ = now + kNoHeadwaySeconds;
    const bool moved = headwayMetres_ >= kHeadwayMetres || driver_.HeldByLight();
    headwayMetres_ = 0.0f;
    if (moved) {
        freshPlans_ = 0;
        return;
    }
    // If kMostFreshPlans were 2, the first two bad windows in a row would each give a new attempt
    // and the third would fail the run.
    if (++freshPlans_ > kMostFreshPlans) {
        Fail("no headway towards " + Where() + ": " + driver_.Describe());
        return;
    }
    driver_.Forget();
}

void Autopilot::Drive(float now) {
    // Checked before the terminal and the target, so no driving input is given while the result
    // screen waits to be read.
    if (panels_.ResultsShown()) {
        phase_ = Phase::Results;
        phaseSince_ = now;
        return;
    }
    if (terminalReached_) {
        Finish(now);
        return;
    }
    BusStop* target = Target();
    if (!target) {
        Fail("no stop to drive to");
        return;
    }
    const GameController* game = GameController::GetInstance();
    // Must come before the bay check: the approach set here decides where the bus means to stand,
    // and the quirks are handed to stop_ when serving begins.
    if (!lineFinished_) TakeQuirksFor(*target);
    // Serving needs the bus in the bay with at least two triggers active, the game naming this
    // same stop, and the driver content with the position. Once the line is finished this is
    // skipped, and the terminal is only driven to.
    if (!lineFinished_ && bus_->onBusStop() && bus_->triggersActive >= 2 && game &&
        game->currentBusStop.Get() == target && InPlaceToServe()) {
        SignalFor(Signal::NONE);
        SlipsOnTheWayIn(*target);
        // A stop already begun is resumed, because beginning it again would lose what has been
        // done there.
        if (stop_.Serving(*target)) {
            // Back in the bay after a correction: the stop goes on.
            News("in the bay of " + Where() + " again", now);
            stop_.Resume(now);
        } else {
            News("in the bay of " + Where(), now);
            stop_.Begin(*target, now, quirks_);
        }
        phase_ = Phase::Serve;
        phaseSince_ = now;
        return;
    }
    if (awaitingPullOut_) {
        // Look over the shoulder: let the cars coming up behind go by first.
        SignalFor(Signal::LEFT);
        driver_.Traffic().Observe(now);
        driver_.Halt(controls_);
        // phaseSince_ was set when serving ended, so the wait for a gap is limited from that
        // moment; after it the bus moves off even if the road is not clear.
        if (!driver_.ClearToPullOut() && now - phaseSince_ < kPullOutWaitSeconds) return;
        // A person takes a moment before moving off.
        if (clearToPullOutSince_ < 0.0f) clearToPullOutSince_ = now;
        // With a reaction time of 0.8 seconds and a gap first seen at 100.0, the bus may leave
        // from 100.8. The start time is kept if traffic returns meanwhile, but the check above
        // must still pass.
        if (now - clearToPullOutSince_ < habits_.ReactionSeconds()) return;
        awaitingPullOut_ = false;
        clearToPullOutSince_ = -1.0f;
        pulledOutAt_ = now;
    }
    std::string error;
    if (!driver_.Drive(BayOf(*target), controls_, error)) {
        Fail("no way to " + Where() + ": " + error);
        return;
    }
    if (quirks_.keysBeforeBay && !keysTappedBeforeBay_ && driver_.MetresToBay() < kKeysSlipMetres &&
        !bus_->onBusStop()) {
        // The door and kneel keys on the way in, before the bay.
        controls_.Tap(DesktopBindings::Key(DesktopBindings::Action::Door1));
        controls_.Tap(DesktopBindings::Key(DesktopBindings::Action::Kneel));
        keysTappedBeforeBay_ = true;
    }
    Signal wanted = Signal::NONE;
    // The bay ahead takes precedence, so with stops close together the right signal replaces the
    // left one still due from pulling out.
    if (driver_.MetresToBay() < kSignalIntoBayMetres)
        wanted = Signal::RIGHT;
    else if (now - pulledOutAt_ < kSignalOutOfBaySeconds)
        wanted = Signal::LEFT;
    SignalFor(wanted);
    WatchHeadway(now);
}

bool Autopilot::InPlaceToServe() const {
    // The careful driver serves as soon as the bay takes the bus; a person
    // drives on to where it means to stand, or serves where it stands.
    return habits_.IsCareful() || driver_.Standing() ||
           std::fabs(driver_.MetresToBay()) < kServeWithinMetres;
}

void Autopilot::TakeQuirksFor(const BusStop& target) {
    // Habits are drawn once per stop. Without this check each frame would draw new ones and move
    // the standing place while the bus approaches.
    if (quirksFor_.Get() == &target) return;
    quirksFor_ = const_cast<BusStop*>(&target);
    quirks_ = habits_.ForStop();
    keysTappedBeforeBay_ = false;
    driver_.SetApproach({quirks_.standOffsetMetres, quirks_.sideMetres});
    if (!habits_.IsCareful())
        News("at " + target.busStopName + ": " + quirks_.Describe(), Time::GameTime());
}

void Autopilot::SlipsOnTheWayIn(const BusStop&) {
    // In the bay and still rolling: the door key too soon.
    if (quirks_.doorWhileRolling && !driver_.Standing())
        controls_.Tap(DesktopBindings::Key(DesktopBindings::Action::Door1));
}

void Autopilot::Serve(float now) {
    // Checked before serving goes on. Drive brings the bus back in and resumes the same stop, and
    // phaseSince_ starts again at each change, so the stuck limit covers one stay in the bay.
    if (stop_.NeedsBay()) {
        // Not fully in the bay with nothing open: drive into it again.
        News("not fully in the bay of " + Where() + ", correcting", now);
        phase_ = Phase::Drive;
        phaseSince_ = now;
        return;
    }
    if (stop_.Serve(controls_, driver_.Standing(), now)) {
        ++stopsDone_;
        News("served " + std::string(lineFinished_ ? "the last stop" : "the stop") +
                 ", next: " + Where(),
             now);
        awaitingPullOut_ = true;
        // The driver starts afresh for the next target, and the headway window restarts so that
        // time spent standing at the stop does not count as lack of progress.
        driver_.Forget();
        headwayMetres_ = 0.0f;
        headwayCheckAt_ = now + kNoHeadwaySeconds;
        phase_ = Phase::Drive;
        phaseSince_ = now;
        return;
    }
    if (now - phaseSince_ > kStopStuckSeconds)
        Fail("stuck at " + Where() + ": " + stop_.Describe());
}

void Autopilot::Results(float now) {
    controls_.SetPedals(false, true);
    controls_.SetSteer(0.0f);
    // Reads the screen into the report over several frames; until it has closed, the phase stays
    // here.
    if (!panels_.ReadResults(controls_, now, report_)) {
        if (now - phaseSince_ > kStopStuckSeconds) Fail("the result screen did not close");
        return;
    }
    const GameController* game = GameController::GetInstance();
    if (game && game->getStatus() == GameController::status::PAUSE)
        controls_.Tap(DesktopBindings::Key(DesktopBindings::Action::Pause));
    News("result screen closed, driving back to " + Where(), now);
    // The line is finished by now in the normal course, so Drive heads for the terminal and ends
    // the run when the restart event arrives.
    phase_ = Phase::Drive;
    phaseSince_ = now;
}

InputFrame Autopilot::NextFrame() {
    const float now = Time::GameTime();
    if (!bus_ || !line_) {
        // The check of Done keeps an earlier result or failure reason from being overwritten on
        // later frames.
        if (!Done()) Fail("the bus or the line is gone");
    } else if (lineStart_ >= 0.0f && !Done() && now - lineStart_ > TimeLimit()) {
        Fail("not done within the time limit of " + OrvTools::floatToTime(TimeLimit()) +
             ", on the way to " + Where() +
             (phase_ == Phase::Serve ? ", " + stop_.Describe() : ""));
    }
    // Read after the checks above, so a failure found there takes effect in this same step and no
    // handler touches a missing bus or line.
    switch (phase_) {
        case Phase::ChooseLine:
            ChooseLine(now);
            break;
        case Phase::Drive:
            Drive(now);
            break;
        case Phase::Serve:
            Serve(now);
            break;
        case Phase::Results:
            Results(now);
            break;
        case Phase::Finished:
        case Phase::Failed:
            controls_.SetPedals(false, true);
            controls_.SetSteer(0.0f);
            break;
    }
    return controls_.NextFrame();
}
