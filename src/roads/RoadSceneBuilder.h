#pragma once
#include <string>

#include "roads/CityFile.h"
#include "roads/OrvRoadManager.h"

class Scene;

/// Builds a city's road network as scene objects:
///
///     RoadManager            OrvRoadManager with the city's settings
///       Nodes/<name>…        OrvNode at each node's position
///       Roads/<street>…      OrvStreet for each authored street
///       Lights/<name>…       OrvLights with lamps Red0…, Yellow0…, Green0…
///                            (LightLamp) and its BusTrigger: a trigger
///                            BoxCollider on layer "StreetCollider" with a
///                            LightTrigger
///
/// Baking builds it without a network and bakes; a city scene at play
/// builds it with the baked network (`CreateRoadManagerForPlay`), so every
/// light head sees the points when it is created. Awake and OnEnable are
/// held back until the whole tree exists.
class RoadSceneBuilder {
public:
    /// The road manager's tree for `city` in `scene`, given `network` when
    /// not null. Returns the manager.
    static OrvRoadManager& CreateRoadManager(Scene& scene, const CityFile::City& city,
                                             const OrvRoadManager::BakedNetwork* network = nullptr);

    /// Reads the roads of a baked file and checks them against `city` (the
    /// same nodes at the same positions). On failure `error` says what is
    /// wrong, naming the file, and `network` is left unchanged.
    static bool ReadBakedRoads(const std::string& bakedPath, const CityFile::City& city,
                               OrvRoadManager::BakedNetwork& network, std::string& error);

    /// Reads the baked file and builds the tree with its network; null with
    /// `error` set when the file is missing, malformed or out of date.
    static OrvRoadManager* CreateRoadManagerForPlay(Scene& scene, const CityFile::City& city,
                                                    const std::string& bakedPath,
                                                    std::string& error);
};
