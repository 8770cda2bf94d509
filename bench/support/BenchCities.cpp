/*
 * Generates a grid city, builds its roads in the scene, bakes them until stable and only then
 * initialises the crossings.
 */
#include "support/BenchCities.h"

#include "roads/CityBakePipeline.h"
#include "roads/OrvRoadManager.h"
#include "roads/RoadSceneBuilder.h"

OrvRoadManager& BakedGridCity(Scene& scene, const GridCityGenerator::Options& options) {
    OrvRoadManager& roads =
        RoadSceneBuilder::CreateRoadManager(scene, GridCityGenerator::Generate(options));
    CityBakePipeline::BakeUntilStable(roads);
    roads.InitializeCrossings();
    return roads;
}
