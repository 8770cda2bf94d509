#pragma once
#include <memory>

#include <glm/glm.hpp>

class GameObject;
class Material;
class Mesh;
class Transform;

/// A passenger's looks.
struct FigureStyle {
    float heightMetres = 1.75f;
    glm::vec4 skinColor{0.86f, 0.68f, 0.55f, 1.0f};
    glm::vec4 shirtColor{0.2f, 0.4f, 0.7f, 1.0f};
    glm::vec4 trousersColor{0.2f, 0.2f, 0.25f, 1.0f};
    glm::vec4 hairColor{0.25f, 0.17f, 0.1f, 1.0f};
};

/// A simple figure in parts that move: the body (torso and head) and two
/// arms and two legs hanging from their joints. Each limb's mesh has its
/// joint at its origin and hangs down along −y.
struct FigureParts {
    std::shared_ptr<Mesh> body;
    std::shared_ptr<Mesh> arm;
    std::shared_ptr<Mesh> leg;
    /// Joint positions in the figure's frame (feet on y = 0, facing +z).
    glm::vec3 leftShoulder{0.0f}, rightShoulder{0.0f};
    glm::vec3 leftHip{0.0f}, rightHip{0.0f};
};

/// Passenger figures: builds the parts, and puts a figure together under
/// a parent as child objects named "Body", "LeftArm", "RightArm",
/// "LeftLeg", "RightLeg" (what `FigureAnimator` moves).
class FigureGeometry {
public:
    static FigureParts BuildFigure(const FigureStyle& style = {});
    /// Creates the figure's objects under `parent` with `material`
    /// (vertex-coloured, "Painted"). Returns the figure's root object.
    static GameObject* Spawn(const FigureParts& parts, const std::shared_ptr<Material>& material,
                             Transform& parent);
};
