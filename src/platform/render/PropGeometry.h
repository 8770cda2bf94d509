#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

class Mesh;
class MeshBuilder;

/// The vertex paint slot of leaves: the lit shader sways them in the wind.
constexpr int kFoliagePaint = 4;

struct TreeStyle {
    /// A round broadleaf crown, a conifer of stacked cones, a tall narrow
    /// poplar, or a bush with no trunk to speak of.
    enum class Kind { Broadleaf, Conifer, Poplar, Bush };
    Kind kind = Kind::Broadleaf;
    float heightMetres = 7.0f;
    float crownRadiusMetres = 2.4f;
    glm::vec4 trunkColor{0.36f, 0.26f, 0.18f, 1.0f};
    glm::vec4 leafColor{0.27f, 0.48f, 0.20f, 1.0f};
    std::uint32_t seed = 1;
};

struct StreetLampStyle {
    float heightMetres = 7.5f;
    /// How far the arm reaches out over the road (along +z of the lamp).
    float armMetres = 1.6f;
    glm::vec4 poleColor{0.22f, 0.24f, 0.26f, 1.0f};
};

/// A street lamp: sub-mesh 0 the pole and arm ("Painted"), sub-mesh 1 the
/// lamp glass ("LampGlow", glowing at night).
struct StreetLampParts {
    std::shared_ptr<Mesh> mesh;
    /// Where the light, its glow and flare go, in the lamp's frame.
    glm::vec3 lampPosition{0.0f};
};

/// A traffic light on its pole: the housing ("Painted") with dark lenses
/// for lamps shown by flares alone, and a lamp disc mesh facing −z for
/// lamps drawn as glowing discs instead (three renderers with "TrafficRed",
/// "TrafficYellow", "TrafficGreen"), with where each lamp sits.
struct TrafficLightParts {
    std::shared_ptr<Mesh> housing;
    std::shared_ptr<Mesh> lampDisc;
    /// Red, yellow, green, in the light's frame.
    std::array<glm::vec3, 3> lampPositions{};
};

/// The small things of a street, in their own frames standing on the
/// origin, facing −z (where the traffic comes from): trees, lamps, traffic
/// lights, bus stop signs and shelters. Colours are vertex colours.
class PropGeometry {
public:
    static void AddTree(MeshBuilder& builder, const glm::vec3& base, const TreeStyle& style);
    static std::shared_ptr<Mesh> BuildTree(const TreeStyle& style);
    static StreetLampParts BuildStreetLamp(const StreetLampStyle& style = {});
    /// `poleHeightMetres` to the bottom of the housing; an arm reaching
    /// `armMetres` over the road (+z) when above zero.
    static TrafficLightParts BuildTrafficLight(float poleHeightMetres = 3.2f,
                                               float armMetres = 0.0f);
    /// A pole with a round "bus" sign on top, its face towards −z.
    static std::shared_ptr<Mesh> BuildBusStopSign();
    /// A glass shelter with a bench, `lengthMetres` along x, its open side
    /// towards −z. Sub-mesh 0 frame and bench ("Painted"), 1 panes ("Glass").
    static std::shared_ptr<Mesh> BuildBusShelter(float lengthMetres = 4.0f);
};
