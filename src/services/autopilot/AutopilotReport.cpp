/*
 * Turns the figures of a run into text, reading the report and changing nothing in it. `ToText`
 * lays out the result screen, the tasks and the passengers, then embeds `FiguresLine`, so a change
 * to that line's wording shows in both outputs.
 */
#include "services/autopilot/AutopilotReport.h"

#include <cstdio>

#include "busline/OrvTools.h"

namespace {
// Two items read "A, B"; an empty list reads "none", so the report line never ends blank.
std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : ", ") + item;
    return out.empty() ? "none" : out;
}
}  // namespace

std::string AutopilotReport::FiguresLine() const {
    // `snprintf` cuts off whatever exceeds 767 characters; the collision causes vary in length and
    // stand before the red lights and ticket errors, so those figures are lost first.
    char text[768];
    const std::string by = driver == "careful" ? "" : " (" + driver + " driver)";
    const std::string givenUp =
        stopsGivenUp > 0 ? " (" + std::to_string(stopsGivenUp) + " given up)" : "";
    std::snprintf(text, sizeof text,
                  "%s line %s seed %llu bus %s%s: %s, %s line time, %d of %d stops%s, "
                  "collisions %d%s%s%s, red lights %d, ticket errors %d",
                  city.c_str(), line.c_str(), static_cast<unsigned long long>(seed), bus.c_str(),
                  by.c_str(), finished ? "finished" : "NOT FINISHED",
                  OrvTools::floatToTime(lineSeconds).c_str(), stopsServed, stops, givenUp.c_str(),
                  collisions, collisionCauses.empty() ? "" : " (", collisionCauses.c_str(),
                  collisionCauses.empty() ? "" : ")", redLights, ticketErrors);
    return text;
}

std::string AutopilotReport::ToText() const {
    std::string out = "Result screen:\n";
    for (const Row& row : rows) {
        // The comma belongs to the label: a row without one reads "Name: 12 coins".
        out += "  " + row.name + ": " + (row.label.empty() ? "" : row.label + ", ") + row.coins +
               " coins\n";
    }
    if (rows.empty()) out += "  (not shown)\n";
    out += "Tasks met: " + Join(tasksMet) + "\n";
    out += "Tasks not met: " + Join(tasksNotMet) + "\n";
    if (!experience.empty()) out += "Experience: " + experience + "\n";
    out += "Passengers carried: " + std::to_string(passengers) +
           ", tickets sold: " + std::to_string(sales) + "\n";
    out += FiguresLine() + "\n";
    for (const std::string& knock : knocks)
        out += "  knock: " + knock + "\n";
    if (!finished) out += "Reason: " + failure + "\n";
    return out;
}
