#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "busline/BakedBusStops.h"
#include "busline/CityLines.h"
#include "roads/CityFile.h"
#include "roads/CityScenery.h"
#include "roads/OrvRoadManager.h"
#include "scenes/CatalogueContentCheck.h"

class ContentCheck;
namespace ContentDetail {
class LaneIndex;
}

/// The content check's part for the stops and lines of one city:
/// - the "stops" and "lines" lists read (`CityLines`) and the baked file's
///   "busStops" section (`BakedBusStops`) has a leg for every step of every
///   line, terminal to first stop to … to last stop to terminal;
/// and, in a city of the catalogue:
/// - every stop's bay trigger lies on a lane in the stop's direction of
///   travel, on the lane that leads to the stop's own navigation point, with
///   room before the bay for a bus coming round the corner and room after it
///   so a bus in the bay does not block the junction;
/// - waiting and leave points stand off the lanes and outside buildings;
/// - every stop is on a line; a line can be driven from the garage;
/// - the catalogue's figures (lines, stops) match the city file;
/// - every bus model that may take a line has a seat for each passenger who
///   can board it at a stop (five wait at most: one elderly, one wheelchair
///   user when the line has them), and a wheelchair place when wheelchair
///   users board it; and some line can be driven with a bus owned from the
///   start.
class LinesContentCheck {
public:
    /// Room a bus needs after the junction it came round before the bay's
    /// marking starts, and between the bay's end and the next stop line.
    static constexpr float kRoomAfterTurnMetres = 10.0f;
    static constexpr float kRoomBeforeJunctionMetres = 5.0f;
    /// How far off a lane's centre a bay's trigger may lie.
    static constexpr float kBayOffLaneMetres = 1.2f;

    struct City {
        const std::string& file;
        const std::string& bakedFile;
        const CityFile::City& city;
        const CityScenery& scenery;
        const OrvRoadManager::BakedNetwork& network;
        const ContentDetail::LaneIndex& lanes;
        /// Half the width of the city's lanes, metres.
        float laneHalfWidth;
    };

    LinesContentCheck(ContentCheck& report, const City& city) : report_(report), c_(city) {}

    /// `playable`: the catalogue city naming the file, or null.
    void Run(const CatalogueContentCheck::PlayableCity* playable);

private:
    bool ReadLines();
    bool ReadLegs();
    void CheckLegs();
    void CheckBays();
    void CheckBay(const CityLines::Stop& stop, int point);
    void CheckPoints(const CityLines::Stop& stop);
    void CheckUse(const CatalogueContentCheck::PlayableCity& playable);
    void CheckFromGarage();
    void CheckSeats();
    void Add(const std::string& message);

    ContentCheck& report_;
    City c_;
    CityLines lines_;
    BakedBusStops legs_;
};
