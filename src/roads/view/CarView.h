#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/StepInterpolation.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "vehicle/view/CarGeometry.h"

class Wheel;

/// Draws an AI car (or a level's waypoint mover): a low-poly car of the
/// shape its model names ("compact" a hatchback, "sedan", "van", "taxi"),
/// sized from its body boxes, in its body colour (TrafficCarLook; movers
/// take one of the palette's), its wheels rolling with the distance driven
/// and the front ones steering as the physics steers them, and its head and
/// tail lamps glowing at night.
///
/// How it works: on the car's root object (the city scene adds it to every
/// pooled car and mover). The visuals hang under the child "View", put
/// where the car is between its last two physics steps each LateUpdate, so
/// cars that move themselves step by step (far from the bus) still glide.
/// It reads the car and never changes it.
class CarView : public Component {
public:
    /// The body shape of a traffic model.
    static CarShape ShapeForModel(std::string_view model);
    /// The car's look read from its objects (shape, size, colour).
    static CarStyle StyleFor(const GameObject& car);

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct WheelPart {
        ObjectPtr<Wheel> wheel;
        Transform* model = nullptr;
        glm::vec3 rest{0.0f};
    };
    void ShowWheels();

    ObjectPtr<GameObject> view_;
    std::vector<WheelPart> wheels_;
    StepInterpolation steps_;
    float wheelRadius_ = 0.32f;
    float spinDegrees_ = 0.0f;
    glm::vec3 lastPosition_{0.0f};
};
