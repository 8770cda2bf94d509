#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/ui/UIRect.h"

/// Layout of a UI element inside its parent's rectangle, in canvas units
/// (the 1280×720 reference canvas by default, y up).
///
/// The anchors are fractions (0…1) of the parent's rectangle. The element's
/// size is (anchorMax − anchorMin) × parent size + `sizeDelta`; its pivot
/// sits at the anchor point chosen by the pivot, moved by `anchoredPosition`.
/// With both anchors at one point, `sizeDelta` is simply the size. The
/// object's local scale (x, y) scales the element and its children about the
/// pivot; its local z rotation turns it when drawn (layout and hit tests
/// ignore rotation). Read and written by game code; the view draws it.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    /// The element's own reference point, as fractions of its size.
    glm::vec2 pivot{0.5f, 0.5f};
    /// Pivot position relative to the anchor reference point, canvas units.
    glm::vec2 anchoredPosition{0.0f};
    /// Size beyond what the anchors span, canvas units.
    glm::vec2 sizeDelta{100.0f, 100.0f};

    /// The element's rectangle for a parent rectangle (same units, no scale).
    UIRect RectIn(const UIRect& parentRect) const;
    /// The element's rectangle on a screen of `screenSize` pixels, with the
    /// canvas scaling and every scale above it applied.
    UIRect ScreenRect(const glm::vec2& screenSize) const;
    /// Size in canvas units for a parent rectangle.
    glm::vec2 SizeIn(const UIRect& parentRect) const { return RectIn(parentRect).Size(); }

    /// Sets all four layout values at once, the usual way of placing an
    /// element in authored scenes and tests.
    void Set(const glm::vec2& minAnchor, const glm::vec2& maxAnchor, const glm::vec2& position,
             const glm::vec2& size);
    /// Anchors spread over the whole parent, no offsets: fills the parent.
    void Stretch();
};
