/*
 * Draws one camera's view: shadow map first, then the clear, opaque items, sky, transparent items
 * and sprites. The order matters, since surfaces use the shadow map and blended things need what
 * lies behind them already in the target. Meshes and textures are looked up in GlResources, while
 * the programs, the sprite buffer and the shadow map belong to this class and are reused from
 * camera to camera. The steps share GL state and the boundMaterial_ cache, so the cache must be
 * reset after a step that changes state without going through ApplyMaterial.
 */
#include "platform/render/detail/GlScenePass.h"

#include <algorithm>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/detail/FrameData.h"
#include "platform/render/detail/GlResources.h"
#include "platform/render/detail/GlShaders.h"

namespace {
// The limit holds for spot lights and point lights separately. It must fit the array sizes in the
// surface shader.
constexpr int kMaxLights = 8;
// Unit 0 is left to the material's texture, so the shadow map can stay bound for the whole view.
constexpr GLint kShadowUnit = 1;

// The number goes to the surface shader as uMode, so both sides must agree on it. Kinds not listed
// are drawn in mode 0.
int SurfaceMode(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Unlit:
            return 1;
        case ShaderKind::Glass:
            return 2;
        case ShaderKind::Transparent:
            return 3;
        default:
            return 0;
    }
}

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::Additive) {
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        // Alpha has its own factors so that the target's alpha adds up as coverage. Drawing alpha
        // 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1; with the colour factors it would be
        // 0.25 + 0.5 = 0.75 and leave a hole.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}
}  // namespace

GlScenePass::GlScenePass(GlResources& resources) : resources_(resources) {
    // The chain stops at the first program that fails to build. ready_ is then false and
    // DrawCamera draws nothing.
    ready_ = surface_.Build("surface", GlShaders::kSurfaceVertex, GlShaders::kSurfaceFragment) &&
             shadow_.Build("shadow", GlShaders::kShadowVertex, GlShaders::kShadowFragment) &&
             sky_.Build("sky", GlShaders::kSkyVertex, GlShaders::kSkyFragment) &&
             sprite_.Build("sprite", GlShaders::kSpriteVertex, GlShaders::kSpriteFragment);
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes. DrawSky uses this one.
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    // The attribute pointers remember spriteVbo_ by name, so DrawSprites can refill the buffer
    // without setting the layout again.
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
}

GlScenePass::~GlScenePass() {
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteBuffers(1, &spriteVbo_);
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

void GlScenePass::DrawCamera(const FrameData& frame, const CameraFrame& view, GLuint framebuffer,
                             const glm::ivec4& viewport) {
    if (!ready_) return;
    // This binds its own framebuffer and viewport, so it has to come before the camera's are set.
    if (view.shadows) DrawShadowMap(frame, view);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    // glClear ignores the viewport but obeys the scissor box. Without it, a camera covering part
    // of the target would wipe the rest.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    Clear(frame, view);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Clockwise triangles count as front faces, the reverse of GL's default. The back-face culling
    // in ApplyMaterial depends on this.
    glFrontFace(GL_CW);
    // The shadow pass and the previous camera changed culling, offset and blending, so the first
    // material must set its state again even if it is the one used last.
    boundMaterial_ = nullptr;
    SetViewUniforms(frame, view);
    DrawItems(view.opaque, false);
    // Coming after the opaque items, the sky is depth tested against them; coming before the
    // transparent ones, it is there for them to blend over.
    if (view.clearFlags == CameraClearFlags::Skybox) DrawSky(frame, view);
    // DrawSky switched programs and state. The view uniforms need no second upload, because a
    // program keeps its uniform values while another is in use.
    surface_.Use();
    boundMaterial_ = nullptr;
    DrawItems(view.transparent, true);
    DrawSprites(frame, view);
    // Puts back the state that the last material or sprite batch may have left, so that whatever
    // is drawn next does not inherit it.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void GlScenePass::Clear(const FrameData& frame, const CameraFrame& view) {
    // glClear skips the depth buffer while depth writes are off, and a transparent material turns
    // them off.
    glDepthMask(GL_TRUE);
    switch (view.clearFlags) {
        case CameraClearFlags::Skybox:
            // The fog colour fills the view until DrawSky paints over it.
            glClearColor(frame.fogColor.x, frame.fogColor.y, frame.fogColor.z, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor:
            glClearColor(view.background.x, view.background.y, view.background.z,
                         view.background.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::DepthOnly:
            // Colour is kept, so this camera draws on top of what earlier ones left in the same
            // area.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
}

// Renders the casters' depth as seen through shadowViewProjection. The texture is made on first
// use and given new storage when the quality level's size changes. The result is overwritten by
// the next camera with shadows, so it must be used before then.
void GlScenePass::DrawShadowMap(const FrameData& frame, const CameraFrame& view) {
    const int size = frame.quality.shadowMapSize;
    if (size != shadowSize_) {
        if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
        if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Turns lookups into depth comparisons: the sampler returns how far the reference passes
        // the LEQUAL test, and linear filtering blends neighbouring results into softer edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_,
                               0);
        // There is no colour attachment, so drawing and reading colour are switched off; some
        // drivers call the framebuffer incomplete otherwise.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowReady_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // The size is stored even if the check failed, so a refused size is not tried again for
        // each camera. SetViewUniforms then turns shadows off through shadowReady_.
        shadowSize_ = size;
    }
    if (!shadowReady_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, size, size);
    // A scissor box left on would limit the clear and the casters to part of the map.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a triangle cast, so open or single-sided meshes leave no gaps in their
    // shadows.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that surfaces
    // do not shade themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    shadow_.Use();
    shadow_.Set("uViewProjection", view.shadowViewProjection);
    // Neighbouring items often share a mesh, and this skips the repeated bind. It starts as null
    // because other vertex arrays were bound since the last pass.
    const Mesh* bound = nullptr;
    for (const DrawItem& item : view.shadowCasters) {
        if (item.mesh != bound) {
            resources_.BindMesh(*item.mesh);
            bound = item.mesh;
        }
        shadow_.Set("uModel", item.model);
        const Mesh::SubMesh sub = item.mesh->GetSubMesh(item.subMesh);
        // The last argument is a byte offset into the index buffer. Indices are 32-bit, so a
        // submesh starting at index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(sub.indexStart) * 4));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Fills in what stays the same for the whole view; ApplyMaterial and DrawItems add the rest. It
// must run after DrawShadowMap, whose shadowReady_ and shadowSize_ it reads, and it leaves
// surface_ in use for the drawing that follows.
void GlScenePass::SetViewUniforms(const FrameData& frame, const CameraFrame& view) {
    GlProgram& p = surface_;
    p.Use();
    p.Set("uViewProjection", view.projection * view.view);
    p.Set("uCameraPosition", view.position);
    p.Set("uTime", frame.timeSeconds);
    p.Set("_IS_DAY", frame.isDay);
    p.Set("uWetness", frame.wetness);
    p.Set("uSunDirection", frame.sunDirection);
    p.Set("uSunRadiance", frame.sunRadiance);
    p.Set("uAmbientSky", frame.ambientSky);
    p.Set("uAmbientGround", frame.ambientGround);
    p.Set("uSkyZenith", frame.skyZenith);
    p.Set("uSkyHorizon", frame.skyHorizon);
    p.Set("uFogColor", frame.fogColor);
    // Zero density is how a camera without fog turns it off.
    p.Set("uFogDensity", view.fog ? frame.fogDensity : 0.0f);
    glm::vec4 spotPos[kMaxLights], spotDir[kMaxLights], spotColor[kMaxLights], pointPos[kMaxLights];
    glm::vec3 pointColor[kMaxLights];
    int spots = 0, points = 0;
    // Sorts the lights into two lists, taking the first eight of each kind in the order given.
    // Nine spots and two points give eight and two; the ninth spot is dropped without a message.
    // The w components carry range and cone cosines to save uniforms.
    for (const LightData& l : view.lights) {
        if (l.spot && spots < kMaxLights) {
            spotPos[spots] = glm::vec4(l.position, l.range);
            spotDir[spots] = glm::vec4(glm::normalize(l.direction), l.cosOuter);
            spotColor[spots++] = glm::vec4(l.radiance, l.cosInner);
        } else if (!l.spot && points < kMaxLights) {
            pointPos[points] = glm::vec4(l.position, l.range);
            pointColor[points++] = l.radiance;
        }
    }
    p.Set("uSpotCount", spots);
    p.Set("uPointCount", points);
    // With no spots the array holds nothing set, and the count of 0 already tells the shader to
    // skip it.
    if (spots) {
        glUniform4fv(p.Location("uSpotPositionRange"), spots, &spotPos[0].x);
        glUniform4fv(p.Location("uSpotDirectionOuter"), spots, &spotDir[0].x);
        glUniform4fv(p.Location("uSpotRadianceInner"), spots, &spotColor[0].x);
    }
    if (points) {
        glUniform4fv(p.Location("uPointPositionRange"), points, &pointPos[0].x);
        glUniform3fv(p.Location("uPointRadiance"), points, &pointColor[0].x);
    }
    const bool shadows = view.shadows && shadowReady_;
    // The view asking for shadows is not enough: if the framebuffer was refused there is no map to
    // read.
    p.Set("uShadowOn", shadows ? 1.0f : 0.0f);
    p.Set("uShadowMatrix", view.shadowViewProjection);
    // The width of one shadow texel in texture coordinates: 1 / 2048, about 0.0005, for a map of
    // 2048. The test avoids dividing by zero before a map exists.
    p.Set("uShadowTexel", shadowSize_ > 0 ? 1.0f / static_cast<float>(shadowSize_) : 0.0f);
    p.Set("uShadowMap", kShadowUnit);
    p.Set("_MainTex", 0);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
    // Unit 0 must be active again, since a texture upload binds to the active unit and would
    // otherwise replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

// Sets uniforms, texture and GL state for a material, and returns early when the same one in the
// same version is already applied. It needs surface_ in use.
void GlScenePass::ApplyMaterial(const Material& material) {
    if (boundMaterial_ == &material && boundMaterialVersion_ == material.Version()) return;
    boundMaterial_ = &material;
    boundMaterialVersion_ = material.Version();
    const Shader& shader = material.shader();
    surface_.Set("uMode", SurfaceMode(shader.kind()));
    // Start from the lit shader's defaults so nothing leaks from the last material.
    for (const ShaderProperty& p : Shader::Get(ShaderKind::Lit).properties()) {
        if (p.type == ShaderPropertyType::Float) surface_.Set(p.name, p.defaultFloat);
        if (p.type == ShaderPropertyType::Color) surface_.Set(p.name, p.defaultColor);
    }
    // Set after the defaults and before the material's own values, so alpha cutting is off unless
    // the material asks for it.
    surface_.Set("_Cutoff", 0.0f);
    // White stays in place when the material has no _MainTex or a null one.
    GLuint texture = resources_.WhiteTexture();
    for (const Material::Value& v : material.Values()) {
        if (v.type == ShaderPropertyType::Float) surface_.Set(v.name, v.number);
        if (v.type == ShaderPropertyType::Color) surface_.Set(v.name, v.color);
        if (v.type == ShaderPropertyType::Texture && v.name == "_MainTex" && v.texture) {
            texture = resources_.TextureHandle(*v.texture);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    const float offset = material.GetFloat("_ZOffset");
    if (offset > 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative values pull the surface towards the camera, so it wins over one lying in the
        // same plane. An offset of 2 gives -8 units.
        glPolygonOffset(-1.0f, -4.0f * offset);
    } else {
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (shader.doubleSided()) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    SetBlend(material.IsTransparent() ? BlendMode::AlphaBlend : shader.blend());
    // A transparent surface must not write depth, or it would hide things behind it that are drawn
    // later.
    glDepthMask(material.IsTransparent() ? GL_FALSE : GL_TRUE);
}

// Draws in list order without sorting, so transparent items must arrive in the order they should
// blend. Neighbours sharing a material or mesh save the rebinding.
void GlScenePass::DrawItems(const std::vector<DrawItem>& items, bool) {
    const Mesh* boundMesh = nullptr;
    for (const DrawItem& item : items) {
        ApplyMaterial(*item.material);
        if (item.mesh != boundMesh) {
            resources_.BindMesh(*item.mesh);
            boundMesh = item.mesh;
        }
        surface_.Set("uModel", item.model);
        // The inverse transpose keeps normals at right angles to surfaces under uneven scaling. A
        // scale of 2 along x multiplies the normal's x by 0.5, where the model matrix would double
        // it.
        surface_.Set("uNormalMatrix",
                     glm::mat3(glm::transpose(glm::inverse(glm::mat3(item.model)))));
        const Mesh::SubMesh sub = item.mesh->GetSubMesh(item.subMesh);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(sub.indexStart) * 4));
    }
}

// Draws one triangle with no vertex data, so the vertex shader has to make the corners itself. The
// inverse matrix takes screen positions back to world space.
void GlScenePass::DrawSky(const FrameData& frame, const CameraFrame& view) {
    sky_.Use();
    sky_.Set("uInverseViewProjection", glm::inverse(view.projection * view.view));
    sky_.Set("uSkyZenith", frame.skyZenith);
    sky_.Set("uSkyHorizon", frame.skyHorizon);
    sky_.Set("uFogColor", frame.fogColor);
    sky_.Set("uSunDirection", frame.sunDirection);
    sky_.Set("uSunRadiance", frame.sunRadiance);
    sky_.Set("uTint", view.skyTint);
    sky_.Set("_IS_DAY", frame.isDay);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The sky leaves the depth buffer as it is, so transparent items are still tested against the
    // opaque ones alone.
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Draws the batches in the order given. They are hidden by opaque surfaces through the depth test
// but write no depth, so they do not cut into one another.
void GlScenePass::DrawSprites(const FrameData& frame, const CameraFrame& view) {
    if (view.sprites.empty()) return;
    sprite_.Use();
    sprite_.Set("uViewProjection", view.projection * view.view);
    sprite_.Set("uCameraPosition", view.position);
    sprite_.Set("uFogColor", frame.fogColor);
    sprite_.Set("uFogDensity", view.fog ? frame.fogDensity : 0.0f);
    sprite_.Set("uTexture", 0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    for (const SpriteBatch& batch : view.sprites) {
        // Must agree with the sprite shader: 0 for particles, 1 for lines, 2 for other kinds.
        sprite_.Set("uKind", batch.kind == ShaderKind::Particle ? 0
                             : batch.kind == ShaderKind::Line   ? 1
                                                                : 2);
        sprite_.Set("uTint", batch.tint);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batch.texture ? resources_.TextureHandle(*batch.texture)
                                                   : resources_.WhiteTexture());
        SetBlend(batch.blend);
        // Gives the buffer new storage for each batch, so the driver need not wait for the
        // previous draw to finish reading the old contents.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(SpriteVertex)),
                     batch.vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    }
    // Depth writes go back on, or the next depth clear would have no effect.
    glDepthMask(GL_TRUE);
}
