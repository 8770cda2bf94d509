/*
 * Works out how many screen pixels make one canvas unit and, by dividing the screen by that
 * factor, the root rectangle in units. Neither result is cached, so each call follows the current
 * fields.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/runtime/GameObject.h"

float Canvas::ScaleFactorFor(const glm::vec2& screenSize) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return 1.0f;
    // With a 1280×720 reference, a 2560×720 screen gives logs 1 and 0; match 0.5 yields exp2(0.5),
    // about 1.41.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

UIRect Canvas::RootRect(const glm::vec2& screenSize) const {
    return UIRect::FromMinSize(glm::vec2(0.0f), screenSize / ScaleFactorFor(screenSize));
}

bool Canvas::IsRootCanvas() const {
    for (Transform* above = transform().Parent(); above; above = above->Parent()) {
        if (above->gameObject()->GetComponent<Canvas>()) return false;
    }
    return true;
}
