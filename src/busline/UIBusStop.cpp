/*
 * Keeps one stop row's texts in step with its stop and line. Refresh writes the name and the
 * scheduled time on demand; Update then overwrites the time each frame while a line is driven.
 */
#include "busline/UIBusStop.h"

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "busline/OrvTools.h"
#include "core/GameController.h"
#include "platform/ui/Text.h"

void UIBusStop::Refresh() {
    const BusStop* stop = busStop.Get();
    if (!stop) return;
    if (Text* name = stopName.Get()) name->SetText(stop->busStopName);
    Text* time = stopTime.Get();
    if (!time) return;
    const BusLine* line = busLine.Get();
    if (stop->isTerminal || !line) {
        time->SetText("");
        return;
    }
    time->SetText("-" + OrvTools::floatToTime(line->GetTimeForStop(stop)));
}

void UIBusStop::Update() {
    Text* time = stopTime.Get();
    const BusStop* stop = busStop.Get();
    const BusLine* line = busLine.Get();
    if (!time || !stop || !line || stop->isTerminal || !GameController::CurrentLine()) return;
    const GameController* game = GameController::GetInstance();
    // Without a game the clock counts as zero. A stop due at 210 with the clock at 60 leaves 150.
    const float left = line->GetTimeForStop(stop) - (game ? game->time : 0.0f);
    time->SetText("-" + OrvTools::floatToTime(left));
}
