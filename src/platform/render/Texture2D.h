#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

/// An image made in code (the game ships no picture files for its
/// surfaces): RGBA, 8 bits a channel, row 0 at the bottom.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, glm::vec4 fill = glm::vec4(1.0f));

    static std::shared_ptr<Texture2D> Create(int width, int height,
                                             glm::vec4 fill = glm::vec4(1.0f));

    /// Colour components in 0…1; coordinates outside the image are ignored.
    void SetPixel(int x, int y, const glm::vec4& color);
    glm::vec4 GetPixel(int x, int y) const;
    /// Marks the pixels changed so the GPU copy is refreshed.
    void Apply() { Touch(); }

    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    std::vector<std::uint8_t>& MutablePixels() { return pixels_; }

private:
    std::vector<std::uint8_t> pixels_;
};
