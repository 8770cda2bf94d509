/*
 * Shows the line being driven and its coming stops, or the line button when there is none. The
 * handlers ignore the line passed with the event; selection and boarding read the current line
 * from GameController again, so the panel keeps no line of its own. RefreshLineInfo sets up the
 * whole panel and ends in RefreshBusStopsInfo, which the boarding event calls alone so that an
 * open list stays open.
 */
#include "busline/HudPanel.h"

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "busline/UIBusStop.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

namespace {

void Show(const ObjectPtr<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

HudPanel* HudPanel::instance() {
    // Searches the scenes on each call, so callers in a hot path should keep the result.
    return FindObjectOfType<HudPanel>();
}

void HudPanel::OnEnable() {
    connections_.Connect(GameEvents::OnBusLineSelected, this, &HudPanel::HandleOnBusLineSelected);
    connections_.Connect(GameEvents::OnPassengersEnterEnd, this,
                         &HudPanel::HandleOnPassengersEnterEnd);
    connections_.Connect(GameEvents::OnBusLineFinish, this, &HudPanel::HandleOnBusLineFinish);
    listBinding_.Bind(listButton.Get(), this, &HudPanel::ToggleList);
    // Catches up with a line chosen or ended while the panel was disabled and not listening.
    RefreshLineInfo();
}

void HudPanel::OnDisable() {
    connections_.DisconnectAll();
    listBinding_.Unbind();
}

void HudPanel::ToggleList() {
    if (GameObject* list = busStopsList.Get()) list->SetActive(!list->activeSelf());
}

void HudPanel::RefreshLineInfo() {
    const BusLine* line = GameController::CurrentLine();
    // Before the first line the Lines button is how the lines panel opens.
    Show(lineButton, !line);
    Show(lineInfo, line != nullptr);
    Show(busStopsList, false);
    if (!line) return;
    if (Text* number = lineNumber.Get()) number->SetText(line->busName);
    if (Text* last = lastBusStop.Get()) last->SetText(line->GetLastBusStopName());
    RefreshBusStopsInfo();
}

void HudPanel::RefreshBusStopsInfo() {
    BusLine* line = GameController::CurrentLine();
    if (!line) return;
    for (std::size_t i = 0; i < busStops.size(); ++i) {
        UIBusStop* row = busStops[i].Get();
        if (!row) continue;
        const std::size_t index = static_cast<std::size_t>(line->currentBusStop) + i;
        // With 5 stops and the current one at index 3, rows 0 and 1 show stops 3 and 4 and row 2
        // is hidden. The test for a negative stop is needed as well: -1 cast to an unsigned index
        // plus 1 wraps to 0, so row 1 would pass the size check.
        const bool shown = line->currentBusStop >= 0 && index < line->busStops.size();
        row->gameObject()->SetActive(shown);
        if (!shown) continue;
        row->busLine = line;
        row->busStop = line->busStops[index];
        row->Refresh();
    }
}

void HudPanel::HandleOnBusLineSelected(BusLine*) {
    RefreshLineInfo();
}

void HudPanel::HandleOnPassengersEnterEnd(BusLine*) {
    RefreshBusStopsInfo();
}

// Switches the two objects directly without asking for the current line, so the result does not
// depend on whether the controller has let go of it yet.
void HudPanel::HandleOnBusLineFinish(BusLine*) {
    Show(lineInfo, false);
    Show(lineButton, true);
}
