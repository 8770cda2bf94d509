#pragma once
#include <cstdint>

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

/// Base of the images a material or a UI image shows: a size in pixels and
/// how it is sampled. Textures are shared (`std::shared_ptr`) between the
/// materials and images that show them; the GPU copy lives in the renderer
/// and is dropped when the last owner lets go.
class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Trilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    /// Process-unique identity (what the renderer's caches key on).
    std::uint64_t Id() const { return id_; }
    /// Bumped whenever the pixels change.
    std::uint64_t Version() const { return version_; }

protected:
    Texture(int width, int height);
    void Touch() { ++version_; }
    int width_;
    int height_;

private:
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};
