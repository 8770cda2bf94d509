#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/StepInterpolation.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "vehicle/view/BusGeometry.h"

class Animator;
class BusDoorPoint;
class LensFlare;
class Light;
class Material;
class Vehicle;
class Wheel;

/// Draws a player's bus from its own data: the body sized from its body
/// boxes, wheels and doors, with windows, interior and destination display;
/// door leaves that swing with each door's animation, the wheelchair
/// platform folding out with its animation, wheels that roll and steer as
/// the physics turns them, the body kneeling as the suspension lowers it,
/// head, rear, brake, reversing and indicator lamps following the bus's
/// state, headlight beams, and a driver at the wheel (hidden while the
/// in-cab view shows the driver's own forearms on the wheel instead,
/// `Vehicle::handsVisible`).
///
/// How it works: on the bus's root object (the city scene adds it). Its
/// visuals hang under the child "View", which every LateUpdate it puts
/// where the body is, interpolated between the last two physics steps so
/// the bus moves smoothly at any frame rate; cameras follow `ViewRoot()`.
/// It reads the bus and its parts and never changes them.
class BusView : public Component {
public:
    /// The bus as drawn: what the driving cameras should follow.
    Transform* ViewRoot() const;
    /// The driver's eyes in the drawn cab, looking out through the
    /// windshield (the in-cab camera's place); null before Start.
    Transform* CabEye() const { return cabEye_; }
    /// The driver's mirror head in the drawn body (its glass faces −z); null
    /// before Start.
    Transform* DriverMirror() const { return driverMirror_; }
    /// Puts the view where the body is this frame (once per frame; cameras
    /// call it before they follow, whatever order the frame runs them in).
    void UpdatePose();
    /// The style the body was built from (valid after Start).
    const BusStyle& style() const { return style_; }
    /// The body's length, metres (valid after Start).
    float BodyLength() const { return style_.lengthMetres; }
    /// Shows this line and terminus on the destination display from now on
    /// (a render of the bus); without it the display follows the game: the
    /// line being driven with this bus, blank otherwise.
    void ShowDestination(const std::string& line, const std::string& terminus);

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    /// How far a door's animation has opened it: 0 closed … 1 open.
    static float OpenFraction(const Animator& animator, const char* opening, const char* open,
                              const char* closing);
    /// One headlight's beam, a spot at `at` on the bus's `body` looking a
    /// little down the road; dark (intensity 0) until the lights are switched
    /// on. The demo's bus has the same lamps.
    static Light* AddHeadlight(Transform& body, const glm::vec3& at);

private:
    struct DoorLeaves {
        ObjectPtr<BusDoorPoint> door;
        Transform* leaves[2] = {nullptr, nullptr};
        float openYaw[2] = {0.0f, 0.0f};
    };
    struct WheelPart {
        ObjectPtr<Wheel> wheel;
        Transform* model = nullptr;
    };
    struct Lamps {
        std::shared_ptr<Material> head, rear, brake, reverse, left, right;
        std::vector<Light*> beams;
        std::vector<LensFlare*> headFlares;
        std::vector<LensFlare*> rearFlares;
    };

    void BuildBody(const BusParts& parts);
    void BuildWheels();
    void BuildDoors(const BusParts& parts);
    void BuildLamps(const BusParts& parts);
    void BuildCab(const BusParts& parts);
    void PlaceView();
    void ShowDoors();
    void ShowWheels();
    void ShowLamps();
    void ShowCab();
    void FollowDestination();
    void PaintDestination(const std::string& line, const std::string& terminus);

    ObjectPtr<Vehicle> bus_;
    ObjectPtr<GameObject> view_;
    Transform* body_ = nullptr;
    BusStyle style_;
    std::vector<DoorLeaves> doors_;
    std::vector<WheelPart> wheels_;
    Transform* platform_ = nullptr;
    float platformStowedRoll_ = 180.0f;
    float platformDeployedRoll_ = -12.0f;
    Transform* steeringWheel_ = nullptr;
    Transform* cabEye_ = nullptr;
    Transform* driverMirror_ = nullptr;
    /// The driver's forearms on the wheel, seen from the cab.
    GameObject* arms_ = nullptr;
    GameObject* driver_ = nullptr;
    Lamps lamps_;
    StepInterpolation steps_;
    std::uint64_t posedFrame_ = 0;
    std::shared_ptr<Material> destination_;
    std::string destinationShown_ = "\n";
    bool destinationPinned_ = false;
    std::string pinnedLine_, pinnedTerminus_;
};
