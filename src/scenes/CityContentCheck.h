#pragma once
#include <memory>
#include <string>

#include "roads/CityFile.h"
#include "roads/CityScenery.h"
#include "roads/OrvRoadManager.h"
#include "scenes/CatalogueContentCheck.h"

class ContentCheck;
namespace ContentDetail {
class LaneIndex;
}

/// The content check's part for one authored city (content/cities/<city>.json)
/// and its baked file:
/// - the city file and its scenery read, and the baked file is the city's;
/// - (in a city of the catalogue) the road network has no traps: from every lane the main network
/// can be
///   reached again, unless the lane ends in a dead end, and every lane can
///   be reached;
/// - signalled junctions cycle (the road manager's `lightsActive`), every
///   signalled approach has a light head whose trigger faces the traffic;
/// - no block, building, tree or lamp stands on a lane;
/// - a city of the catalogue has a garage whose spawn point lies on a lane,
///   facing along it, and whose exit trigger lies across a lane;
/// - its stops and lines pass `LinesContentCheck`, its traffic
///   `TrafficContentCheck`.
class CityContentCheck {
public:
    /// The narrowest lane's half width: how far from a lane's centre a bus
    /// is still on it, whatever the city's lanes.
    static constexpr float kLaneHalfWidthMetres = 1.65f;
    /// How far off a lane's centre and heading a spawn point may be.
    static constexpr float kSpawnOffsetMetres = 1.0f;
    static constexpr float kSpawnAngleDegrees = 20.0f;
    /// How near a head's connection point must be to its approach's stop line.
    static constexpr float kHeadReachMetres = 4.0f;

    /// `file` is relative to the content folder ("cities/maplewood.json").
    CityContentCheck(ContentCheck& report, std::string file);
    ~CityContentCheck();

    /// Runs the checks; `playable` is the catalogue city naming the file, or
    /// null for a city only tests use.
    void Run(const CatalogueContentCheck::PlayableCity* playable);

private:
    bool LoadCity();
    bool LoadBaked();
    void CheckNetwork();
    void CheckLights();
    void CheckScenery();
    void CheckGarage();
    std::string Where(glm::vec3 p) const;
    /// Half the width of the city's lanes: its junctions' lane offset
    /// scaled by the road manager's line spacing, at least the narrowest.
    float LaneHalfWidth() const;

    ContentCheck& report_;
    std::string file_;
    std::string bakedFile_;
    CityFile::City city_;
    CityScenery scenery_;
    OrvRoadManager::BakedNetwork network_;
    std::unique_ptr<ContentDetail::LaneIndex> lanes_;
};
