/*
 * Gives render tests a scene they can fill with cameras and cubes, then draw for one frame to
 * inspect what the renderer built. The constructor prepares the scene, the screen and the headless
 * renderer, so a test only adds objects and calls the draw helper. The process-wide settings are
 * reset when the fixture is destroyed, so one test's changes don't reach the next.
 */
#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/math/Rotations.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/detail/FrameData.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"

/// An Engine with the headless render system, a 1280×720 screen and the
/// renderer's process-wide settings put back afterwards.
class RenderTestScene : public ::testing::Test {
protected:
    RenderTestScene() {
        SceneManager::CreateScene("RenderTest");
        Input::SetScreen(glm::vec2(1280.0f, 720.0f), 96.0f);
        render = engine.AddSystem(RenderSystem::CreateHeadless());
    }
    // This body runs before the members are destroyed, so the resets happen while the engine still
    // exists.
    ~RenderTestScene() override {
        RenderSettings::Reset();
        Shader::ResetGlobals();
        QualitySettings::Reset();
        MaterialLibrary::Clear();
    }

    /// A camera at `position` looking at `target`.
    Camera* AddCamera(const glm::vec3& position, const glm::vec3& target,
                      const char* name = "MainCamera") {
        GameObject* o = GameObject::Create(name);
        o->tag = "MainCamera";
        o->transform().SetPosition(position);
        // LookAt turns the camera from where it stands, so the position has to be set first.
        o->transform().LookAt(target);
        return o->AddComponent<Camera>();
    }

    /// A 1 m cube with one material at `position`, on `layer`.
    MeshRenderer* AddCube(const glm::vec3& position, std::shared_ptr<Material> material = nullptr,
                          int layer = 0) {
        // The mesh is built on the first call and shared by later cubes, while a cube without a
        // material gets a new Lit one of its own.
        if (!cube) {
            MeshBuilder b;
            b.AddBox(glm::vec3(0.0f), glm::vec3(1.0f));
            cube = b.Build("Cube");
        }
        GameObject* o = GameObject::Create("Cube");
        o->layer = layer;
        o->transform().SetPosition(position);
        return o->AddComponent<MeshRenderer>(
            cube, material ? material : Material::Create(ShaderKind::Lit));
    }

    /// Runs one frame and returns the built frame.
    const FrameData& Draw() {
        engine.Frame(0.02f);
        return render->LastFrame();
    }

    Engine engine;
    RenderSystem* render = nullptr;
    std::shared_ptr<Mesh> cube;
};
