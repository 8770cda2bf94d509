#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

class GameObject;

/// Draws a level's course, on the course's root: each gate as two striped
/// posts with a banner across (under the gate's "Posts" child, so it hides
/// with the gate), each obstacle as a traffic cone, the parking bay as a
/// white box with a bar at its far end and a "P" painted in it, and, when
/// the course has one, the yard's asphalt pad with its white edge.
///
/// How it works: it builds the meshes before the first frame from the
/// course's components (`LevelCheckpoint`, `Obstacle`, `LevelFinish`) and
/// the size of their triggers; it reads them and never changes them.
class LevelCourseView : public Component {
public:
    /// The yard's pad: middle and size on the ground (metres); zero size,
    /// no pad.
    glm::vec2 padCentre{0.0f};
    glm::vec2 padSize{0.0f};

    static constexpr float kPostRadiusMetres = 0.18f;
    static constexpr float kPostHeightMetres = 3.2f;
    static constexpr float kBannerHeightMetres = 0.6f;
    static constexpr float kConeHeightMetres = 0.75f;
    static constexpr float kConeRadiusMetres = 0.22f;
    static constexpr float kBayLineMetres = 0.15f;

    void Start() override;

private:
    void DrawGate(GameObject& gate, float widthMetres);
    void DrawCone(GameObject& cone);
    void DrawBay(GameObject& bay, const glm::vec2& sizeMetres);
    void DrawPad();
};
