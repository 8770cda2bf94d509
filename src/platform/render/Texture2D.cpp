/*
 * Stores an image as one row-major byte array, four bytes a pixel, and converts to and from float
 * colours on access. SetPixel leaves the version alone, so call Apply once after a round of edits.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>

#include "platform/runtime/Assert.h"

namespace {
// Adding 0.5 rounds to the nearest byte instead of truncating: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Texture2D::Texture2D(int width, int height, glm::vec4 fill) : Texture(width, height) {
    CITYBUS_ASSERT(width > 0 && height > 0 && width <= 8192 && height <= 8192,
                   "texture sizes are 1…8192 pixels");
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = ToByte(fill.x);
        pixels_[i + 1] = ToByte(fill.y);
        pixels_[i + 2] = ToByte(fill.z);
        pixels_[i + 3] = ToByte(fill.w);
    }
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, glm::vec4 fill) {
    return std::make_shared<Texture2D>(width, height, fill);
}

void Texture2D::SetPixel(int x, int y, const glm::vec4& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // In an image 4 pixels wide, pixel (1, 2) starts at byte (2 × 4 + 1) × 4 = 36.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)) *
                          4;
    pixels_[i] = ToByte(color.x);
    pixels_[i + 1] = ToByte(color.y);
    pixels_[i + 2] = ToByte(color.z);
    pixels_[i + 3] = ToByte(color.w);
}

// Reads outside the image return the nearest edge pixel, whereas SetPixel drops such writes: (-1,
// 0) reads (0, 0).
glm::vec4 Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)) *
                          4;
    return glm::vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}
