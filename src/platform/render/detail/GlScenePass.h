/*
 * Holds the GL programs and buffers that serve one camera view after another. DrawCamera is the
 * only public way to draw; the private methods are its steps and count on state it has set up, so
 * they cannot be reordered freely.
 */
#pragma once
#include <cstdint>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/detail/GlProgram.h"

class GlResources;
class Material;
struct CameraFrame;
struct DrawItem;
struct FrameData;
struct SpriteBatch;

/// Draws one camera's view into the bound framebuffer: the sun's shadow
/// map, opaque meshes, the sky, blended meshes, particles, lines, flares.
class GlScenePass {
public:
    explicit GlScenePass(GlResources& resources);
    ~GlScenePass();
    // The destructor deletes the GL names, so a copy would delete them twice.
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    bool IsReady() const { return ready_; }
    /// `framebuffer` and `viewport` are where the view goes.
    void DrawCamera(const FrameData& frame, const CameraFrame& view, GLuint framebuffer,
                    const glm::ivec4& viewport);

private:
    void DrawShadowMap(const FrameData& frame, const CameraFrame& view);
    void SetViewUniforms(const FrameData& frame, const CameraFrame& view);
    void DrawItems(const std::vector<DrawItem>& items, bool blended);
    void ApplyMaterial(const Material& material);
    void DrawSky(const FrameData& frame, const CameraFrame& view);
    void DrawSprites(const FrameData& frame, const CameraFrame& view);
    void Clear(const FrameData& frame, const CameraFrame& view);

    // Borrowed, so it must outlive this pass.
    GlResources& resources_;
    GlProgram surface_;
    GlProgram shadow_;
    GlProgram sky_;
    GlProgram sprite_;
    GLuint emptyVao_ = 0;
    GLuint spriteVao_ = 0;
    GLuint spriteVbo_ = 0;
    GLuint shadowFramebuffer_ = 0;
    GLuint shadowTexture_ = 0;
    // Side length the shadow texture was last made for, 0 before the first.
    int shadowSize_ = 0;
    bool shadowReady_ = false;
    // Only compared by address; null makes the next ApplyMaterial send everything again.
    const Material* boundMaterial_ = nullptr;
    std::uint64_t boundMaterialVersion_ = 0;
    bool ready_ = false;
};
