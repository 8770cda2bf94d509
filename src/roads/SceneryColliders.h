#pragma once
#include <cstdint>

#include "roads/CityFile.h"

class OrvRoadManager;
class Transform;

/// The solid part of a city's scenery: a static box for every block of
/// buildings and every single building (the open bus depot excepted), on
/// the layer "Building". With them the bus cannot drive through houses and
/// the spawn zones' sight rays see what hides a street.
///
/// The boxes come from the same plan the city's view draws (the city's
/// scenery, or the town planned from `townSeed`), so what is seen is what
/// is solid. Built once by the city scene's builder, views or not.
class SceneryColliders {
public:
    /// Creates the colliders under a new object "SceneryColliders" (under
    /// `parent`, or a root of the active scene). Returns how many boxes.
    static int Build(const CityFile::City& city, const OrvRoadManager& roads,
                     std::uint32_t townSeed, Transform* parent = nullptr);
};
