/*
 * Shapes the terminal's bay for the current bus each time the component is enabled, and hides the
 * terminal on a game restart that arrives while it is enabled.
 */
#include "busline/TerminalStopMark.h"

#include "busline/BusStop.h"
#include "busline/detail/BayShape.h"
#include "hubs/GameEvents.h"
#include "platform/physics/BoxCollider.h"

void TerminalStopMark::OnEnable() {
    connections_.Connect(GameEvents::OnGameRestart, this, &TerminalStopMark::HandleOnGameRestart);
    BusLineDetail::ShapeBayForCurrentBus(top, bottom, middle, collider);
}

void TerminalStopMark::OnDisable() {
    connections_.DisconnectAll();
}

void TerminalStopMark::HandleOnGameRestart() {
    if (BusStop* stop = busStop.Get()) stop->Hide();
}
