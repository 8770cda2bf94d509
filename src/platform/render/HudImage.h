#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

class Texture;

/// A picture on the screen drawn over the 3D view: a texture (often the
/// map camera's render texture) in a rectangle of the 1280×720 reference
/// canvas, scaled with the window, with an optional border. Drawn only with
/// a window; it is a stand-in until the UI tree's raw images take over.
class HudImage : public Component {
public:
    std::shared_ptr<Texture> texture;
    /// x, y from the canvas's top-left corner, width, height; reference pixels.
    glm::vec4 rect{0.0f, 0.0f, 256.0f, 256.0f};
    glm::vec4 tint{1.0f};
    glm::vec4 borderColor{1.0f, 1.0f, 1.0f, 0.9f};
    float borderPixels = 3.0f;
    /// Corner rounding in reference pixels.
    float roundingPixels = 10.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw() const;
    int hook_ = 0;
};
