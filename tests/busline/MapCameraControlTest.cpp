// The map and its route line on the test town: the thinning of a line, the
// line from the bus to the next stop cut back as the bus passes its points
// and planned again once when the bus leaves it, the preview framing a whole
// line, the driving map heading up over the bus, the stops' icons as the line
// goes on, and a map camera that draws only while its picture shows.
#include <cmath>

#include "busline/BusLine.h"
#include "busline/LinesManager.h"
#include "busline/MapCameraControl.h"
#include "busline/MapHud.h"
#include "busline/MapStopIcons.h"
#include "platform/math/Rotations.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/VectorLine.h"
#include "roads/OrvRoadManager.h"
#include "roads/view/MapIconGeometry.h"
#include "scenes/CityScene.h"
#include "vehicle/BusTestSupport.h"

namespace {

using Kind = MapIconGeometry::Kind;

float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

std::vector<glm::vec3> Straight(int count, glm::vec3 from, glm::vec3 step) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < count; ++i)
        points.push_back(from + step * static_cast<float>(i));
    return points;
}

TEST(RouteLineThinningTest, ABendKeepsItsPointAndAStraightOneInElevenAndTheLastIsKept) {
    // 40 samples a metre apart on a straight leg: the thinning looks at the
    // first 37; the 11th, 22nd and 33rd straight ones are kept, then the last.
    const std::vector<glm::vec3> straight = Straight(40, {0, 220, 0}, {0, 0, 1});
    const std::vector<glm::vec3> kept = MapCameraControl::Thinned(straight);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0], straight[10]);
    EXPECT_EQ(kept[1], straight[21]);
    EXPECT_EQ(kept[2], straight[32]);
    EXPECT_EQ(kept.back(), straight.back());

    // A leg of a single short curve: only its last point.
    const std::vector<glm::vec3> curve = {{0, 220, 0}, {1, 220, 1}, {3, 220, 1.5f}};
    EXPECT_EQ(MapCameraControl::Thinned(curve), std::vector<glm::vec3>{curve.back()});

    // Bends of 9°, 10° and 45° along a straight run: the two of 10° or more
    // are kept where they bend, and no run of 11 straight points is missed.
    struct Bend {
        float degrees;
        bool kept;
    };
    for (const Bend bend : {Bend{9.0f, false}, Bend{10.0f, true}, Bend{45.0f, true}}) {
        std::vector<glm::vec3> line = Straight(6, {0, 0, 0}, {0, 0, 1});
        const glm::vec3 turned = Rotations::Euler(0.0f, bend.degrees, 0.0f) * glm::vec3(0, 0, 1);
        for (int i = 1; i <= 6; ++i)
            line.push_back(line[5] + turned * static_cast<float>(i));
        const std::vector<glm::vec3> out = MapCameraControl::Thinned(line);
        const bool atBend = std::find(out.begin(), out.end(), line[4]) != out.end();
        EXPECT_EQ(atBend, bend.kept) << bend.degrees << "°";
    }
    std::vector<glm::vec3> zigzag;
    for (int i = 0; i < 60; ++i)
        zigzag.push_back({(i / 15) % 2 == 0 ? 0.0f : 0.5f, 0.0f, static_cast<float>(i)});
    std::vector<glm::vec3> kept2 = MapCameraControl::Thinned(zigzag);
    kept2.insert(kept2.begin(), zigzag.front());
    for (std::size_t i = 1; i < kept2.size(); ++i)
        EXPECT_LE(std::fabs(kept2[i].z - kept2[i - 1].z), 11.0f + 1e-3f) << i;
}

class MapCameraControlTest : public BusGameTest {
protected:
    void SetUp() override {
        BusGameTest::SetUp();
        engine->AddSystem(RenderSystem::CreateHeadless());
        CityScene::Options options;
        options.city = "cities/testtown";
        options.views = false;
        std::string error;
        ASSERT_TRUE(CityScene::Build(*SceneManager::GetActiveScene(), options, parts, error))
            << error;
        map = &MapHud::BuildMapCamera();
        camera = map->MapCamera();
        map->shownOn.emplace_back(GameObject::Create("Picture"));
        bus = parts.bus;
        line = parts.lines->lines.front().Get();
        Frames(2);
        GameEvents::GetInstance()->VehicleSelected(bus);
        Frames(1);
    }
    void TearDown() override {
        BusGameTest::TearDown();
        RenderSettings::Reset();
        MaterialLibrary::Clear();
    }

    void StartLine() {
        GameEvents::GetInstance()->BusLineSelected(line);
        Frames(1);
    }
    /// Puts the bus on `at` heading along `forward` (kinematic: only the
    /// map reads where it is).
    void PlaceBus(const glm::vec3& at, const glm::vec3& forward) {
        bus->transform().SetPositionAndRotation(
            {at.x, 0.0f, at.z},
            Rotations::LookRotation(glm::normalize(glm::vec3(forward.x, 0, forward.z))));
    }
    const std::vector<glm::vec3>& Line() const { return map->mPoints; }

    CityScene::Parts parts;
    MapCameraControl* map = nullptr;
    Camera* camera = nullptr;
    Vehicle* bus = nullptr;
    BusLine* line = nullptr;
};

TEST_F(MapCameraControlTest, TheRouteLineStartsAtTheBusAndIsCutBackAsItsPointsArePassed) {
    StartLine();
    ASSERT_NE(map->RouteLine(), nullptr);
    EXPECT_EQ(map->RouteLine()->name, "GPSTrack");
    EXPECT_TRUE(map->RouteLine()->active);
    const std::vector<glm::vec3>& leg = map->route.front();
    ASSERT_GT(Line().size(), 3u);
    EXPECT_LT(Flat(Line().front(), bus->transform().Position()), 0.5f) << "from the bus";
    EXPECT_EQ(Line().back(), leg.back()) << "to the end of the leg at the stop";
    // Along the leg: the points behind the bus go, the one ahead stays.
    std::size_t before = Line().size();
    for (std::size_t i = 0; i + 1 < leg.size(); i += 3) {
        PlaceBus(leg[i], leg[i + 1] - leg[i]);
        Frames(1);
        ASSERT_GE(Line().size(), 2u);
        EXPECT_LT(Flat(Line().front(), leg[i]), 0.5f);
        EXPECT_LE(Line().size(), before);
        before = Line().size();
        if (Line().size() > 2) {
            const glm::vec3 ahead = Line()[1] - Line()[0];
            const glm::vec3 heading = bus->transform().Forward();
            EXPECT_TRUE(glm::dot(glm::vec2(ahead.x, ahead.z), glm::vec2(heading.x, heading.z)) >=
                            0.0f ||
                        Flat(Line()[0], Line()[1]) >= MapCameraControl::kPassedMetres)
                << "a passed point stays only while farther than 30 m";
        }
    }
    EXPECT_LT(Line().size(), 4u) << "cut back to the stop";
    EXPECT_EQ(map->replanCount, 0) << "the bus kept to the line";
}

/// A place on a lane farther than 50 m from the line's next point, with
/// (or without) a way from its lane's end to where the line leads.
struct Away {
    glm::vec3 at{0.0f};
    glm::vec3 along{0.0f, 0.0f, 1.0f};
    bool found = false;
};

Away AwayFromTheLine(OrvRoadManager& roads, const std::vector<glm::vec3>& line, bool reachable) {
    const std::vector<int> goal =
        roads.GetNearestPoints(glm::vec3(line.back().x, 0, line.back().z), 1);
    Away best;
    float farthest = 0.0f;
    for (int p = 0; p < roads.PointCount(); ++p) {
        for (const OrvRoadManager::NavigationRoute& r : roads.Next(p)) {
            const auto samples = roads.Samples(r);
            if (samples.size() < 12 || goal.empty()) continue;
            const glm::vec3 at = samples[samples.size() / 2];
            const float d = Flat(at, line[1]);
            if (d <= farthest || d > 200.0f || d < MapCameraControl::kStrayMetres + 10.0f) continue;
            if (roads.Calculate(r.toPoint, goal.front()).has_value() != reachable) continue;
            farthest = d;
            best = {at, samples[samples.size() / 2 + 1] - at, true};
        }
    }
    return best;
}

TEST_F(MapCameraControlTest, LeavingTheLinePlansItOnceFromWhereTheBusIs) {
    StartLine();
    const glm::vec3 destination = Line().back();
    // The bus has turned the wrong way, far from the leg's next point.
    const Away away = AwayFromTheLine(*parts.roads, Line(), true);
    ASSERT_TRUE(away.found);
    PlaceBus(away.at, away.along);
    Frames(300);
    EXPECT_EQ(map->replanCount, 1) << "planned once, not every frame";
    ASSERT_GT(Line().size(), 2u) << "the search's way was laid in";
    EXPECT_LT(Flat(Line().front(), away.at), 0.5f);
    EXPECT_EQ(Line().back(), destination);
    // Along the streets, its points close enough not to count as left.
    for (std::size_t i = 0; i + 1 < Line().size(); ++i)
        EXPECT_LT(Flat(Line()[i], Line()[i + 1]), MapCameraControl::kStrayMetres) << i;
}

TEST_F(MapCameraControlTest, AWayNotFoundLeavesTheStraightLineUntilTheBusHasMovedOn) {
    StartLine();
    // Heading into a dead end: no way leads from it to the stop.
    const Away away = AwayFromTheLine(*parts.roads, Line(), false);
    ASSERT_TRUE(away.found);
    PlaceBus(away.at, away.along);
    Frames(300);
    EXPECT_EQ(map->replanCount, 1);
    EXPECT_EQ(Line().size(), 2u) << "the bus and the stop";
    const glm::vec3 on = away.at + glm::normalize(away.along) * 5.0f;
    PlaceBus(on, away.along);
    Frames(50);
    EXPECT_EQ(map->replanCount, 1) << "not asked again a few metres on";
    PlaceBus(away.at + glm::normalize(away.along) * (MapCameraControl::kRetryMetres + 5.0f),
             away.along);
    Frames(50);
    EXPECT_EQ(map->replanCount, 2);
}

TEST_F(MapCameraControlTest, APreviewFramesTheWholeLineAndDrivingFollowsTheBusHeadingUp) {
    GameEvents::GetInstance()->BusLineFocus(line);
    Frames(2);
    ASSERT_FALSE(map->points.empty());
    EXPECT_TRUE(map->playerIcon->activeSelf()) << "the player runs along the line";
    for (const glm::vec3& p : map->points) {
        const glm::vec3 v = camera->WorldToViewportPoint(p);
        EXPECT_TRUE(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f) << p.x << ", " << p.z;
    }
    const glm::vec3 icon = map->playerIcon->transform().Position();
    const std::size_t shown = map->mPoints.size();
    Frames(5);
    EXPECT_NE(map->playerIcon->transform().Position(), icon);
    EXPECT_EQ(map->mPoints.size(), shown) << "the whole line stays, wherever the bus is";
    EXPECT_EQ(map->replanCount, 0);

    bus->transform().SetRotation(Rotations::Euler(0.0f, 30.0f, 0.0f));
    StartLine();
    EXPECT_FALSE(map->playerIcon->activeSelf());
    EXPECT_FLOAT_EQ(camera->orthographicSize, MapCameraControl::kDrivingSize);
    const glm::vec3 over = camera->transform().Position();
    EXPECT_LT(Flat(over, bus->transform().Position()), 0.01f);
    EXPECT_FLOAT_EQ(over.y, MapCameraControl::kCameraHeightMetres);
    // Heading up: the bus's forward is the picture's up.
    const glm::vec3 up = camera->transform().Up();
    EXPECT_GT(glm::dot(up, bus->transform().Forward()), 0.99f);
    GameEvents::GetInstance()->VehicleCameraChange(true);
    Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, MapCameraControl::kInsideSize);
    EXPECT_FLOAT_EQ(map->RouteLine()->lineWidth, MapCameraControl::kInsideWidth);
}

TEST_F(MapCameraControlTest, TheStopsShowServedNextAndLaterAsTheLineGoesOn) {
    MapStopIcons* icons = map->GetComponent<MapStopIcons>();
    StartLine();
    const int count = static_cast<int>(line->busStops.size());
    ASSERT_EQ(static_cast<int>(icons->Icons().size()), count);
    EXPECT_EQ(icons->KindOf(0), static_cast<int>(Kind::NextStop));
    EXPECT_EQ(icons->KindOf(1), static_cast<int>(Kind::LaterStop));
    EXPECT_EQ(icons->KindOf(count - 1), static_cast<int>(Kind::Terminal));
    controller->AddPassangerMoney();
    Frames(2);
    EXPECT_EQ(line->currentBusStop, 1);
    EXPECT_EQ(icons->KindOf(0), static_cast<int>(Kind::ServedStop));
    EXPECT_EQ(icons->KindOf(1), static_cast<int>(Kind::NextStop));
    // The new leg's line starts at the bus and leads to the next stop.
    ASSERT_GE(map->route.size(), 2u);
    EXPECT_EQ(map->mPoints.back(), map->route[1].back());
}

TEST_F(MapCameraControlTest, TheMapDrawsOnlyWhileOneOfItsPicturesShows) {
    Frames(1);
    EXPECT_TRUE(camera->IsEnabled());
    map->shownOn.front()->SetActive(false);
    Frames(1);
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_EQ(camera->cullingMask, Layers::GetMask({"Map"})) << "it sees the map alone";
}

}  // namespace
