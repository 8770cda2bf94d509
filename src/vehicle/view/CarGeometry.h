#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

class Mesh;

enum class CarShape { Sedan, Hatchback, Van, Taxi };

/// One AI car's looks. Metres; the car's frame has its front towards +z,
/// its right towards +x, the ground at y = 0.
struct CarStyle {
    CarShape shape = CarShape::Sedan;
    float lengthMetres = 4.4f;
    float widthMetres = 1.8f;
    float heightMetres = 1.45f;
    float wheelRadiusMetres = 0.32f;
    glm::vec4 bodyColor{0.7f, 0.1f, 0.1f, 1.0f};
};

/// Sub-meshes of a car body: paint and dark trim ("CarPaint", vertex
/// colours), glass ("Glass"), lamps ("CarLamp": white head lamps and red
/// rear lamps in one material, lit by its "_LightSwitch").
constexpr int kCarPaintSubMesh = 0;
constexpr int kCarGlassSubMesh = 1;
constexpr int kCarLampSubMesh = 2;

/// A car: the body without wheels, one wheel mesh (axle along x, centred
/// on its origin) and where the wheels, head- and rear lamps are.
struct CarParts {
    std::shared_ptr<Mesh> body;
    std::shared_ptr<Mesh> wheel;
    /// Front left, front right, rear left, rear right.
    std::vector<glm::vec3> wheelPositions;
    std::vector<glm::vec3> headlightPositions;
    std::vector<glm::vec3> rearLightPositions;
};

/// Low-poly cars in a few shapes: a lower body and a glass house extruded
/// from side profiles, bumpers, lamps and wheels.
class CarGeometry {
public:
    static CarParts BuildCar(const CarStyle& style);
    /// A wheel: tyre and hub, `radius` and `width` in metres.
    static std::shared_ptr<Mesh> BuildWheel(float radius, float width);
    /// A few good car colours, by index.
    static glm::vec4 PaletteColor(int index);
};
