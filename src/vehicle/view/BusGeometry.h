#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

class Mesh;

/// A bus's size and layout, from the bus data. Metres, in the bus's frame:
/// front towards +z, the door side (right) towards +x, ground at y = 0.
struct BusStyle {
    float lengthMetres = 12.0f;
    float widthMetres = 2.55f;
    float heightMetres = 3.05f;
    float floorHeightMetres = 0.36f;
    float wheelRadiusMetres = 0.5f;
    /// Distance from the front to the front axle, and between the axles.
    float frontOverhangMetres = 2.7f;
    float wheelbaseMetres = 5.9f;
    float windowBottomMetres = 1.1f;
    float windowTopMetres = 2.45f;
    struct Door {
        /// Distance from the front to the door's middle.
        float centreFromFrontMetres = 1.35f;
        float widthMetres = 1.2f;
    };
    std::vector<Door> doors{{1.35f, 1.2f}, {6.1f, 1.2f}};
    /// The door the wheelchair platform folds out of.
    int platformDoor = 1;
    glm::vec4 seatColor{0.16f, 0.3f, 0.55f, 1.0f};
};

/// One door leaf: hinged at its origin, the leaf reaching along −z or +z
/// in its own frame. Turn it about y by `openYawDegrees` to open it.
struct BusDoorLeaf {
    std::shared_ptr<Mesh> mesh;  // sub-mesh 0 frame ("Painted"), 1 pane ("Glass")
    glm::vec3 hinge{0.0f};
    float openYawDegrees = 0.0f;
};

/// Sub-meshes of the bus body: the painted shell ("BusBody"; vertex paint
/// slots 1 main colour "_Color0", 2 stripe "_Color1", 3 roof "_Color2"),
/// trim and interior ("Painted"), glass ("Glass"), the destination
/// displays over the windscreen and the front door (a picture spanning
/// each, u left to right as read, v bottom to top).
constexpr int kBusShellSubMesh = 0;
constexpr int kBusTrimSubMesh = 1;
constexpr int kBusGlassSubMesh = 2;
constexpr int kBusDisplaySubMesh = 3;

/// Everything a bus is drawn with. The body is one mesh (it kneels as one
/// piece); wheels, door leaves, the platform and the steering wheel move on
/// their own; each lamp group is its own mesh so its renderer can switch
/// it alone ("HeadLamp", "RearLamp", "RearLamp" for brakes, "Indicator").
struct BusParts {
    std::shared_ptr<Mesh> body;
    std::shared_ptr<Mesh> headLamps;
    std::shared_ptr<Mesh> rearLamps;
    std::shared_ptr<Mesh> brakeLamps;
    std::shared_ptr<Mesh> indicatorsLeft;
    std::shared_ptr<Mesh> indicatorsRight;
    std::shared_ptr<Mesh> wheel;
    /// Front left, front right, rear left, rear right (wheel centres).
    std::vector<glm::vec3> wheelPositions;
    /// Two leaves per door, in the order of `BusStyle::doors`.
    std::vector<BusDoorLeaf> doorLeaves;
    /// The wheelchair platform, hinged at `platformHinge` along z, lying
    /// along +x in its own frame: roll (about z) `platformDeployedRollDegrees`
    /// to put it out onto the kerb, `platformStowedRollDegrees` to fold it in.
    std::shared_ptr<Mesh> platform;
    glm::vec3 platformHinge{0.0f};
    float platformDeployedRollDegrees = -12.0f;
    float platformStowedRollDegrees = 180.0f;
    std::shared_ptr<Mesh> steeringWheel;
    /// The mirrors on their arms at the front corners (reaching past the
    /// body's width).
    std::shared_ptr<Mesh> mirrors;
    /// The middle of the driver's (left) mirror head; its glass faces back.
    glm::vec3 driverMirrorPosition{0.0f};
    glm::vec3 steeringWheelPosition{0.0f};
    /// Where the driver sits (hips) and where the in-cab camera's eye is.
    glm::vec3 driverSeatPosition{0.0f};
    glm::vec3 cabEyePosition{0.0f};
    glm::vec3 headlightPositions[2];
    glm::vec3 rearLightPositions[2];
};

/// A low-floor city bus from its bus data: the shell with its window band
/// and door openings, bumpers, windshield and destination display, an
/// interior (floor, walls, ceiling, seats, dashboard) seen through the
/// windows and from the cab, door leaves, wheels, platform and lamps.
class BusGeometry {
public:
    static BusParts BuildBus(const BusStyle& style = {});
};
