#pragma once
#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

class Mesh;
class RenderTexture;
class Texture;

/// An offscreen target: a colour texture (or multisampled buffer) and a
/// depth-stencil buffer.
struct GlTarget {
    GLuint framebuffer = 0;
    GLuint color = 0;  // texture, or renderbuffer when multisampled
    GLuint depth = 0;  // renderbuffer
    glm::ivec2 size{0};
    int samples = 0;
    bool Matches(glm::ivec2 wanted, int wantedSamples) const {
        return framebuffer && size == wanted && samples == wantedSamples;
    }
    /// (Re)makes the target; false when the driver refuses it.
    bool Make(glm::ivec2 wanted, int wantedSamples);
    void Release();
};

/// The GPU copies of meshes and textures, made on first use, refreshed when
/// their version changes and dropped when unused for a while.
class GlResources {
public:
    GlResources();
    ~GlResources();

    /// Binds the mesh's vertex array (uploading it first when needed).
    void BindMesh(const Mesh& mesh);
    /// The GL texture of a texture (a render texture's colour buffer).
    GLuint TextureHandle(const Texture& texture);
    GLuint WhiteTexture() const { return white_; }
    /// The framebuffer a render texture is drawn into.
    GlTarget& TargetFor(const RenderTexture& texture);
    /// Forgets what was not used for `frames` frames.
    void Sweep(std::uint64_t frame, std::uint64_t frames = 300);
    void SetFrame(std::uint64_t frame) { frame_ = frame; }
    /// The anisotropy of mipmapped textures from now on (the quality level's);
    /// a texture already uploaded takes it when next bound.
    void SetAnisotropy(float anisotropy) { anisotropy_ = anisotropy; }

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    struct GpuTexture {
        GLuint texture = 0;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
        /// The anisotropy set on it (0: none set, not mipmapped).
        float anisotropy = 0.0f;
    };
    struct GpuTarget {
        GlTarget target;
        std::uint64_t version = 0;
        std::uint64_t lastUsed = 0;
    };
    void Upload(const Mesh& mesh, GpuMesh& gpu);
    void Upload(const Texture& texture, GpuTexture& gpu);
    /// Sets the current anisotropy on the bound (mipmapped) texture.
    void SetAnisotropy(GpuTexture& gpu);

    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::unordered_map<std::uint64_t, GpuTarget> targets_;
    GLuint white_ = 0;
    std::uint64_t frame_ = 0;
    float anisotropy_ = 1.0f;
};
