/*
 * Checks that a camera's render target is 1 to 8192 pixels a side, with bilinear, clamped sampling
 * set at creation.
 */
#include "platform/render/RenderTexture.h"

#include "platform/runtime/Assert.h"

RenderTexture::RenderTexture(int width, int height) : Texture(width, height) {
    CITYBUS_ASSERT(width > 0 && height > 0 && width <= 8192 && height <= 8192,
                   "render texture sizes are 1…8192 pixels");
    filterMode = FilterMode::Bilinear;
    wrapMode = TextureWrapMode::Clamp;
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
}

void RenderTexture::Resize(int width, int height) {
    CITYBUS_ASSERT(width > 0 && height > 0 && width <= 8192 && height <= 8192,
                   "render texture sizes are 1…8192 pixels");
    width_ = width;
    height_ = height;
    // Comes after both sizes are stored, so whatever reacts to it finds the new ones.
    Touch();
}
