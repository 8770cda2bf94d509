/*
 * Lets callers use the bus-line service whether or not it is wired. Each guarded call checks the
 * line, if it takes one, then the link, and falls back to a neutral answer or does nothing.
 */
#include "core/LineLinks.h"

namespace {

// Result is deduced from the fallback alone, so its type matters: with 0 instead of 0.0f in
// GetTime, a time of 7.5 would come back as 7.
template <class Result, class Link, class... Args>
Result Call(const Link& link, Result absent, Args&&... args) {
    return link ? link(std::forward<Args>(args)...) : absent;
}

template <class Link, class... Args>
void Run(const Link& link, Args&&... args) {
    if (link) link(std::forward<Args>(args)...);
}

}  // namespace

int LineLinks::TicketPrice(BusLine* line) {
    // The null test stands outside Call because *line is evaluated before Call can look at the
    // link.
    return line ? Call(ticketPrice, 0, *line) : 0;
}

std::string LineLinks::BusName(BusLine* line) {
    return line ? Call(busName, std::string(), *line) : std::string();
}

float LineLinks::GetTime(BusLine* line) {
    return line ? Call(getTime, 0.0f, *line) : 0.0f;
}

void LineLinks::Clear(BusLine* line) {
    if (line) Run(clear, *line);
}

void LineLinks::Init(BusLine* line) {
    if (line) Run(init, *line);
}

void LineLinks::StopSpawn(BusLine* line) {
    if (line) Run(stopSpawn, *line);
}

bool LineLinks::Next(BusLine* line) {
    return line ? Call(next, false, *line) : false;
}

bool LineLinks::HasCurrentStop() {
    return Call(hasCurrentStop, false);
}

bool LineLinks::CurrentStopIsLast() {
    return Call(currentStopIsLast, false);
}

bool LineLinks::CurrentStopIsTerminal() {
    return Call(currentStopIsTerminal, false);
}

void LineLinks::SpawnCurrentStop() {
    Run(spawnCurrentStop);
}

void LineLinks::StopSpawnCurrentStop() {
    Run(stopSpawnCurrentStop);
}

void LineLinks::HideCurrentStop() {
    Run(hideCurrentStop);
}

// A newly added link must be cleared here too, or it leaks from one test into the next.
void LineLinks::Reset() {
    ticketPrice = nullptr;
    busName = nullptr;
    getTime = nullptr;
    clear = nullptr;
    init = nullptr;
    stopSpawn = nullptr;
    next = nullptr;
    hasCurrentStop = nullptr;
    currentStopIsLast = nullptr;
    currentStopIsTerminal = nullptr;
    spawnCurrentStop = nullptr;
    stopSpawnCurrentStop = nullptr;
    hideCurrentStop = nullptr;
}
