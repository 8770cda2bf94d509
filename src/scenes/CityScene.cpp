/*
 * Builds a complete city scene from data files: roads, ground, colliders, bus lines, the player's
 * bus, traffic and, on request, everything seen and heard. Build runs the steps in a fixed order
 * and gathers the results in Parts, which later steps read, so the roads come first and the views
 * after the objects they are attached to. A step that fails ends the build with false, and what
 * was made before it stays in the scene and in Parts. FirstCity and FirstBus choose the content
 * when the options name none.
 */
#include "scenes/CityScene.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "busline/BusNPC.h"
#include "busline/BusStop.h"
#include "busline/CityLines.h"
#include "busline/LineSceneBuilder.h"
#include "busline/LinesManager.h"
#include "busline/PassengerPrefabs.h"
#include "busline/view/PassengerView.h"
#include "busline/view/StopBayView.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/StaticBatching.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/vehicle/EngineSound.h"
#include "platform/vehicle/SoundController.h"
#include "roads/AICar.h"
#include "roads/CityFile.h"
#include "roads/CityScenery.h"
#include "roads/KerbColliders.h"
#include "roads/MapIcon.h"
#include "roads/MapIconControl.h"
#include "roads/OrvPedestrian.h"
#include "roads/OrvRoadManager.h"
#include "roads/RoadSceneBuilder.h"
#include "roads/SceneryColliders.h"
#include "roads/TrafficCarLook.h"
#include "roads/TrafficSceneBuilder.h"
#include "roads/view/CarView.h"
#include "roads/view/CityView.h"
#include "roads/view/MapIconGeometry.h"
#include "roads/view/MapView.h"
#include "roads/view/PedestrianView.h"
#include "scenes/BusPrefab.h"
#include "vehicle/AtmosphereSceneBuilder.h"
#include "vehicle/BusModel.h"
#include "vehicle/PlayerIcon.h"
#include "vehicle/Vehicle.h"
#include "vehicle/view/BusView.h"
#include "vehicle/view/MirrorView.h"

namespace {

// These defaults are used when the catalogue or the bus index gives no usable first entry. Like
// other asset paths here they carry no ".json".
constexpr const char* kDefaultCity = "cities/testtown";
constexpr const char* kDefaultBus = "buses/bus1";
constexpr const char* kCitiesList = "catalogue/citieslist";
/// The ground reaches this far beyond the outermost nodes, metres.
constexpr float kGroundMarginMetres = 1500.0f;
constexpr float kGroundThicknessMetres = 1.0f;
/// A bus put on the first lane stands this far along it, metres.
constexpr float kLaneSpawnMetres = 12.0f;
/// Cells of the stops' merged street furniture, metres.
constexpr float kStopBatchCellMetres = 400.0f;
/// Traffic engines are heard within this many metres, at this level.
constexpr float kTrafficEngineReach = 45.0f;
constexpr float kTrafficEngineVolume = 0.45f;
/// The waiting people's murmur at a stop.
/// The bus's arrow on the map, in the icon's own units (the icon is scaled
/// to 50), metres.
constexpr float kBusIconRadius = 0.2f;
constexpr float kStopMurmurReach = 25.0f;
constexpr float kStopMurmurVolume = 0.5f;

/// Makes `scene` the active one for as long as it lives.
class ActiveScene {
public:
    // Helpers such as AddGround create objects without naming a scene, so the scene being built
    // has to be the active one meanwhile. The previous scene must outlive this object.
    explicit ActiveScene(Scene& scene) : previous_(SceneManager::GetActiveScene()) {
        SceneManager::SetActiveScene(&scene);
    }
    ~ActiveScene() {
        // If no scene was active before, the new one stays active.
        if (previous_) SceneManager::SetActiveScene(previous_);
    }
    // A copy would restore the previous scene a second time, and too early if it died first.
    ActiveScene(const ActiveScene&) = delete;
    ActiveScene& operator=(const ActiveScene&) = delete;

private:
    Scene* previous_;
};

// Returns an empty string for a null asset, a non-object, a missing field or a value that is no
// string, so callers can pass a load result directly. The contains test must come first, because
// operator[] on a const json object may not be used with a missing key.
std::string StringField(const nlohmann::json* asset, const char* name) {
    if (!asset || !asset->is_object() || !asset->contains(name)) return "";
    const nlohmann::json& value = (*asset)[name];
    return value.is_string() ? value.get<std::string>() : "";
}

/// The garage's spawn point from the city's scenery, when it has one (a
/// scenery that cannot be read is the view's to report).
bool GarageSpawn(const CityFile::City& city, CityScene::Parts& parts) {
    CityScenery scenery;
    std::string ignored;
    // Parts is written only after a garage has been found, so on false the caller can still choose
    // another spawn point.
    if (!CityScenery::Read(city, city.name, scenery, ignored)) return false;
    const CityScenery::Garage* garage = scenery.FindGarage();
    if (!garage) return false;
    parts.spawnPosition = garage->spawnPoint.position;
    parts.spawnYawDegrees = garage->spawnPoint.yaw;
    parts.startsInGarage = true;
    parts.garageGatePosition = garage->exitTrigger.position;
    parts.garageGateYawDegrees = garage->exitTrigger.yaw;
    parts.garageGateSize = garage->exitTrigger.size;
    return true;
}

/// A place on the first lane leaving a node, facing along it.
bool LaneSpawn(const OrvRoadManager& roads, glm::vec3& position, float& yaw) {
    // Takes the first route with at least two samples that leaves an OUT point. When there is
    // none, position and yaw keep the values they came with.
    for (int p = 0; p < roads.PointCount(); ++p) {
        if (roads.Point(p).navigationType != OrvRoadManager::NodeType::OUT) continue;
        for (const OrvRoadManager::NavigationRoute& route : roads.Next(p)) {
            const auto samples = roads.Samples(route);
            if (samples.size() < 2) continue;
            float along = 0.0f;
            std::size_t i = 1;
            // Adds up the lengths between samples until 12 m are reached. With samples 5 m apart
            // the sum goes 5, 10, 15 and the bus stands at the fourth sample. On a shorter route i
            // ends at the last sample, so the index stays valid, and with just two samples the
            // loop does not run at all.
            for (; i + 1 < samples.size(); ++i) {
                along += glm::distance(samples[i - 1], samples[i]);
                if (along >= kLaneSpawnMetres) break;
            }
            const glm::vec3 direction = samples[i] - samples[i - 1];
            position = samples[i];
            // x comes first because yaw 0 faces along +z: a direction of (1, 0, 0) gives 90
            // degrees.
            yaw = glm::degrees(std::atan2(direction.x, direction.z));
            return true;
        }
    }
    return false;
}

/// The corners of the box round the road network's points.
std::pair<glm::vec3, glm::vec3> RoadExtent(const OrvRoadManager& roads) {
    // Starting from opposite infinities lets the first point set both corners.
    glm::vec3 min(std::numeric_limits<float>::infinity());
    glm::vec3 max(-std::numeric_limits<float>::infinity());
    for (const OrvRoadManager::NavigationPoint& point : roads.Points()) {
        min = glm::min(min, point.position);
        max = glm::max(max, point.position);
    }
    // Without points the infinities would remain and spoil the centre and size computed from them,
    // so the box shrinks to the origin.
    if (roads.PointCount() == 0) min = max = glm::vec3(0.0f);
    return {min, max};
}

void AddGround(const OrvRoadManager& roads) {
    const auto [min, max] = RoadExtent(roads);
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "Ground";
    // A negative number means there is no layer of that name, and the object then keeps the layer
    // it was created with.
    if (const int layer = Layers::NameToLayer("Ground"); layer >= 0) ground->layer = layer;
    const glm::vec3 centre = (min + max) * 0.5f;
    // Half the thickness below zero puts the top of the centred slab at height 0, whatever the
    // height of the road points.
    ground->transform().SetPosition(glm::vec3(centre.x, -kGroundThicknessMetres * 0.5f, centre.z));
    // The margin counts on both sides: a network 800 m wide gets 3800 m of ground. The y value is
    // not used, as the thickness replaces it.
    const glm::vec3 span = max - min + glm::vec3(2.0f * kGroundMarginMetres);
    ground->AddComponent<BoxCollider>()->SetSize(glm::vec3(span.x, kGroundThicknessMetres, span.z));
}

Vehicle* SpawnBus(const std::string& busPath, const glm::vec3& position, float yaw,
                  std::string& error) {
    // Load fills in the error itself, whereas Build only returns null, so that message is written
    // here.
    std::optional<BusModel> model = BusModel::Load(busPath, error);
    if (!model) return nullptr;
    GameObject* root = BusPrefab::Build(*model);
    if (!root) {
        error = "bus \"" + busPath + "\" could not be built";
        return nullptr;
    }
    root->transform().SetPositionAndRotation(position, Rotations::Euler(0.0f, yaw, 0.0f));
    return root->GetComponent<Vehicle>();
}

/// The city's stops and lines with their baked legs, and the passengers who
/// wait at the stops; a city without stops gets neither.
bool AddLines(Scene& scene, const CityFile::City& city, const std::string& bakedPath,
              CityScene::Parts& parts, std::string& error) {
    // The lines are read here first to learn whether the city has stops. One without stops counts
    // as success and leaves lines and passengers unset, which is why AddViews tests both.
    CityLines lines;
    if (!CityLines::Read(city, city.name, lines, error)) return false;
    if (lines.stops.empty()) return true;
    // Needs the road manager in parts.roads, so the roads must have been created before.
    parts.lines = LineSceneBuilder::CreateLinesForPlay(scene, city, bakedPath, *parts.roads, error);
    if (!parts.lines) return false;
    std::optional<PassengerPrefabs::Pools> pools =
        PassengerPrefabs::LoadPools(PassengerPrefabs::kPoolsPath, error);
    if (!pools) return false;
    parts.passengers = PassengerPrefabs::BuildManager(*pools);
    return true;
}

/// Every component of type T in the scene, inactive objects included.
template <class T>
std::vector<T*> AllInScene(Scene& scene) {
    // Collecting into a list first lets callers add components to the objects without changing
    // what they are iterating over.
    std::vector<T*> all;
    for (int i = 0; i < scene.RootCount(); ++i) {
        for (T* found : scene.Root(i)->GetComponentsInChildren<T>(true))
            all.push_back(found);
    }
    return all;
}

/// Cars of the pool and the waypoint movers, drawn as cars; pedestrians as
/// figures.
/// The people waiting at a stop talking, heard when the bus comes near.
void AddStopMurmur(GameObject& stop) {
    // Called from AddViews alone, so a scene built without views has no murmur at its stops.
    AudioSource* murmur = stop.AddComponent<AudioSource>();
    murmur->clip = GameSounds::Clip("Passengers");
    murmur->loop = true;
    murmur->spatialBlend = 1.0f;
    murmur->minDistance = 3.0f;
    murmur->maxDistance = kStopMurmurReach;
    murmur->volume = kStopMurmurVolume;
    murmur->playOnAwake = true;
}

void AddTrafficViews(Scene& scene) {
    for (TrafficCarLook* car : AllInScene<TrafficCarLook>(scene)) {
        // Looks are handled before the movers below, which get a CarView only if they have none
        // yet. In the other order, an object with both components would get two.
        car->gameObject()->AddComponent<CarView>();
        // Their engines heard near the bus.
        if (car->GetComponent<SoundController>()) {
            EngineSound* engine = car->gameObject()->AddComponent<EngineSound>();
            engine->audibleDistance = kTrafficEngineReach;
            engine->volume = kTrafficEngineVolume;
        }
    }
    for (AICar* mover : AllInScene<AICar>(scene)) {
        if (!mover->GetComponent<CarView>()) mover->gameObject()->AddComponent<CarView>();
    }
    // Walkers that are inactive at this moment get their view too, so nothing has to be added when
    // they appear later.
    for (OrvPedestrian* walker : AllInScene<OrvPedestrian>(scene))
        walker->gameObject()->AddComponent<PedestrianView>();
}

/// The city as the map draws it, and the bus's icon on the map (shown from
/// the moment a line is chosen).
void AddMap(const CityFile::City& city, const CityScene::Options& options,
            CityScene::Parts& parts) {
    GameObject::Create("MapView")->AddComponent<MapView>()->Build(city, *parts.roads,
                                                                  options.townSeed);
    // A bus model may come without a map icon; the map itself has been built by then, and only the
    // arrow is left out.
    GameObject* icon = parts.bus->mapIcon.Get();
    if (!icon) return;
    icon->AddComponent<MapIcon>();
    icon->AddComponent<MapIconControl>();
    MapIconGeometry::Add(icon->transform(), MapIconGeometry::Kind::Bus, kBusIconRadius);
    parts.bus->gameObject()->AddComponent<PlayerIcon>()->icon = icon;
}

void AddViews(Scene& scene, const CityFile::City& city, const CityScene::Options& options,
              CityScene::Parts& parts) {
    GameObject* view = GameObject::Create("CityView");
    parts.view = view->AddComponent<CityView>();
    // The seed reaches the view through this field, as Build takes no such argument, so it must be
    // set first. The map and the scenery colliders receive the same seed, and the three should go
    // on sharing one value.
    parts.view->townSeed = options.townSeed;
    parts.view->Build(city, *parts.roads);
    parts.bus->gameObject()->AddComponent<BusView>();
    parts.bus->gameObject()->AddComponent<MirrorView>();
    parts.bus->gameObject()->AddComponent<EngineSound>();
    AddMap(city, options, parts);
    if (parts.lines) {
        GameObject& lines = *parts.lines->gameObject();
        // The views are added before the batching below, so it runs over stops that are already
        // complete.
        for (BusStop* stop : lines.GetComponentsInChildren<BusStop>(true)) {
            stop->gameObject()->AddComponent<StopBayView>();
            AddStopMurmur(*stop->gameObject());
        }
        // The stops' shelters and signs never move: a few draw calls for all.
        StaticBatching::Combine(lines, StaticBatching::Options{kStopBatchCellMetres});
    }
    // The people are pooled and may be inactive now, hence the true that includes inactive
    // objects.
    if (parts.passengers) {
        for (BusNPC* npc : parts.passengers->GetComponentsInChildren<BusNPC>(true))
            npc->gameObject()->AddComponent<PassengerView>();
    }
    AddTrafficViews(scene);
}

}  // namespace

std::string CityScene::FirstCity() {
    // Follows the chain from the list to its first entry and from there to the city file:
    // "catalogue/citieslist" names "catalogue/cities/maplewood", whose cityFile is
    // "cities/maplewood". Only the first entry is tried, and a break anywhere in the chain leads
    // to the default city.
    const nlohmann::json* list = Resources::Exists(std::string(kCitiesList) + ".json")
                                     ? Resources::LoadJson(kCitiesList)
                                     : nullptr;
    if (list && list->is_object() && list->contains("cities") && (*list)["cities"].is_array() &&
        !(*list)["cities"].empty() && (*list)["cities"][0].is_string()) {
        const std::string file =
            StringField(Resources::LoadJson((*list)["cities"][0].get<std::string>()), "cityFile");
        if (!file.empty() && Resources::Exists(file + ".json")) return file;
    }
    return kDefaultCity;
}

std::string CityScene::FirstBus() {
    // The path found is returned without a look at whether the bus exists; a wrong one shows up in
    // SpawnBus, which fails with an error.
    const nlohmann::json* index = Resources::LoadJson(BusPrefab::kIndexPath);
    if (index && index->is_object() && index->contains("buses") && (*index)["buses"].is_array() &&
        !(*index)["buses"].empty() && (*index)["buses"][0].is_string())
        return (*index)["buses"][0].get<std::string>();
    return kDefaultBus;
}

bool CityScene::Build(Scene& scene, const Options& options, Parts& parts, std::string& error) {
    // Set up before anything is created and undone on every return, the failed ones included.
    ActiveScene active(scene);
    const std::string cityPath = options.city.empty() ? FirstCity() : options.city;
    CityFile::City city;
    if (!CityFile::Load(Resources::PathOf(cityPath + ".json"), city, error)) return false;
    parts.cityName = city.name;
    // Nearly every step below dereferences parts.roads, so a failure here has to end the build.
    parts.roads = RoadSceneBuilder::CreateRoadManagerForPlay(
        scene, city, Resources::PathOf(cityPath + ".baked.json"), error);
    if (!parts.roads) return false;
    AddGround(*parts.roads);
    SceneryColliders::Build(city, *parts.roads, options.townSeed);
    KerbColliders::Build(*parts.roads);
    const std::string bakedPath = Resources::PathOf(cityPath + ".baked.json");
    if (!AddLines(scene, city, bakedPath, parts, error)) return false;

    // The spawn point must be settled before the bus is made, since SpawnBus places it there. The
    // garage has priority over a lane.
    const bool garage = GarageSpawn(city, parts);
    if (!garage) LaneSpawn(*parts.roads, parts.spawnPosition, parts.spawnYawDegrees);
    parts.bus = SpawnBus(options.bus.empty() ? FirstBus() : options.bus, parts.spawnPosition,
                         parts.spawnYawDegrees, error);
    if (!parts.bus) return false;
    // A finished line brings the bus back to the garage.
    if (garage)
        parts.bus->garageSpawnPoint =
            Vehicle::Pose{parts.spawnPosition, Rotations::Euler(0.0f, parts.spawnYawDegrees, 0.0f)};

    TrafficSceneBuilder::Report traffic;
    // The report is copied into Parts only on success, so the counts are not touched by a failed
    // build.
    if (!TrafficSceneBuilder::CreateTrafficForCity(scene, city, cityPath + ".json", error,
                                                   &traffic))
        return false;
    parts.trafficCars = traffic.cars;
    parts.pedestrians = traffic.pedestrians;
    // Comes after the lines, the bus and the traffic, because the views are attached to objects
    // that must already exist.
    if (options.views) AddViews(scene, city, options, parts);
    const auto [min, max] = RoadExtent(*parts.roads);
    // Built with or without views, which only changes the flag passed on. It gets the centre of
    // the network and its longer side, without the ground margin: 800 x 500 m gives 800.
    AtmosphereSceneBuilder::Build((min + max) * 0.5f, std::max(max.x - min.x, max.z - min.z),
                                  options.views);
    return true;
}
