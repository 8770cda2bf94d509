#pragma once
#include "platform/ui/UIRect.h"

class Canvas;
class GameObject;

namespace citybus::ui {

/// A scale-and-offset map from an element's layout space to screen pixels:
/// screen = local × scale + offset. Element scales compose into it; rotation
/// is left to drawing.
struct UIMap {
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 Apply(const glm::vec2& point) const { return point * scale + offset; }
    /// The mapped rectangle, corners sorted (a negative scale mirrors).
    UIRect Apply(const UIRect& rect) const {
        const glm::vec2 a = Apply(rect.min);
        const glm::vec2 b = Apply(rect.max);
        return {glm::min(a, b), glm::max(b, a)};
    }
};

/// What an element inherits from the canvas and the objects above it.
struct UIFrame {
    /// The element's rectangle in its layout space; children are laid out
    /// in it.
    UIRect rect;
    /// Layout space to screen, including this element's own scale.
    UIMap map;
    /// Layout space of the parent to screen: moves of `anchoredPosition`
    /// reach the screen through it.
    UIMap parentMap;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Screen rectangle that clips this element (from `RectMask`s above).
    UIRect clip;
    bool clipped = false;
    /// The element's pivot on the screen and its turn, for drawing.
    glm::vec2 pivotScreen{0.0f};
    float rotationDegrees = 0.0f;

    UIRect ScreenRect() const { return map.Apply(rect); }
};

/// The frame a root canvas gives its children.
UIFrame RootFrame(const Canvas* canvas, const glm::vec2& screenSize);
/// The frame of a root canvas's own object: the root frame with the groups
/// on that object applied (its RectTransform, if any, is ignored).
UIFrame EnterCanvas(const UIFrame& root, const GameObject& canvasObject);
/// The frame of `object` given its parent's (layout, groups, masks).
UIFrame StepInto(const UIFrame& parent, const GameObject& object);
/// The clip rectangle `object`'s children get, given its own frame.
UIFrame ChildBase(const UIFrame& frame, const GameObject& object);
/// The frame of any object, resolved from its root canvas (or the screen
/// when no canvas is above it).
UIFrame Resolve(const GameObject& object, const glm::vec2& screenSize);

}  // namespace citybus::ui
