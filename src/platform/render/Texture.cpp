/*
 * Gives each texture its id from an atomic counter that starts at 1.
 */
#include "platform/render/Texture.h"

#include <atomic>

namespace {
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture(int width, int height) : width_(width), height_(height), id_(NextTextureId()) {}
