#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "roads/BakedJsonWriter.h"
#include "roads/BakedRoads.h"
#include "roads/CityBakePipeline.h"
#include "roads/CityFile.h"
#include "roads/GridCityGenerator.h"
#include "roads/OrvRoadManager.h"
#include "roads/RoadSceneBuilder.h"

/// A file of tests/fixtures/cities/.
inline std::string CityFixturePath(const std::string& name) {
    return std::string(CITYBUS_TEST_FIXTURES_DIR) + "/cities/" + name;
}

/// A city from JSON text; the test fails when the text is rejected.
inline CityFile::City ParseCity(const std::string& text) {
    CityFile::City city;
    std::string error;
    EXPECT_TRUE(CityFile::Parse(text, "test.json", city, error)) << error;
    return city;
}

inline CityFile::City LoadFixtureCity(const std::string& name) {
    CityFile::City city;
    std::string error;
    EXPECT_TRUE(CityFile::Load(CityFixturePath(name), city, error)) << error;
    return city;
}

/// The roads section of a manager's network as the baked file writes it.
inline std::string RoadsText(const OrvRoadManager& roads) {
    BakedJsonWriter writer;
    BakedRoads::Write(roads.CaptureNetwork(), writer);
    return writer.Text();
}

/// Collects the engine's log lines for checks on messages.
class LogCapture {
public:
    LogCapture() {
        token_ = Debug::logMessageReceived.AddListener(
            [this](const std::string& message, const std::string&, LogType) {
                lines.push_back(message);
            });
        Debug::SetConsoleEnabled(false);
    }
    ~LogCapture() {
        Debug::SetConsoleEnabled(true);
        Debug::logMessageReceived.RemoveListener(token_);
    }
    bool Has(const std::string& text) const {
        for (const std::string& line : lines) {
            if (line == text) return true;
        }
        return false;
    }
    std::vector<std::string> lines;

private:
    Event<const std::string&, const std::string&, LogType>::ListenerToken token_ = 0;
};

/// A test with its own engine and a scene for road objects.
class RoadTest : public ::testing::Test {
protected:
    RoadTest() : scene(&SceneManager::CreateScene("Roads")) {}
    Engine engine;

    /// Builds the city's road tree and bakes it `passes` times.
    OrvRoadManager& Bake(const CityFile::City& city, int passes = 2) {
        OrvRoadManager& roads = RoadSceneBuilder::CreateRoadManager(*scene, city);
        for (int i = 0; i < passes; ++i)
            roads.Bake();
        return roads;
    }

    /// The index of the point at `position`; the test fails when there is none.
    static int PointAt(const OrvRoadManager& roads, const glm::vec3& position) {
        const int point = roads.FindPoint(position);
        EXPECT_GE(point, 0) << "no point at " << position.x << ", " << position.y << ", "
                            << position.z;
        return point;
    }

    /// The target positions of a point's routes, in order.
    static std::vector<glm::vec3> Targets(const OrvRoadManager& roads, int point) {
        std::vector<glm::vec3> targets;
        for (const OrvRoadManager::NavigationRoute& route : roads.Next(point))
            targets.push_back(route.to);
        return targets;
    }

    Scene* scene;
};

/// The OrvNode of node `name` under the manager.
inline OrvNode& NodeNamed(const OrvRoadManager& roads, const std::string& name) {
    Transform* found = roads.transform().Find("Nodes/" + name);
    EXPECT_NE(found, nullptr) << "no node " << name;
    return *found->gameObject()->GetComponent<OrvNode>();
}

/// The exits of `node` leading to or from `toward`, of the given type.
inline std::vector<OrvNode::OrvNodeConnections*> ExitsToward(const OrvNode& node,
                                                             const OrvNode& toward,
                                                             OrvNode::NodeType type) {
    std::vector<OrvNode::OrvNodeConnections*> exits;
    for (OrvNode::OrvNodeConnections* exit : node.nodeExits) {
        if (exit->nodeType == type && exit->connection &&
            exit->connection->GetConnectedNode(&node) == &toward)
            exits.push_back(exit);
    }
    return exits;
}

/// Builds a network by hand: points, then routes between them as straight
/// sampled curves.
class NetworkBuilder {
public:
    int Point(const glm::vec3& position, OrvNode::NodeType type = OrvNode::NodeType::IN,
              bool ai = true) {
        OrvRoadManager::NavigationPoint point;
        point.position = position;
        point.navigationType = type;
        point.isAIEnabled = ai;
        points_.push_back(point);
        routes_.emplace_back();
        return static_cast<int>(points_.size()) - 1;
    }
    void Route(int from, int to, bool ai = true,
               OrvRoadManager::NavigationType type = OrvRoadManager::NavigationType::NONE) {
        routes_[static_cast<std::size_t>(from)].push_back({to, ai, type});
    }
    OrvRoadManager::NavigationPoint& At(int point) {
        return points_[static_cast<std::size_t>(point)];
    }

    OrvRoadManager::BakedNetwork Build() const {
        OrvRoadManager::BakedNetwork network;
        for (std::size_t p = 0; p < points_.size(); ++p) {
            OrvRoadManager::NavigationPoint point = points_[p];
            point.firstRoute = static_cast<int>(network.routes.size());
            point.routeCount = static_cast<int>(routes_[p].size());
            for (const Link& link : routes_[p]) {
                OrvBezier curve = OrvBezier::Create(
                    point.position, points_[static_cast<std::size_t>(link.to)].position, true);
                OrvRoadManager::NavigationRoute route;
                route.to = curve.endPoint;
                route.isAIEnabled = link.ai;
                route.navigationType = link.type;
                route.bezier = static_cast<int>(network.curves.size());
                network.curves.push_back({curve.startPoint, curve.endPoint, curve.ctrlPoint1,
                                          curve.ctrlPoint2,
                                          static_cast<int>(network.samples.size()),
                                          static_cast<int>(curve.points.size())});
                network.samples.insert(network.samples.end(), curve.points.begin(),
                                       curve.points.end());
                network.routes.push_back(route);
            }
            network.points.push_back(point);
        }
        return network;
    }

private:
    struct Link {
        int to;
        bool ai;
        OrvRoadManager::NavigationType type;
    };
    std::vector<OrvRoadManager::NavigationPoint> points_;
    std::vector<std::vector<Link>> routes_;
};

/// A road manager on its own object holding `network`.
inline OrvRoadManager& ManagerWith(const OrvRoadManager::BakedNetwork& network) {
    GameObject* object = GameObject::Create("RoadManager");
    OrvRoadManager* roads = object->AddComponent<OrvRoadManager>();
    roads->SetNetwork(network);
    return *roads;
}
