/*
 * Works the panels as small state machines called once per frame: each call looks at what is on
 * screen, queues at most the next step's clicks in `PlayerControls` and returns, and a later call
 * sees the effect. Choosing a line keeps no state of its own and goes by the panel and the game.
 * Reading results moves `resultStep_` from coins to tasks to closed and never back, so one object
 * reads one result screen.
 */
#include "services/autopilot/PanelOperator.h"

#include "busline/BusLine.h"
#include "busline/LineTasks.h"
#include "busline/LinesPanel.h"
#include "busline/MissionPanel.h"
#include "busline/UILine.h"
#include "busline/UITask.h"
#include "core/GameController.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "services/autopilot/PlayerControls.h"

namespace {

bool Shown(const GameObject* object) {
    return object && object->ActiveInHierarchy();
}

// A missing or hidden label reads as empty, so the report holds only text that is on screen.
std::string TextOf(const ObjectPtr<Text>& text) {
    const Text* label = text.Get();
    return label && label->gameObject()->ActiveInHierarchy() ? label->text() : "";
}

}  // namespace

bool PanelOperator::ChooseLine(BusLine& line, PlayerControls& controls) {
    const GameController* game = GameController::GetInstance();
    // Success is judged by the game's current line, not by a click having been made.
    if (game && game->currentLine.Get() == &line) return true;
    LinesPanel* panel = hud_.lines;
    // Waiting for `Idle` keeps a click from being queued again in every frame until it is done.
    if (!controls.Idle() || !panel || !Shown(panel->content.Get())) return false;
    // The start button is left alone until the panel itself has switched to `line`; until then the
    // row is clicked again whenever the controls are idle.
    if (panel->currentBusLine.Get() != &line) {
        for (const ObjectPtr<UILine>& row : panel->uiList) {
            if (row && row->busLine.Get() == &line && row->toggle)
                controls.Click(*row->toggle->gameObject());
        }
        return false;
    }
    if (Button* start = panel->selectLineButton.Get()) controls.Click(*start->gameObject());
    return false;
}

bool PanelOperator::ResultsShown() const {
    const MissionPanel* result = hud_.mission;
    return result && (Shown(result->missions.Get()) || Shown(result->tasks.Get()));
}

// Needs `hud_.mission` to be set, which `ReadResults` checks first.
void PanelOperator::ReadCoins(AutopilotReport& report) const {
    const MissionPanel& m = *hud_.mission;
    report.rows = {
        {"Delay", TextOf(m.delayText), TextOf(m.delayCoinsText)},
        {"Fines", TextOf(m.finesText), TextOf(m.finesCoinsText)},
        {"Tickets", TextOf(m.ticketsText), TextOf(m.ticketsCoinsText)},
        {"Satisfaction", TextOf(m.satisfactionText), TextOf(m.satisfactionCoinsText)},
        {"Total", "", TextOf(m.totalText)},
    };
}

void PanelOperator::ReadTasks(AutopilotReport& report) const {
    const MissionPanel& m = *hud_.mission;
    report.tasksMet.clear();
    report.tasksNotMet.clear();
    for (const ObjectPtr<UITask>& row : m.uiTasks) {
        if (!row || !row->gameObject()->ActiveInHierarchy()) continue;
        const std::string name = LineTasks::TypeName(row->taskType);
        (row->IsTicked() ? report.tasksMet : report.tasksNotMet).push_back(name);
    }
    report.experience = TextOf(m.taskTotalExp);
}

bool PanelOperator::ReadResults(PlayerControls& controls, float now, AutopilotReport& report) {
    const MissionPanel* result = hud_.mission;
    if (!result || !controls.Idle()) return resultStep_ == ResultStep::Closed;
    // A page is read once its last count-up has shown and had time to end.
    const GameObject* last =
        resultStep_ == ResultStep::Coins
            ? result->totalCoinIcon.Get()
            : (result->taskTotalExp ? result->taskTotalExp->gameObject() : nullptr);
    if (resultStep_ == ResultStep::Closed) return true;
    if (!Shown(last)) {
        // Hidden again means the wait starts over. Negative stands for "not timing", so `now` must
        // not be negative.
        settledSince_ = -1.0f;
        return false;
    }
    if (settledSince_ < 0.0f) settledSince_ = now;
    // A row first seen at 10.0 is read from 11.5 on.
    if (now - settledSince_ < kCountSettleSeconds) return false;
    // Cleared so that the tasks page gets a full wait of its own.
    settledSince_ = -1.0f;
    if (resultStep_ == ResultStep::Coins) {
        ReadCoins(report);
        if (result->tasksButton) controls.Click(*result->tasksButton->gameObject());
        resultStep_ = ResultStep::Tasks;
        return false;
    }
    ReadTasks(report);
    if (result->closeButton) controls.Click(*result->closeButton->gameObject());
    resultStep_ = ResultStep::Closed;
    return false;
}
