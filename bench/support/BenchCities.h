#pragma once
#include "roads/GridCityGenerator.h"

class OrvRoadManager;
class Scene;

/// A grid city built in `scene` and baked until stable, with its crossings:
/// the networks the road benchmarks run on.
OrvRoadManager& BakedGridCity(Scene& scene, const GridCityGenerator::Options& options);
