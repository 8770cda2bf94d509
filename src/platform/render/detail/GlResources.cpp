/*
 * Keeps GPU copies of meshes, textures and render targets in maps keyed by object id, and makes or
 * refreshes them when they are asked for. Each lookup stamps its entry with the current frame and
 * compares the stored version with the source's, uploading again on a mismatch; Sweep later uses
 * the stamps to delete what has gone unused. The structs hold bare GL names and have no
 * destructors, so dropping one without Release or Sweep would leak its GL objects. SetFrame has to
 * run before a frame's lookups, or the stamps are too old.
 */
#include "platform/render/detail/GlResources.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/Debug.h"

namespace {
/// One vertex as the GPU reads it: 40 bytes.
struct PackedVertex {
    // The fields sit at offsets 0, 12, 24, 32 and 36. SetAttributes takes its offsets from this
    // struct, but a changed element count or type must be changed there by hand.
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
    float paint;
};

// Maps 0..1 to 0..255, adding a half so that the cast rounds to nearest: 0.5 gives 127.5 + 0.5 =
// 128. Clamping comes first, so 1.7 gives 255 instead of overflowing the byte.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Records the layout in the bound vertex array, with the buffer bound to GL_ARRAY_BUFFER as the
// source, so both must be bound before the call. The numbers 0 to 4 have to agree with the
// attribute locations in the vertex shaders.
void SetAttributes() {
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE scales the bytes back to 0..1, so a stored 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, paint)));
}

// Anisotropic filtering became core in 4.6; older contexts need one of the extensions. All of them
// share one enum value, so the EXT name works in each case.
bool HasAnisotropy() {
    return epoxy_gl_version() >= 46 ||
           epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
           epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
}
}  // namespace

bool GlTarget::Make(glm::ivec2 wanted, int wantedSamples) {
    // Release picks the delete call for color by the old sample count, so it must run before
    // samples is overwritten.
    Release();
    size = wanted;
    samples = wantedSamples;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // A count of 0 or 1 gives a texture that shaders can read; 2 or more gives a renderbuffer,
    // which has to be resolved by a blit first.
    if (samples > 1) {
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    } else {
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        // GL's default minifying filter needs mip levels, and there are none here; without this
        // the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    }
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    // Colour and depth need the same sample count, or the framebuffer is incomplete.
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x,
                                         size.y);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    // The check looks at the bound framebuffer, so it comes before the unbinding.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Debug::LogError("Renderer: an offscreen target could not be made");
        // The names are 0 again after this, so Matches stays false and a later request tries anew.
        Release();
    }
    return complete;
}

// Zeroing the names makes a second call do nothing. samples keeps its value, which matters only
// while color is set.
void GlTarget::Release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (color && samples > 1) glDeleteRenderbuffers(1, &color);
    if (color && samples <= 1) glDeleteTextures(1, &color);
    framebuffer = color = depth = 0;
    size = glm::ivec2(0);
}

// Makes a single white texel, the fallback for textures without an image. Nearest filtering needs
// no mip levels, so one level is enough.
GlResources::GlResources() {
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlResources::~GlResources() {
    // The largest possible frame number with an allowed age of 0 makes the entries stale whatever
    // their stamps.
    Sweep(~0ull, 0);
    glDeleteTextures(1, &white_);
}

// Interleaves the mesh's separate arrays into one buffer and leaves the vertex array bound, which
// BindMesh relies on. The positions set the vertex count; arrays that are missing or too short are
// filled up with an upward normal, zero uv, white and zero paint.
void GlResources::Upload(const Mesh& mesh, GpuMesh& gpu) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    std::vector<PackedVertex> vertices(mesh.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        PackedVertex& v = vertices[i];
        std::memcpy(v.position, &mesh.positions[i].x, sizeof(v.position));
        const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        std::memcpy(v.normal, &n.x, sizeof(v.normal));
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        std::memcpy(v.uv, &uv.x, sizeof(v.uv));
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        v.color[0] = Byte(c.x);
        v.color[1] = Byte(c.y);
        v.color[2] = Byte(c.z);
        v.color[3] = Byte(c.w);
        v.paint = i < mesh.paint.size() ? mesh.paint[i] : 0.0f;
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is stored in the vertex array, so gpu.vao must already be bound.
    // Later, binding the vertex array alone brings the indices back too.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    SetAttributes();
    gpu.version = mesh.Version();
}

void GlResources::BindMesh(const Mesh& mesh) {
    // A first lookup creates an entry with vao 0, which leads to the upload below.
    GpuMesh& gpu = meshes_[mesh.Id()];
    gpu.lastUsed = frame_;
    if (!gpu.vao || gpu.version != mesh.Version()) {
        Upload(mesh, gpu);
        return;
    }
    glBindVertexArray(gpu.vao);
}

// For anything but a Texture2D, gpu.texture stays 0 and TextureHandle falls back to white.
void GlResources::Upload(const Texture& texture, GpuTexture& gpu) {
    const auto* image = dynamic_cast<const Texture2D*>(&texture);
    if (!image) return;
    if (!gpu.texture) glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width(), image->height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image->Pixels().data());
    const bool mips = texture.filterMode == FilterMode::Trilinear;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    // Point is nearest both ways, Trilinear also blends between mips when shrinking, and other
    // modes are linear both ways. Magnifying takes no mipmap filter in GL, so the two are kept
    // apart.
    const GLint magnify = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint minify = mips ? GL_LINEAR_MIPMAP_LINEAR : magnify;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    const GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Zero marks the texture as not mipmapped, which keeps TextureHandle from updating its
    // anisotropy later.
    gpu.anisotropy = 0.0f;
    if (mips) SetAnisotropy(gpu);
    gpu.version = texture.Version();
}

// GL rejects values below 1, hence the max. The requested value is recorded unclamped, and even
// without driver support, because TextureHandle compares it with anisotropy_ and would otherwise
// repeat this at later lookups.
void GlResources::SetAnisotropy(GpuTexture& gpu) {
    if (HasAnisotropy())
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::max(anisotropy_, 1.0f));
    gpu.anisotropy = anisotropy_;
}

// An upload or update binds the texture on the active unit, but a plain hit binds nothing, so the
// caller must bind the returned name itself.
GLuint GlResources::TextureHandle(const Texture& texture) {
    if (const auto* target = dynamic_cast<const RenderTexture*>(&texture))
        return TargetFor(*target).color;
    GpuTexture& gpu = textures_[texture.Id()];
    gpu.lastUsed = frame_;
    if (!gpu.texture || gpu.version != texture.Version()) {
        Upload(texture, gpu);
    } else if (gpu.anisotropy != 0.0f && gpu.anisotropy != anisotropy_) {
        // The quality level changed since the texture was uploaded.
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        SetAnisotropy(gpu);
    }
    return gpu.texture ? gpu.texture : white_;
}

// The reference stays valid while other targets are added, since unordered_map does not move its
// elements, but ends when Sweep erases the entry. A remake discards the old picture.
GlTarget& GlResources::TargetFor(const RenderTexture& texture) {
    GpuTarget& gpu = targets_[texture.Id()];
    gpu.lastUsed = frame_;
    const glm::ivec2 size(texture.width(), texture.height());
    if (!gpu.target.Matches(size, 0) || gpu.version != texture.Version()) {
        gpu.target.Make(size, 0);
        gpu.version = texture.Version();
    }
    return gpu.target;
}

void GlResources::Sweep(std::uint64_t frame, std::uint64_t frames) {
    // Adding to lastUsed, rather than subtracting it from frame, avoids unsigned wrap when a stamp
    // is newer than frame. With 300 frames, an entry last used in frame 100 is kept at 400 and
    // dropped at 401.
    const auto stale = [&](std::uint64_t lastUsed) { return frame > lastUsed + frames; };
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (!stale(it->second.lastUsed)) {
            ++it;
            continue;
        }
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        // erase returns the next entry, so the iterator is not stepped as well.
        it = meshes_.erase(it);
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (!stale(it->second.lastUsed)) {
            ++it;
            continue;
        }
        if (it->second.texture) glDeleteTextures(1, &it->second.texture);
        it = textures_.erase(it);
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (!stale(it->second.lastUsed)) {
            ++it;
            continue;
        }
        it->second.target.Release();
        it = targets_.erase(it);
    }
}
