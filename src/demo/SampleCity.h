#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

class GameObject;

/// How big the sample city is.
struct SampleCityOptions {
    /// Blocks between the streets, east–west and north–south.
    int blocksX = 3;
    int blocksZ = 3;
    /// Street spacing, centre to centre.
    float pitchMetres = 110.0f;
    std::uint32_t seed = 7;
    /// Merge the static scenery (StaticBatching) once built.
    bool batch = true;
    float batchCellMetres = 200.0f;
};

/// What was built, for placing vehicles and cameras.
struct SampleCity {
    /// The static scenery (streets, buildings, trees, lamps, signs).
    GameObject* root = nullptr;
    /// Lamp lights and flares, traffic-light flares: not merged.
    GameObject* lamps = nullptr;
    /// Centre of the avenue's outer eastbound lane (+x), a point every 2 m,
    /// from the city's west edge to its east edge.
    std::vector<glm::vec3> busLane;
    /// The other lanes of the avenue, for traffic: inner eastbound, then the
    /// two westbound (running −x).
    std::vector<std::vector<glm::vec3>> trafficLanes;
    /// Distance along `busLane` where the stop bay's middle is.
    float busStopMetres = 0.0f;
    /// Where passengers wait (on the pavement by the shelter).
    glm::vec3 waitingArea{0.0f};
    int buildings = 0;
};

/// A procedurally generated block of city to look at and to measure the
/// renderer with: a grid of streets (a two-lane-each-way avenue, the rest
/// one lane each way) with markings, junctions, zebra crossings and stop
/// lines, pavements with kerbs, buildings around every block but one park,
/// trees, street lamps (lit at night), traffic lights, a bus stop with bay,
/// shelter and sign, and parked cars. Everything is made from the mesh
/// generators from plain numbers; the same seed builds the same city.
class SampleCityBuilder {
public:
    static SampleCity Build(const SampleCityOptions& options = {});
};
