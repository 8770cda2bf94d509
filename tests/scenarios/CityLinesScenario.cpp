// Every line of the game's cities driven with the real bus, as a player with
// the on-screen controls drives it: out of the depot, along each leg's lanes,
// waiting at red lights, into every stop's bay (both stop sensors inside),
// and back to the terminal, which ends the line. The driver steers by pure
// pursuit of the lane and works the pedals; the line moves on as if each
// stop had been served. It catches what a player would trip over: bays the
// bus cannot enter straight, turns it cannot take within its lane, lights
// that never turn green, terminals it cannot reach.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "busline/LineSceneBuilder.h"
#include "busline/LinesManager.h"
#include "busline/PassengerPrefabs.h"
#include "platform/math/Rotations.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Debug.h"
#include "platform/vehicle/CarDynamics.h"
#include "roads/BakedCityFile.h"
#include "roads/CityScenery.h"
#include "roads/RoadSceneBuilder.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/MobileCarController.h"

namespace {

constexpr float kPi = 3.14159265358979f;
/// The driver's manners, m/s and m/s².
constexpr float kCruiseMps = 9.0f;
constexpr float kSlowestCornerMps = 2.5f;
constexpr float kLateralMps2 = 1.4f;
constexpr float kBrakingMps2 = 1.2f;
/// What counts as a failed drive.
constexpr float kMostOffLaneMetres = 1.2f;
constexpr float kWidestTurnMetres = 4.0f;
constexpr float kStuckSeconds = 90.0f;

glm::vec2 Xz(const glm::vec3& v) {
    return {v.x, v.z};
}

/// A lane path: points with their distance along it.
class Path {
public:
    void Add(glm::vec2 p) {
        if (!points_.empty() && glm::distance(points_.back(), p) < 0.05f) return;
        along_.push_back(points_.empty() ? 0.0f : along_.back() + glm::distance(points_.back(), p));
        points_.push_back(p);
    }
    void Add(const OrvBezier& curve) {
        Add(Xz(curve.startPoint));
        for (const glm::vec3& p : curve.points)
            Add(Xz(p));
    }
    float Length() const { return along_.empty() ? 0.0f : along_.back(); }

    /// The distance along the path of the point nearest `p`, searched from
    /// `from` to `from + window` metres, and how far off the path `p` is.
    float Project(glm::vec2 p, float from, float window, float* off = nullptr) const {
        float best = std::numeric_limits<float>::infinity(), at = from;
        for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
            if (along_[i + 1] < from || along_[i] > from + window) continue;
            const glm::vec2 d = points_[i + 1] - points_[i];
            const float t = std::clamp(glm::dot(p - points_[i], d) / glm::dot(d, d), 0.0f, 1.0f);
            const float dist = glm::distance(p, points_[i] + d * t);
            if (dist < best) {
                best = dist;
                at = along_[i] + t * (along_[i + 1] - along_[i]);
            }
        }
        if (off) *off = best;
        return at;
    }
    glm::vec2 At(float s) const {
        s = std::clamp(s, 0.0f, Length());
        const auto it = std::upper_bound(along_.begin(), along_.end(), s);
        const std::size_t i = std::min<std::size_t>(
            static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - along_.begin() - 1, 0)),
            points_.size() - 2);
        const float t = (s - along_[i]) / std::max(1e-4f, along_[i + 1] - along_[i]);
        return points_[i] + (points_[i + 1] - points_[i]) * t;
    }
    /// The sharpest turn between `from` and `to` metres: heading change per
    /// metre over 6 m pieces.
    float Curvature(float from, float to) const {
        float most = 0.0f;
        for (float s = from; s < std::min(to, Length() - 6.0f); s += 2.0f) {
            const glm::vec2 a = At(s + 3.0f) - At(s), b = At(s + 6.0f) - At(s + 3.0f);
            const float turn = std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b));
            most = std::max(most, std::fabs(turn) / 3.0f);
        }
        return most;
    }

private:
    std::vector<glm::vec2> points_;
    std::vector<float> along_;
};

/// Where the bus must stop along the path, and what for.
struct Halt {
    float along = 0.0f;
    int stop = -1;  ///< index into the line's stops; -1 for a light
    int lightPoint = -1;
};

/// What a drive of one line came to.
struct LineDrive {
    int baysEntered = 0;
    int bays = 0;
    bool finished = false;
    float seconds = 0.0f;
    /// Off the lane along the streets, and off the guide through junctions.
    float mostOffLane = 0.0f;
    glm::vec2 mostOffAt{0.0f};
    float widestSwing = 0.0f;
    /// The latest arrival at a stop against the timetable, seconds (negative:
    /// early), at the driver's pace and before any time spent at stops.
    float latest = -1e9f;
    int redLightWaits = 0;
    bool waitingAtLight = false;
    std::string failure;
};

class CityLinesScenario : public BusGameTest {
protected:
    void SetUp() override {
        BusGameTest::SetUp();
        Debug::SetConsoleEnabled(false);
        std::string error;
        std::optional<PassengerPrefabs::Pools> pools =
            PassengerPrefabs::LoadPools(PassengerPrefabs::kPoolsPath, error);
        ASSERT_TRUE(pools) << error;
        PassengerPrefabs::BuildManager(*pools);
    }
    void TearDown() override {
        Debug::SetConsoleEnabled(true);
        BusGameTest::TearDown();
    }

    void BuildCity(const std::string& name) {
        const std::string file = Resources::PathOf("cities/" + name + ".json");
        std::string error;
        ASSERT_TRUE(CityFile::Load(file, city, error)) << error;
        ASSERT_TRUE(CityScenery::Read(city, file, scenery, error)) << error;
        ASSERT_NE(scenery.FindGarage(), nullptr);
        Scene& scene = *SceneManager::GetActiveScene();
        const std::string baked = BakedCityFile::PathFor(file);
        roads = RoadSceneBuilder::CreateRoadManagerForPlay(scene, city, baked, error);
        ASSERT_NE(roads, nullptr) << error;
        lines = LineSceneBuilder::CreateLinesForPlay(scene, city, baked, *roads, error);
        ASSERT_NE(lines, nullptr) << error;
        Frames(2);
    }

    /// The lanes from the garage's spawn point to the line's first leg, then
    /// every leg of the line.
    Path LinePath(const BusLine& line) {
        Path path;
        const glm::vec3 spawn = scenery.FindGarage()->spawnPoint.position;
        const int from = roads->GetNearestPoints(spawn, 1).front();
        const int to =
            roads->GetNearestPoints(line.busLineRoutes.front().points.front(), 1).front();
        std::optional<std::vector<int>> out = roads->Calculate(from, to);
        if (out) {
            std::reverse(out->begin(), out->end());
            for (std::size_t i = 0; i + 1 < out->size(); ++i) {
                for (const OrvRoadManager::NavigationRoute& route : roads->Next((*out)[i])) {
                    if (route.toPoint != (*out)[i + 1]) continue;
                    path.Add(roads->MakeBezier(route));
                    break;
                }
            }
        }
        for (const BusLine::BusLineRoute& leg : line.busLineRoutes) {
            for (const OrvBezier& curve : leg.beziers)
                path.Add(curve);
        }
        return path;
    }

    /// The bays along the path in order (the trigger's centre), and the
    /// signalled stop lines.
    std::vector<Halt> Halts(const BusLine& line, const Path& path) {
        std::vector<Halt> halts;
        float from = 0.0f;
        for (std::size_t i = 0; i < line.busStops.size(); ++i) {
            const Transform* trigger = line.busStops[i]->collider->transform().Find("Trigger");
            const float at = path.Project(Xz(trigger->Position()), from, 2500.0f);
            halts.push_back({at, static_cast<int>(i), -1});
            from = at + 1.0f;
        }
        for (int p = 0; p < roads->PointCount(); ++p) {
            const OrvRoadManager::NavigationPoint& point = roads->Point(p);
            if (!point.hasLights || point.navigationType != OrvRoadManager::NodeType::IN) continue;
            float off = 0.0f, s = 0.0f;
            while (s < path.Length()) {
                s = path.Project(Xz(point.position), s, 400.0f, &off);
                if (off < 0.3f) halts.push_back({s, -1, p});
                s += 400.0f;
            }
        }
        std::sort(halts.begin(), halts.end(),
                  [](const Halt& a, const Halt& b) { return a.along < b.along; });
        return halts;
    }

    /// The steering to ask of the on-screen controls for an actual
    /// steering of `wanted`: the controls narrow the steering with speed.
    static float RequestFor(float wanted, float speedMps) {
        const float k = std::min(std::fabs(speedMps) * 3.6f, 100.0f) / 100.0f;
        if (std::fabs(wanted) <= 0.1f) return wanted;
        const float magnitude = (std::fabs(wanted) - 0.1f) / std::max(0.05f, 1.0f - k);
        return std::copysign(std::min(1.0f, magnitude), wanted);
    }

    /// The bus's measures for the driver: wheelbase from the steered axle to
    /// the middle of the others, where that middle is, half its length.
    struct Measures {
        float wheelbase = 6.0f;
        float rearZ = -2.0f;
        float halfLength = 6.0f;
        float maxSteerRadians = 0.7f;
    };
    static Measures MeasuresOf(const BusModel& model);

    Vehicle* SpawnAtGarage(const std::string& busFile);
    /// Puts the bus back on the garage's spawn point, at rest.
    void BackToGarage(Vehicle& bus);
    LineDrive DriveLine(Vehicle& bus, const Measures& m, BusLine& line);
    /// The pedals and the steering for this step; true when the bus has
    /// come to rest at halt `halt`.
    bool Control(Vehicle& bus, const Measures& m, const Path& path, float s,
                 const std::vector<Halt>& halts, std::size_t& next, LineDrive& result);

    CityFile::City city;
    CityScenery scenery;
    OrvRoadManager* roads = nullptr;
    LinesManager* lines = nullptr;
};

CityLinesScenario::Measures CityLinesScenario::MeasuresOf(const BusModel& model) {
    Measures m;
    float frontZ = -1e9f, rearSum = 0.0f;
    int rear = 0;
    for (const VehicleTuning::Axle& axle : model.tuning.axles) {
        if (axle.steerable) frontZ = std::max(frontZ, axle.z);
        if (!axle.steerable) rearSum += axle.z, ++rear;
    }
    m.rearZ = rearSum / static_cast<float>(std::max(1, rear));
    m.wheelbase = frontZ - m.rearZ;
    float front = 0.0f;
    for (const VehicleTuning::Box& box : model.tuning.body)
        front = std::max(front, box.center.z + box.size.z * 0.5f);
    m.halfLength = front;
    m.maxSteerRadians = model.tuning.maxSteeringAngle * kPi / 180.0f;
    return m;
}

Vehicle* CityLinesScenario::SpawnAtGarage(const std::string& busFile) {
    Vehicle* bus = SpawnBus(busFile, scenery.FindGarage()->spawnPoint.position);
    if (bus) BackToGarage(*bus);
    return bus;
}

void CityLinesScenario::BackToGarage(Vehicle& bus) {
    const CityScenery::Pose& spawn = scenery.FindGarage()->spawnPoint;
    auto* body = bus.GetComponent<Rigidbody>();
    body->SetKinematic(true);
    bus.transform().SetPositionAndRotation(spawn.position + glm::vec3(0.0f, 0.1f, 0.0f),
                                           Rotations::Euler(0.0f, spawn.yaw, 0.0f));
    Frames(2);
    body->SetKinematic(false);
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
    Frames(25);
}

bool CityLinesScenario::Control(Vehicle& bus, const Measures& m, const Path& path, float s,
                                const std::vector<Halt>& halts, std::size_t& next,
                                LineDrive& result) {
    const Transform& t = bus.transform();
    const glm::vec2 forward = glm::normalize(Xz(t.Forward()));
    const glm::vec2 rear = Xz(t.Position()) + forward * m.rearZ;
    const float speed = bus.GetComponent<CarDynamics>()->ForwardSpeed();
    // Steering: pure pursuit of the lane from the middle of the rear axles.
    const float lookahead = std::clamp(3.0f + 0.6f * speed, 4.5f, 12.0f);
    const glm::vec2 aim = path.At(s + m.rearZ + lookahead) - rear;
    const glm::vec2 right{forward.y, -forward.x};
    const float alpha = std::atan2(glm::dot(aim, right), glm::dot(aim, forward));
    const float delta =
        std::atan(2.0f * m.wheelbase * std::sin(alpha) / std::max(1.0f, glm::length(aim)));
    bus.vehicleCtrl->setSteerValue(
        RequestFor(std::clamp(delta / m.maxSteerRadians, -1.0f, 1.0f), speed));
    // Speed: cruise, slow for turns, halt at the next bay or red light.
    float target = kCruiseMps;
    const float kappa = path.Curvature(s, s + 8.0f + speed * 2.0f);
    if (kappa > 1e-3f) target = std::min(target, std::sqrt(kLateralMps2 / kappa));
    target = std::max(target, kSlowestCornerMps);
    while (next < halts.size() && halts[next].stop < 0 &&
           halts[next].along < s + m.halfLength - 1.0f)
        ++next;  // a stop line passed
    bool atRest = false;
    if (next < halts.size()) {
        const Halt& halt = halts[next];
        bool halting = halt.stop >= 0;
        float stopAt = halt.along;
        if (!halting) {
            const bool red =
                roads->Point(halt.lightPoint).lightColor != OrvNode::RoadLightColor::GREEN;
            const float toLine = halt.along - (s + m.halfLength);
            halting = red && toLine > 0.5f;
            stopAt = halt.along - m.halfLength - 1.5f;
            if (halting && std::fabs(speed) < 0.3f && stopAt - s < 3.0f)
                result.waitingAtLight = true;
        }
        if (halting) {
            const float left = stopAt - s;
            target = std::min(target, std::sqrt(2.0f * kBrakingMps2 * std::max(0.0f, left - 0.3f)));
            atRest = halt.stop >= 0 && left < 0.8f && std::fabs(speed) < 0.05f;
        }
    }
    MobileCarController& pedals = *bus.vehicleCtrl;
    if (speed < target - 0.3f) {
        pedals.unsetHandBrake();
        pedals.setThrottle();
    } else if (speed > target + 0.3f || target < 0.05f) {
        pedals.unsetThrottle();
        pedals.setHandBrake();
    } else {
        pedals.unsetThrottle();
        pedals.unsetHandBrake();
    }
    return atRest;
}

LineDrive CityLinesScenario::DriveLine(Vehicle& bus, const Measures& m, BusLine& line) {
    LineDrive result;
    EventConnections listen;
    bool restarted = false;
    listen.Listen(GameEvents::OnGameRestart, [&restarted] { restarted = true; });
    line.InitLine();
    SelectBusAndLine(&bus, &line);
    Frames(2);
    const Path path = LinePath(line);
    const std::vector<Halt> halts = Halts(line, path);
    result.bays = static_cast<int>(line.busStops.size());
    std::size_t next = 0;
    float s = 0.0f, lastProgress = 0.0f, stuckFor = 0.0f;
    bool wasWaiting = false;
    while (result.seconds < 3600.0f) {
        float off = 0.0f;
        s = path.Project(Xz(bus.transform().Position()), std::max(0.0f, s - 5.0f), 40.0f, &off);
        // Through a junction the lane's curve is only a guide (its apex is
        // tighter than any bus turns); along the streets the bus keeps to it.
        const bool straight = path.Curvature(std::max(0.0f, s - 20.0f), s + 20.0f) < 0.01f;
        if (!straight) {
            result.widestSwing = std::max(result.widestSwing, off);
        } else if (off > result.mostOffLane) {
            result.mostOffLane = off;
            result.mostOffAt = Xz(bus.transform().Position());
        }
        result.waitingAtLight = false;
        const bool atRest = Control(bus, m, path, s, halts, next, result);
        if (result.waitingAtLight && !wasWaiting) ++result.redLightWaits;
        wasWaiting = result.waitingAtLight;
        if (atRest) {
            const int stop = halts[next].stop;
            const bool terminal = stop + 1 == static_cast<int>(line.busStops.size());
            Frames(10);
            if (terminal) {
                result.finished = restarted;
                if (result.finished)
                    ++result.baysEntered;
                else
                    result.failure = "the terminal did not end the line";
                break;
            }
            result.latest = std::max(
                result.latest,
                result.seconds -
                    line.GetTimeForStop(line.busStops[static_cast<std::size_t>(stop)].Get()));
            if (bus.onBusStop()) {
                ++result.baysEntered;
            } else if (result.failure.empty()) {
                result.failure = "not in the bay of " +
                                 line.busStops[static_cast<std::size_t>(stop)]->busStopName;
            }
            GameEvents::GetInstance()->BusStopDone(0.0f, 0);
            ++next;
            continue;
        }
        Frames(1);
        result.seconds += kStep;
        if (s > lastProgress + 1.0f) {
            lastProgress = s;
            stuckFor = 0.0f;
        } else if ((stuckFor += kStep) > kStuckSeconds) {
            result.failure = "stuck " + std::to_string(static_cast<int>(s)) + " m along";
            break;
        }
        if (off > kWidestTurnMetres * 2.0f) {
            result.failure = "left the road " + std::to_string(static_cast<int>(s)) + " m along";
            break;
        }
    }
    return result;
}

struct Drive {
    const char* city;
    const char* bus;
};

class EveryLine : public CityLinesScenario, public ::testing::WithParamInterface<Drive> {};

TEST_P(EveryLine, IsDrivenFromTheDepotThroughEveryBayBackToTheTerminal) {
    const Drive drive = GetParam();
    BuildCity(drive.city);
    ASSERT_NE(roads, nullptr);
    Vehicle* bus = SpawnAtGarage(drive.bus);
    ASSERT_NE(bus, nullptr);
    std::string error;
    const Measures m = MeasuresOf(*BusModel::Load(std::string("buses/") + drive.bus, error));
    for (const ObjectPtr<BusLine>& line : lines->lines) {
        const LineDrive r = DriveLine(*bus, m, *line);
        std::printf(
            "%s line %-3s with %s: %d/%d bays, %s, %.0f s, %d red lights, %.2f m off lane at "
            "(%.0f, %.0f), turns %.2f m wide, latest %+.0f s%s%s\n",
            drive.city, line->busName.c_str(), drive.bus, r.baysEntered, r.bays,
            r.finished ? "finished" : "NOT finished", r.seconds, r.redLightWaits, r.mostOffLane,
            r.mostOffAt.x, r.mostOffAt.y, r.widestSwing, r.latest, r.failure.empty() ? "" : ": ",
            r.failure.c_str());
        EXPECT_TRUE(r.failure.empty()) << "line " << line->busName << ": " << r.failure;
        EXPECT_EQ(r.baysEntered, r.bays) << "line " << line->busName;
        EXPECT_LT(r.mostOffLane, kMostOffLaneMetres) << "line " << line->busName;
        EXPECT_LT(r.widestSwing, kWidestTurnMetres) << "line " << line->busName;
        BackToGarage(*bus);
    }
}

INSTANTIATE_TEST_SUITE_P(Cities, EveryLine,
                         ::testing::Values(Drive{"maplewood", "bus1"}, Drive{"maplewood", "bus3"},
                                           Drive{"harborcity", "bus1"}, Drive{"harborcity", "bus3"},
                                           Drive{"maplewood", "bus4"}, Drive{"harborcity", "bus4"}),
                         [](const ::testing::TestParamInfo<Drive>& info) {
                             return std::string(info.param.city) + "_" + info.param.bus;
                         });

}  // namespace
