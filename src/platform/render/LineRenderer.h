#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"

/// How a line's ribbon is turned: towards the camera, or lying flat in the
/// world's horizontal plane (marks on the ground).
enum class LineAlignment { View, Flat };

/// A 3D polyline drawn as a ribbon `startWidth`…`endWidth` metres wide,
/// coloured from `startColor` to `endColor`, with its first material
/// ("Citybus/Line"; a texture repeats every `textureRepeatMetres`).
/// Points are in world metres, or in the object's frame when
/// `useWorldSpace` is false.
class LineRenderer : public Renderer {
public:
    LineRenderer();

    RendererKind Kind() const override { return RendererKind::Line; }
    Bounds WorldBounds() const override;

    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    LineAlignment alignment = LineAlignment::View;
    /// 0: the texture is stretched once over the whole line.
    float textureRepeatMetres = 0.0f;

    void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
    int positionCount() const { return static_cast<int>(positions.size()); }
    /// The points in world metres, with the first repeated at the end for a loop.
    std::vector<glm::vec3> WorldPositions() const;
};
