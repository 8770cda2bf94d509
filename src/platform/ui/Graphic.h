#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

class RectTransform;

/// Something the view draws in its element's rectangle: the base of `Text`
/// and `Image`. Only graphics are hit by pointers, and only while
/// `raycastTarget` is set; a graphic with a transparent colour still catches
/// pointers (an invisible touch area).
class Graphic : public Component {
public:
    /// Tint, RGBA in 0…1; multiplied by the canvas groups' alpha when drawn.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Whether pointers hit this graphic (and stop at it).
    bool raycastTarget = true;

    /// The layout of this graphic's object, or null when it has none.
    RectTransform* rectTransform() const;
};
