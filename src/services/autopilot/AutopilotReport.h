#pragma once
#include <cstdint>
#include <string>
#include <vector>

/// What an autopilot run did: whether it finished, how long it took, what
/// the result screen showed and the figures the test runs check.
struct AutopilotReport {
    /// One row of the result screen's coins page as shown.
    struct Row {
        std::string name;
        std::string label;
        std::string coins;
    };

    std::string city;
    std::string line;
    std::string bus;
    std::uint64_t seed = 1;
    /// "careful" or "human".
    std::string driver = "careful";

    /// The last stop was served and the bus reached the terminal.
    bool finished = false;
    /// Why not, when not.
    std::string failure;
    /// Stops served of the line's stops, and stops given up (the bus drove
    /// on while passengers waited).
    int stopsServed = 0;
    int stops = 0;
    int stopsGivenUp = 0;
    /// Game seconds from the line's start to the terminal, and frames run.
    float lineSeconds = 0.0f;
    float gameSeconds = 0.0f;
    long frames = 0;

    /// Collisions, red-light tickets and ticket errors of the line.
    int collisions = 0;
    /// What the knocks of the line were, by cause ("1 an AI car moved into
    /// the bus"); empty without knocks.
    std::string collisionCauses;
    /// Each knock: time, what was hit and the cause.
    std::vector<std::string> knocks;
    int redLights = 0;
    int ticketErrors = 0;
    /// Passengers who got on, tickets sold.
    int passengers = 0;
    int sales = 0;
    /// Clicks that did not land on their button.
    int missedClicks = 0;

    std::vector<Row> rows;
    std::vector<std::string> tasksMet;
    std::vector<std::string> tasksNotMet;
    std::string experience;

    /// The report as the command prints it, one item per line.
    std::string ToText() const;
    /// One line of the per-line figures (for the test runs' summaries).
    std::string FiguresLine() const;
};
