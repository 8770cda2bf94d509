/*
 * Each frame, derives the stop line, the bay text and the advice from the game's bus and stop,
 * then shows or hides the strip and the banner. The bay and advice wording comes from StopNotice,
 * while the choice of bus and stop is made here. Writes go through helpers that skip missing
 * objects and unchanged values.
 */
#include "busline/view/DrivingNotices.h"

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "busline/view/StopNotice.h"
#include "core/GameController.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Text.h"
#include "vehicle/Vehicle.h"

namespace {

void Say(const ObjectPtr<Text>& text, const std::string& words) {
    if (Text* label = text.Get(); label && label->text() != words) label->SetText(words);
}

void Show(const ObjectPtr<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

/// The stop the bus drives to: the one being served or approached, and on
/// the way back to the terminal the line's terminal.
const BusStop* StopDrivenTo() {
    const GameController* game = GameController::GetInstance();
    if (!game) return nullptr;
    const BusLine* line = game->currentLine.Get();
    // back() needs a list with at least one stop; with an empty one the game's current stop is
    // used instead.
    if (game->isReturningToTerminal && line && !line->busStops.empty())
        return line->busStops.back().Get();
    return game->currentBusStop.Get();
}

}  // namespace

std::string DrivingNotices::StopLine(bool terminal, const std::string& name) {
    if (name.empty()) return "";
    return (terminal ? "Terminal: <b>" : "Next stop: <b>") + name + "</b>";
}

const Vehicle* DrivingNotices::Bus() const {
    if (const Vehicle* bus = GameController::CurrentVehicle()) return bus;
    return target.Get();
}

void DrivingNotices::LateUpdate() {
    const Vehicle* bus = Bus();
    const BusStop* stop = StopDrivenTo();
    const std::string line = stop ? StopLine(stop->isTerminal, stop->busStopName) : "";
    Say(stopText, line);
    Say(bayText, bus ? StopNotice::Bay(*bus, stop) : "");
    // StopLine is also empty for a stop without a name, so such a stop hides the strip just as no
    // stop does.
    Show(strip, !line.empty());
    const std::string advice = bus ? StopNotice::Advice(*bus, stop, Time::GameTime()) : "";
    Say(adviceText, advice);
    Show(banner, !advice.empty());
}
