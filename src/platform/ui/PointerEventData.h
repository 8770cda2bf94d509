#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/ObjectPtr.h"

class GameObject;

enum class PointerButton { Left, Right, Middle };

/// One pointer (a finger, or the mouse) as the UI event system tracks it
/// from press to release, handed to every pointer handler. Positions are
/// screen pixels, y up from the bottom-left corner.
struct PointerEventData {
    /// The finger id, or `UIEventSystem::kMousePointerId` for the mouse.
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    glm::vec2 position{0.0f};
    /// Movement since the previous event of this pointer.
    glm::vec2 delta{0.0f};
    /// Where the pointer went down.
    glm::vec2 pressPosition{0.0f};
    /// Wheel movement of a scroll event (notches; +y away from the player).
    glm::vec2 scrollDelta{0.0f};
    /// Screen size the positions refer to.
    glm::vec2 screenSize{0.0f};

    /// The topmost hit of the latest raycast, if any.
    ObjectPtr<GameObject> pointerCurrentRaycast;
    /// The object the pointer is over (last of the hovered chain).
    ObjectPtr<GameObject> pointerEnter;
    /// Everything the pointer is inside of, in the order it entered them.
    std::vector<ObjectPtr<GameObject>> hovered;
    /// The handler that took the press (down handler, else click handler).
    ObjectPtr<GameObject> pointerPress;
    /// The object actually hit at the press.
    ObjectPtr<GameObject> rawPointerPress;
    /// The drag handler found at the press.
    ObjectPtr<GameObject> pointerDrag;

    bool dragging = false;
    /// Cleared when a drag takes over the press: no click then.
    bool eligibleForClick = false;
    /// A drag starts only after the pointer moved this far from the press;
    /// sliders clear it to follow the pointer at once.
    bool useDragThreshold = true;
    /// A handler may mark the event used; nothing in the system reads it.
    bool used = false;
};
