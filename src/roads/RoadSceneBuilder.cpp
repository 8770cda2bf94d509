/*
 * Turns a parsed city into the object tree that baking and play share. The settings go onto the
 * manager first, then the nodes are created and linked, then the streets, which find their ends
 * through the name map the node step hands back. A baked network, when given, is put into the
 * manager before the first light head is created. For play the baked file is read and compared
 * with the city first, so a failure there leaves the scene without a half-built tree.
 */
#include "roads/RoadSceneBuilder.h"

#include <map>

#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Scene.h"
#include "roads/BakedCityFile.h"
#include "roads/BakedRoads.h"
#include "roads/LightLamp.h"
#include "roads/LightTrigger.h"
#include "roads/OrvLights.h"
#include "roads/detail/RoadMath.h"

namespace {

/// Heights of the lamps on a head, metres: red on top.
constexpr float kRedLampHeight = 3.0f;
// Each colour sits one step below the last: red at 3.0 m, yellow at 2.7 m and green at 2.4 m.
constexpr float kLampSpacing = 0.3f;
/// Sideways spacing of the lamps of one colour, metres.
constexpr float kLampSideSpacing = 0.4f;
constexpr const char* kTriggerLayer = "StreetCollider";

// Plain field-by-field copy; a setting added to the city file's struct has no effect on the
// manager through here until it gets its own line.
void ApplySettings(OrvRoadManager& roads, const CityFile::RoadSettings& s) {
    roads.isRouteMap = s.isRouteMap;
    roads.updateTime = s.updateTime;
    roads.spawnTime = s.spawnTime;
    roads.location = s.location;
    roads.linesNumber = s.linesNumber;
    roads.lineSpacing = s.lineSpacing;
    roads.crossRoadSpacing = s.crossRoadSpacing;
    roads.turnBezierStrength = s.turnBezierStrength;
    roads.numOfCars = s.numOfCars;
    roads.carPerfabs = s.carPerfabs;
    roads.lightsActive = s.lightsActive;
    roads.lightsChangeTime = s.lightsChangeTime;
    roads.mMaxNodeCount = s.mMaxNodeCount;
    roads.crossingExpansion = s.crossingExpansion;
}

// Node names are the keys by which neighbours and streets find their nodes, so they have to be
// unique: a repeated name would replace the earlier node in the map.
std::map<std::string, OrvNode*> CreateNodes(Transform& parent, const CityFile::City& city) {
    std::map<std::string, OrvNode*> byName;
    for (const CityFile::Node& n : city.nodes) {
        GameObject* object = GameObject::Create(n.name, parent);
        object->transform().SetPosition(n.position);
        OrvNode* node = object->AddComponent<OrvNode>();
        node->isAIEnabled = n.isAIEnabled;
        node->offset = n.offset;
        node->crossRange = n.crossRange;
        node->canTurnOverCrossroad = n.canTurnOverCrossroad;
        node->onlyStraight = n.onlyStraight;
        node->streetLights = n.streetLights;
        node->isStreight = n.isStreight;
        node->isCrossStreight = n.isCrossStreight;
        node->spawnPoint = n.spawnPoint;
        node->spawnTimer = n.spawnTimer;
        byName[n.name] = node;
    }
    // Linking needs a second pass because a node may name a neighbour that comes later in the
    // list. If A lists B and B follows A, B has no object yet while A is being created. A link is
    // added just in the direction listed, so a two-way connection needs both nodes to name each
    // other.
    for (const CityFile::Node& n : city.nodes) {
        for (const std::string& neighbour : n.connectedNodes) {
            byName[n.name]->connectedNodes.emplace_back(byName[neighbour]);
        }
    }
    return byName;
}

// Both names in a street's `nodes` must be keys of the map, because both pointers are dereferenced
// for the midpoint. This is why the nodes have to be created first.
void CreateStreets(Transform& parent, const CityFile::City& city,
                   std::map<std::string, OrvNode*>& nodes) {
    for (const CityFile::Street& s : city.streets) {
        GameObject* object = GameObject::Create(s.name.empty() ? "Street" : s.name, parent);
        OrvStreet* street = object->AddComponent<OrvStreet>();
        street->connectedNodes = {nodes[s.nodes[0]], nodes[s.nodes[1]]};
        street->isOneWay = s.isOneWay;
        street->isOneWayRevers = s.isOneWayRevers;
        street->oneWayOffsetStart = s.oneWayOffsetStart;
        street->oneWayOffsetEnd = s.oneWayOffsetEnd;
        street->linesNumber = s.linesNumber;
        street->streetOffset = s.streetOffset;
        street->ctrlPoint1Offset = s.ctrlPoint1Offset;
        street->changeNodeExits = s.changeNodeExits;
        // The midpoint of the two ends: nodes at x = 10 and x = 30 put the street object at x =
        // 20.
        object->transform().SetPosition(
            (nodes[s.nodes[0]]->Position() + nodes[s.nodes[1]]->Position()) * 0.5f);
    }
}

// Lays the lamps of one colour in a row along the head's local x axis, starting at the head
// itself: a count of 3 gives x = 0, 0.4 and 0.8 m, named with the colour and the indexes 0 to 2. A
// count of zero gives an empty list and no objects.
std::vector<ObjectPtr<LightLamp>> CreateLamps(Transform& head, const char* colour, int count,
                                              float height) {
    std::vector<ObjectPtr<LightLamp>> lamps;
    for (int i = 0; i < count; ++i) {
        GameObject* lamp = GameObject::Create(colour + std::to_string(i), head);
        lamp->transform().SetLocalPosition(
            glm::vec3(kLampSideSpacing * static_cast<float>(i), height, 0.0f));
        lamps.emplace_back(lamp->AddComponent<LightLamp>());
    }
    return lamps;
}

// The head is placed and turned before its lamps are made; the lamps use local positions, so they
// follow its yaw. One authored count serves all three colours.
void CreateLight(Transform& parent, const CityFile::LightHead& l) {
    GameObject* object = GameObject::Create(l.name, parent);
    object->transform().SetPosition(l.position);
    object->transform().SetRotation(Rotations::Euler(0.0f, l.yaw, 0.0f));
    OrvLights* head = object->AddComponent<OrvLights>();
    head->redLights = CreateLamps(object->transform(), "Red", l.lamps, kRedLampHeight);
    head->yellowLights =
        CreateLamps(object->transform(), "Yellow", l.lamps, kRedLampHeight - kLampSpacing);
    head->greenLights =
        CreateLamps(object->transform(), "Green", l.lamps, kRedLampHeight - 2 * kLampSpacing);
    head->connectionPosition = l.connectionPosition;
    head->minDist = l.minDist;
    head->maxDist = l.maxDist;
    head->minBrightness = l.minBrightness;
    head->maxBrightness = l.maxBrightness;
    head->searchNearestPoints = l.searchNearestPoints;
    head->mUpdateTime = l.mUpdateTime;
    if (l.hasBusTrigger) {
        GameObject* trigger = GameObject::Create("BusTrigger", object->transform());
        // Unlike the lamps, the trigger is not placed with a local position: its authored position
        // and yaw are the scene's, although it hangs under the head.
        trigger->transform().SetPosition(l.busTrigger.position);
        trigger->transform().SetRotation(Rotations::Euler(0.0f, l.busTrigger.yaw, 0.0f));
        // A negative index means the layer name is not known; the trigger then keeps the layer it
        // was created with.
        if (const int layer = Layers::NameToLayer(kTriggerLayer); layer >= 0) {
            trigger->layer = layer;
        }
        BoxCollider* volume = trigger->AddComponent<BoxCollider>();
        volume->SetSize(l.busTrigger.size);
        volume->SetTrigger(true);
        trigger->AddComponent<LightTrigger>();
        // The head refers to the collider, while the LightTrigger sits beside it on the same
        // object. A head without a bus trigger skips this whole block and keeps its default
        // `busTrigger`.
        head->busTrigger = volume;
    }
}

}  // namespace

OrvRoadManager& RoadSceneBuilder::CreateRoadManager(Scene& scene, const CityFile::City& city,
                                                    const OrvRoadManager::BakedNetwork* network) {
    // Declared before everything else so that it is destroyed last, when the function returns with
    // the lights already in place.
    AwakeDeferral deferral;
    GameObject* root = scene.CreateGameObject("RoadManager");
    OrvRoadManager* roads = root->AddComponent<OrvRoadManager>();
    ApplySettings(*roads, city.roadManager);
    std::map<std::string, OrvNode*> nodes =
        CreateNodes(GameObject::Create("Nodes", root->transform())->transform(), city);
    CreateStreets(GameObject::Create("Roads", root->transform())->transform(), city, nodes);
    if (network) roads->SetNetwork(*network);
    Transform& lights = GameObject::Create("Lights", root->transform())->transform();
    for (const CityFile::LightHead& light : city.lights)
        CreateLight(lights, light);
    return *roads;
}

bool RoadSceneBuilder::ReadBakedRoads(const std::string& bakedPath, const CityFile::City& city,
                                      OrvRoadManager::BakedNetwork& network, std::string& error) {
    BakedCityFile file;
    if (!file.Load(bakedPath, error)) return false;
    const BakedJson* roads = file.Section("roads");
    if (!roads) {
        error = bakedPath + ": has no \"roads\" section";
        return false;
    }
    // Read into a local and moved out at the very end, so that no failure on the way can leave the
    // caller's network half filled.
    OrvRoadManager::BakedNetwork read;
    std::string problem;
    if (!BakedRoads::Read(*roads, "roads", read, problem)) {
        error = bakedPath + ": " + problem;
        return false;
    }
    // Nodes are compared index by index, so the order counts too: a bake of A, B does not match a
    // city that lists B, A. The size test comes first and keeps the loop from reading past the end
    // of the city's nodes; the loop stops at the first difference.
    bool matches = file.City() == city.name && read.nodes.size() == city.nodes.size();
    for (std::size_t i = 0; matches && i < read.nodes.size(); ++i) {
        matches = read.nodes[i].name == city.nodes[i].name &&
                  RoadMath::SamePosition(read.nodes[i].position, city.nodes[i].position);
    }
    if (!matches) {
        error = bakedPath + ": was baked from another version of city \"" + city.name +
                "\"; run citybus bake on the city file";
        return false;
    }
    network = std::move(read);
    return true;
}

OrvRoadManager* RoadSceneBuilder::CreateRoadManagerForPlay(Scene& scene, const CityFile::City& city,
                                                           const std::string& bakedPath,
                                                           std::string& error) {
    OrvRoadManager::BakedNetwork network;
    if (!ReadBakedRoads(bakedPath, city, network, error)) return nullptr;
    return &CreateRoadManager(scene, city, &network);
}
