#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "busline/BusLine.h"
#include "roads/CityFile.h"

/// The bus stops and lines of an authored city: the "stops" and "lines"
/// lists of its city file (content/cities/<city>.json).
///
///     "stops": [
///       { "name": "Market", "position": [0, 0, -40], "yaw": 0,
///         "terminal": false,
///         "spawnPoints": [[3, 0, 2], …],     // five or more (stop frame)
///         "leavePoints": [[8, 0, 0], …],     // stop frame
///         "bayPosition": [0, 0, 0],          // the bay marker's origin (stop frame)
///         "triggerPosition": [-6, 1, 0],     // the bay trigger's centre (bay frame)
///         "mapMarkPosition": [0, 0, 6], "mapMarkScale": [6, 6, 6] } ],
///     "lines": [
///       { "name": "12", "stops": ["Market", "Church", "Mill"], "terminal": "Depot",
///         "ticketPrice": 10, "metersPerMinute": 400, "levelReq": 1, "passengersReq": 0,
///         "dayCycle": "DAY", "elderlyPassengers": true, "disabledPassengers": true } ]
///
/// A stop stands where the bus enters its bay, at the right-hand kerb, and
/// `yaw` (degrees) turns its forward axis (+z) to the traffic's direction;
/// its points are in that frame (x to the right of the road, z along the
/// traffic). The bay's marking runs from about 2 m upstream of its origin to
/// 12–15 m downstream (by bus model); the bay's own frame has x against the
/// traffic, y up and z across (the stop sensors' direction test reads that
/// axis). A stop to serve needs at least five waiting
/// positions (five passengers wait at most); without "spawnPoints" it gets
/// five along the kerb, without "leavePoints" two behind the kerb. A
/// terminal ("terminal": true) has no passengers and no map mark.
///
/// A line lists the stops to serve in driving order and names its
/// terminal; the bus leaves from the terminal and returns to it. Its other
/// fields are those of `BusLine`, with the same defaults; "dayCycle" is
/// "DAY" or "NIGHT".
///
/// Reading checks everything: a missing or unknown field, a wrong type, a
/// duplicate name, a line naming an unknown stop, a terminal as a stop to
/// serve (or a stop as terminal), a stop listed twice on a line, a line
/// without stops, too few waiting positions, more than `kMostStops` stops or
/// `kMostLines` lines. The error names the file and the element, and nothing
/// is read.
class CityLines {
public:
    /// Most passengers that wait at one stop.
    static constexpr int kMaxWaitingPassengers = 5;
    /// Most stops a city has: the bake measures a leg between every ordered
    /// pair of them, so their number bounds the bake's time (Harbor City
    /// has 49).
    static constexpr int kMostStops = 200;
    static constexpr int kMostLines = 100;

    struct Stop {
        std::string name;
        glm::vec3 position{0.0f};
        float yaw = 0.0f;
        bool terminal = false;
        std::vector<glm::vec3> spawnPoints;
        std::vector<glm::vec3> leavePoints;
        glm::vec3 bayPosition{0.0f};
        glm::vec3 triggerPosition{-6.0f, 1.0f, 0.0f};
        glm::vec3 mapMarkPosition{0.0f, 0.0f, 6.0f};
        glm::vec3 mapMarkScale{6.0f};
    };

    struct Line {
        std::string name;
        /// Indices into `stops`: the stops to serve, in driving order.
        std::vector<int> stops;
        /// Index into `stops` of the terminal.
        int terminal = -1;
        int ticketPrice = 10;
        float metersPerMinute = 400.0f;
        int levelReq = 1;
        int passengersReq = 0;
        BusLine::DayCycle dayCycle = BusLine::DayCycle::DAY;
        bool elderlyPassengers = true;
        bool disabledPassengers = true;

        /// The stops in `BusLine.busStops` order: the stops, then the terminal.
        std::vector<int> BusStops() const;
    };

    std::vector<Stop> stops;
    std::vector<Line> lines;

    /// Index of the stop named `name`, or -1.
    int FindStop(const std::string& name) const;

    /// Reads the "stops" and "lines" sections of `city` (missing sections
    /// read as empty). On failure `error` names `fileName` and the element,
    /// and `out` is left unchanged.
    static bool Read(const CityFile::City& city, const std::string& fileName, CityLines& out,
                     std::string& error);
};
