/*
 * Turns anchors, pivot, offset and size into a rectangle. RectIn needs only the parent's
 * rectangle, while ScreenRect resolves the object's layout for a given screen size.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/detail/UILayoutMath.h"

UIRect RectTransform::RectIn(const UIRect& parentRect) const {
    const glm::vec2 parentSize = parentRect.Size();
    const glm::vec2 anchorLow = parentRect.min + parentSize * anchorMin;
    const glm::vec2 anchorHigh = parentRect.min + parentSize * anchorMax;
    // On one axis, a parent from 0 to 400 with anchors 0.25 and 0.75, sizeDelta 20, pivot 0 and
    // position 10 gives size 220, from 110 to 330.
    const glm::vec2 size = (anchorHigh - anchorLow) + sizeDelta;
    const glm::vec2 pivotPosition = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    return UIRect::FromMinSize(pivotPosition - size * pivot, size);
}

UIRect RectTransform::ScreenRect(const glm::vec2& screenSize) const {
    return citybus::ui::Resolve(*gameObject(), screenSize).ScreenRect();
}

void RectTransform::Set(const glm::vec2& minAnchor, const glm::vec2& maxAnchor,
                        const glm::vec2& position, const glm::vec2& size) {
    anchorMin = minAnchor;
    anchorMax = maxAnchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch() {
    Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
}
