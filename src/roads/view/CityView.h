#pragma once
#include <cstdint>
#include <string>

#include "platform/runtime/Component.h"
#include "roads/CityFile.h"

class OrvRoadManager;

/// Draws a city from its content data, with no model files: streets and
/// lanes from the baked lane curves with their markings, pavements and
/// kerbs, junctions with rounded corners, zebra crossings and stop lines,
/// the light heads (a LightHeadView on every OrvLights), and the city's
/// scenery — grounds, blocks of buildings, single buildings, parks, trees,
/// street lamps lit at night and the bus depot. A city file without
/// scenery gets a town planned around its streets (rows of buildings,
/// lamps, trees).
///
/// How it works: the city scene's builder adds it to an object of the city
/// scene and calls `Build` once the road network exists. Everything static
/// is made under the child "Static" and merged into a few draw calls per
/// 400 m cell (StaticBatching); lamps and their lights live under "Lamps".
/// It only reads the road network and the city file: nothing of the game's
/// state changes, and the game's random generator is not used.
class CityView : public Component {
public:
    /// Seed of a planned town (cities without scenery).
    std::uint32_t townSeed = 7;

    /// What Build made, for tests and the headless summary.
    struct Counts {
        int streets = 0;
        int junctions = 0;
        int buildings = 0;
        int trees = 0;
        int lamps = 0;
        int lightHeads = 0;
        bool plannedTown = false;
    };

    /// Builds the view of `city` around `roads`. Items of the scenery it
    /// cannot read are logged and left out. Call once.
    void Build(const CityFile::City& city, const OrvRoadManager& roads);
    const Counts& counts() const { return counts_; }

private:
    Counts counts_;
};
