/*
 * Checks one city file with its scenery and baked road network, and reports what would spoil play.
 * Run loads the three in turn and builds a lane index over the network, which the checks for
 * scenery, garage, lines and traffic then query. An unreadable city or baked file ends the run,
 * while unreadable scenery is reported and the run goes on. The reach of the network and the
 * garage are examined only for a city of the catalogue. Positions on the ground are handled as (x,
 * z) pairs.
 */
#include "scenes/CityContentCheck.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "roads/BakedCityFile.h"
#include "roads/RoadSceneBuilder.h"
#include "scenes/ContentCheck.h"
#include "scenes/LinesContentCheck.h"
#include "scenes/TrafficContentCheck.h"
#include "scenes/detail/LaneIndex.h"
#include "scenes/detail/NetworkReach.h"

namespace {

using ContentDetail::LaneIndex;

constexpr float kPi = 3.14159265358979f;
/// Clear ground between a lane's centre and a block or building: the rest
/// of the lane and the kerb; the pavement may be narrower than planned.
constexpr float kBuildingMarginMetres = CityContentCheck::kLaneHalfWidthMetres + 1.5f;
// With the half width of 1.65 m this makes 2.15 m from a lane's centre; the building margin above
// comes to 3.15 m.
constexpr float kTreeMarginMetres = CityContentCheck::kLaneHalfWidthMetres + 0.5f;
// Lamps may stand closest to the road, 1.85 m from a lane's centre.
constexpr float kLampMarginMetres = CityContentCheck::kLaneHalfWidthMetres + 0.2f;

// Yaw 0 faces along +z and yaw 90 along +x, hence the sine for x. The result has length 1, so a
// dot product of two headings is the cosine of the angle between them.
glm::vec2 Heading(float yawDegrees) {
    const float radians = yawDegrees * kPi / 180.0f;
    return {std::sin(radians), std::cos(radians)};
}

/// The ground rectangle a box turned by `yaw` covers, as min and max.
void Footprint(glm::vec2 centre, float yaw, glm::vec2 size, glm::vec2& min, glm::vec2& max) {
    // The result is the rectangle along the axes that encloses the turned box. A 10 x 4 box at yaw
    // 90 has forward (1, 0) and right (0, -1), so its half size is (2, 5): 4 m along x and 10 m
    // along z. At slanted angles the rectangle is larger than the box.
    const glm::vec2 forward = Heading(yaw);
    const glm::vec2 right{forward.y, -forward.x};
    const glm::vec2 half = glm::abs(right) * (size.x * 0.5f) + glm::abs(forward) * (size.y * 0.5f);
    min = centre - half;
    max = centre + half;
}

}  // namespace

// The baked path is worked out from file_, not from the parameter, which has been moved from by
// then. This needs file_ to stay declared before bakedFile_.
CityContentCheck::CityContentCheck(ContentCheck& report, std::string file)
    : report_(report), file_(std::move(file)), bakedFile_(BakedCityFile::PathFor(file_)) {}

// Defined here, where LaneIndex is a complete type; the header only declares it, and the
// unique_ptr cannot delete it there.
CityContentCheck::~CityContentCheck() = default;

// The first node's offset stands for the whole city, and 0.4 is used when there are no nodes. The
// sign does not matter: an offset of -0.4 with a spacing of 5 gives 2 m, while a spacing of 4
// gives 1.6 m, which is raised to 1.65.
float CityContentCheck::LaneHalfWidth() const {
    float offset = 0.4f;
    if (!city_.nodes.empty()) offset = city_.nodes.front().offset;
    return std::max(kLaneHalfWidthMetres, std::fabs(offset) * city_.roadManager.lineSpacing);
}

// Height is left out, as the place is meant to be found on the map: (12.34, 3, -5.67) becomes
// "(12.3, -5.7)".
std::string CityContentCheck::Where(glm::vec3 p) const {
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << "(" << p.x << ", " << p.z << ")";
    return text.str();
}

void CityContentCheck::Run(const CatalogueContentCheck::PlayableCity* playable) {
    if (!LoadCity()) return;
    std::string error;
    if (!CityScenery::Read(city_, file_, scenery_, error)) report_.Add(file_, error);
    if (!LoadBaked()) return;
    // Built as soon as the network is read, since the checks below use lanes_ without testing it
    // for null.
    lanes_ = std::make_unique<LaneIndex>(network_);
    CheckLights();
    CheckScenery();
    LinesContentCheck(report_,
                      {file_, bakedFile_, city_, scenery_, network_, *lanes_, LaneHalfWidth()})
        .Run(playable);
    TrafficContentCheck(report_, {file_, city_, scenery_, network_, *lanes_, LaneHalfWidth()})
        .Run(playable);
    // The traffic and the bus's start matter in the cities the player drives;
    // a city only tests use may be a fragment of a network.
    if (!playable) return;
    CheckNetwork();
    CheckGarage();
}

bool CityContentCheck::LoadCity() {
    report_.Checked(file_);
    std::string error;
    if (CityFile::Load(report_.PathOf(file_), city_, error)) return true;
    report_.Add(file_, error);
    return false;
}

// The loaded city is handed to the reader along with the path, so LoadCity must have succeeded
// before.
bool CityContentCheck::LoadBaked() {
    report_.Checked(bakedFile_);
    std::string error;
    if (RoadSceneBuilder::ReadBakedRoads(report_.PathOf(bakedFile_), city_, network_, error))
        return true;
    report_.Add(bakedFile_, error);
    return false;
}

void CityContentCheck::CheckNetwork() {
    const ContentDetail::NetworkReach reach(network_);
    // Traps and Unreachable give indices into network_.points, so the network must not change
    // between the analysis and the messages.
    for (int point : reach.Traps()) {
        report_.Add(file_, "cars on the lane at " + Where(network_.points[point].position) +
                               " can never get back into the city (no dead end there)");
    }
    for (int point : reach.Unreachable()) {
        report_.Add(file_,
                    "no car can ever reach the lane at " + Where(network_.points[point].position));
    }
}

void CityContentCheck::CheckLights() {
    // One signalled node is enough, and the switched-off lights are reported once for the city,
    // not once per junction.
    bool signalled = false;
    for (const CityFile::Node& node : city_.nodes)
        signalled = signalled || node.streetLights;
    if (signalled && !city_.roadManager.lightsActive) {
        report_.Add(file_,
                    "junctions are signalled but \"lightsActive\" is off: their lights "
                    "never change and the cross streets wait for ever");
    }
    for (const OrvRoadManager::NavigationPoint& point : network_.points) {
        if (!point.hasLights || point.navigationType != OrvRoadManager::NodeType::IN) continue;
        const CityFile::LightHead* head = nullptr;
        // Starts at the reach and then shrinks, so it serves both as limit and as best distance so
        // far. With heads at 3, 1.5 and 2 m it goes from 4 to 3 to 1.5, and the last is passed
        // over. A head at exactly 4 m still counts.
        float best = kHeadReachMetres;
        for (const CityFile::LightHead& candidate : city_.lights) {
            const float d = glm::distance(candidate.connectionPosition, point.position);
            if (d <= best) {
                best = d;
                head = &candidate;
            }
        }
        if (!head) {
            report_.Add(file_, "the signalled lane at " + Where(point.position) +
                                   " has no light head: drivers cannot see its light");
            continue;
        }
        // Only the ground part of the direction is compared with the trigger's heading. The limit
        // of 0.7 below allows about 45 degrees to either side when this vector has length 1.
        const glm::vec2 against{point.direction.x, point.direction.z};
        if (!head->hasBusTrigger) {
            report_.Add(file_, "light head \"" + head->name +
                                   "\" has no bus trigger: running its red light costs nothing");
        } else if (glm::dot(Heading(head->busTrigger.yaw), against) < 0.7f) {
            report_.Add(file_, "the bus trigger of light head \"" + head->name +
                                   "\" does not face against its traffic: no ticket is given");
        }
    }
}

void CityContentCheck::CheckScenery() {
    // Takes a rectangle along the axes, which blocks already have; buildings and garages may be
    // turned and go through Footprint first.
    auto onLane = [&](const std::string& what, glm::vec2 min, glm::vec2 max) {
        if (lanes_->TouchesRect(min, max, kBuildingMarginMetres))
            report_.Add(file_, "scenery " + what + " stands on a lane");
    };
    for (const CityScenery::Block& block : scenery_.blocks)
        onLane("block \"" + block.name + "\"", block.min, block.max);
    for (const CityScenery::Building& building : scenery_.buildings) {
        glm::vec2 min, max;
        Footprint(building.position, building.yaw, {building.size.x, building.size.z}, min, max);
        onLane("building \"" + building.name + "\"", min, max);
    }
    for (const CityScenery::Garage& garage : scenery_.garages) {
        glm::vec2 min, max;
        Footprint(garage.position, garage.yaw, {garage.size.x, garage.size.z}, min, max);
        onLane("garage \"" + garage.name + "\"", min, max);
    }
    auto trees = [&](const std::string& group, const std::vector<CityScenery::Tree>& list) {
        for (const CityScenery::Tree& tree : list) {
            // Trees are tested as points. Their position is a ground pair whose y is the world's
            // z, so it is put in the third place for Where.
            if (lanes_->NearestWithin(tree.position, kTreeMarginMetres).found)
                report_.Add(file_, "a tree of " + group + " stands on a lane at " +
                                       Where({tree.position.x, 0.0f, tree.position.y}));
        }
    };
    for (const CityScenery::Park& park : scenery_.parks)
        trees("\"" + park.name + "\"", park.trees);
    for (const CityScenery::TreeGroup& group : scenery_.treeGroups)
        trees("\"" + group.name + "\"", group.trees);
    for (const CityScenery::LampGroup& group : scenery_.lampGroups) {
        for (const CityScenery::Lamp& lamp : group.lamps) {
            if (lanes_->NearestWithin(lamp.position, kLampMarginMetres).found)
                report_.Add(file_, "a lamp of \"" + group.name + "\" stands on a lane at " +
                                       Where({lamp.position.x, 0.0f, lamp.position.y}));
        }
    }
}

// Needs lanes_ and the scenery. Without a garage there is a single report, as the spawn point and
// the exit trigger both belong to it.
void CityContentCheck::CheckGarage() {
    const CityScenery::Garage* garage = scenery_.FindGarage();
    if (!garage) {
        report_.Add(file_, "the city has no garage: the bus has nowhere to wait");
        return;
    }
    const glm::vec3 spawn = garage->spawnPoint.position;
    const LaneIndex::Nearest lane = lanes_->NearestWithin({spawn.x, spawn.z}, kSpawnOffsetMetres);
    // Comparing cosines saves working out the angle: cos 20 degrees is about 0.94, and a larger
    // value means a smaller angle. A bus facing backwards gives about -1 and is reported.
    const float cosLimit = std::cos(kSpawnAngleDegrees * kPi / 180.0f);
    if (!lane.found) {
        report_.Add(file_, "the garage's spawn point " + Where(spawn) + " is on no lane");
    } else if (glm::dot(lane.direction, Heading(garage->spawnPoint.yaw)) < cosLimit) {
        report_.Add(file_,
                    "the garage's spawn point " + Where(spawn) + " does not face along its lane");
    }
    glm::vec2 min, max;
    // Here touching a lane is wanted, the reverse of the scenery check. The margin is only 1 cm,
    // so the trigger itself has to reach the lane; lying beside it is not enough.
    const CityScenery::Volume& gate = garage->exitTrigger;
    Footprint({gate.position.x, gate.position.z}, gate.yaw, {gate.size.x, gate.size.z}, min, max);
    if (!lanes_->TouchesRect(min, max, 0.01f))
        report_.Add(file_, "the garage's exit trigger lies on no lane: the bus never crosses it");
}
