#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UIRect.h"

class Canvas;
class GameObject;

/// Every active UI element of the loaded scenes in drawing order, back to
/// front, with what it inherits resolved: its screen rectangle, clip, alpha
/// and group switches. The view draws the list each frame; the event system
/// hit-tests it from the front. Pointers in it are valid until the scene
/// changes (within one call).
class UIDrawList {
public:
    struct Element {
        GameObject* object = nullptr;
        /// The root canvas it belongs to and that canvas's sorting order.
        const Canvas* canvas = nullptr;
        int sortingOrder = 0;
        /// Depth below the canvas object (the canvas itself is 0).
        int depth = 0;
        /// Screen rectangle in pixels, y up from the bottom-left corner.
        UIRect rect;
        /// Screen rectangle it is clipped to, when `clipped`.
        UIRect clip;
        bool clipped = false;
        /// Product of the canvas groups' alphas above and on it.
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        /// Pivot on the screen and the summed z turn of it and its parents,
        /// degrees, for drawing rotated elements.
        glm::vec2 pivot{0.0f};
        float rotationDegrees = 0.0f;
    };

    /// The list for a screen of `screenSize` pixels.
    static std::vector<Element> Build(const glm::vec2& screenSize);
    /// Root canvases (active, enabled, no canvas above) from back to front:
    /// ascending `sortingOrder`, equal orders in scene order.
    static std::vector<Canvas*> RootCanvases();
    /// The front-most element under `position` that a pointer stops at: a
    /// raycast-target graphic, not under a group that lets pointers through,
    /// inside its clip. Null when there is none.
    static GameObject* Raycast(const std::vector<Element>& elements, const glm::vec2& position);
    /// Every element a pointer at `position` would hit, front to back.
    static std::vector<GameObject*> RaycastAll(const std::vector<Element>& elements,
                                               const glm::vec2& position);
};
