#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/PointerHandlers.h"

class RectTransform;

/// A scroll list: dragging (or the mouse wheel) over it moves `content`
/// inside `viewport` (this element when unset). The content offset is the
/// content's `anchoredPosition`. With `Clamped` movement a content larger
/// than the viewport cannot be pulled past its edges, and a smaller one stays
/// against the viewport's top and left. Buttons inside the list still click,
/// unless the press turns into a drag. Put a `RectMask` on the viewport so
/// rows outside it are neither drawn nor hit. No inertia: the content stops
/// when the pointer does.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    ObjectPtr<RectTransform> content;
    ObjectPtr<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    /// Canvas units moved per wheel notch.
    float scrollSensitivity = 20.0f;
    /// Raised with the new content offset whenever it changes.
    Event<glm::vec2> onValueChanged;

    /// The content's anchored position, canvas units.
    glm::vec2 contentOffset() const;
    /// Moves the content (kept within bounds when clamped) on a screen of
    /// `screenSize` pixels, which the bounds depend on.
    void SetContentOffset(const glm::vec2& offset, const glm::vec2& screenSize);
    /// The same on the current screen (`Input::ScreenSize()`).
    void SetContentOffset(const glm::vec2& offset);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    const RectTransform* ViewportRect() const;
    glm::vec2 ClampCorrection(const glm::vec2& screenSize) const;
    glm::vec2 PixelsPerUnit(const glm::vec2& screenSize) const;

    glm::vec2 dragStartOffset_{0.0f};
    glm::vec2 dragStartPointer_{0.0f};
    bool dragging_ = false;
};
