// citybus render-bus-photo BUS OUT.png: renders a bus model with the game's
// renderer, three-quarters from the front on its door side, into the
// picture the garage and the lines panel show ("VehicleRenders/<bus>.png").
// Needs a display (Xvfb without one); scripts/render-buses.sh renders all.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "../CommandRegistry.h"
#include "PhotoStudio.h"
#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/ModelParts.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "scenes/BusPrefab.h"
#include "vehicle/BusModel.h"
#include "vehicle/Vehicle.h"
#include "vehicle/view/BusView.h"

namespace {

constexpr float kFrameSeconds = 0.02f;
/// The bus settles on its wheels before the picture.
constexpr int kSettleFrames = 60;

struct BusPhotoOptions {
    std::string bus;
    std::string output;
    int width = 480;
    int height = 240;
    /// The destination display: a line number and terminus, or blank.
    std::string line;
    std::string terminus;
};

BusPhotoOptions& Options() {
    static BusPhotoOptions options;
    return options;
}

/// A pale studio floor that fades into the sky.
void BuildStudio() {
    GameObject* floor = GameObject::Create("Floor");
    MeshBuilder b;
    b.SetColor(glm::vec4(0.78f, 0.8f, 0.83f, 1.0f));
    b.AddBox({0.0f, -0.05f, 0.0f}, {120.0f, 0.1f, 120.0f});
    ModelParts::Part(floor->transform(), "Floor", b.Build("Floor"), ModelParts::Named({"Painted"}));
    floor->AddComponent<BoxCollider>()->SetSize({120.0f, 0.1f, 120.0f});
    floor->transform().SetPosition({0.0f, 0.0f, 0.0f});
    GameObject* sunObject = GameObject::Create("Sun");
    sunObject->transform().SetRotation(Rotations::Euler(48.0f, -140.0f, 0.0f));
    auto* sun = sunObject->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = glm::vec4(1.0f, 0.97f, 0.9f, 1.0f);
    sun->intensity = 2.0f;
    sun->shadows = true;
    Shader::SetGlobalFloat("_IS_DAY", 1.0f);
    RenderSettings::Current().fogDensityDay = 0.0f;
}

/// Three-quarters from the front on the door (right) side, the whole bus
/// in the picture whatever its length.
void AimCamera(const Vehicle& bus, float length, const BusPhotoOptions& o) {
    GameObject* main = GameObject::Create("MainCamera");
    main->tag = "MainCamera";
    auto* camera = main->AddComponent<Camera>();
    camera->fieldOfView = 30.0f;
    const Transform& t = bus.transform();
    const float aspect = static_cast<float>(o.width) / static_cast<float>(o.height);
    const float distance = (length * 0.62f + 2.0f) * 2.6f / std::max(aspect, 1.0f) + 7.0f;
    const glm::vec3 centre = t.Position() + glm::vec3(0.0f, 1.5f, 0.0f);
    const glm::vec3 from = centre + glm::normalize(t.Forward() * 0.8f + t.Right() * 1.0f +
                                                   glm::vec3(0.0f, 0.3f, 0.0f)) *
                                        distance;
    main->transform().SetPosition(from);
    main->transform().LookAt(centre);
}

int RunBusPhoto(const BusPhotoOptions& o) {
    std::string error;
    std::optional<BusModel> model = BusModel::Load(o.bus, error);
    if (!model) {
        std::fprintf(stderr, "citybus render-bus-photo: %s\n", error.c_str());
        return 1;
    }
    PhotoStudio studio{"render-bus-photo", "BusPhoto", o.width, o.height};
    studio.physics = true;
    studio.settleFrames = kSettleFrames;
    studio.frameSeconds = kFrameSeconds;
    return studio.Run(o.output, o.bus, [&model, &o](Engine& engine) {
        BuildStudio();
        BusPrefab::RegisterAll();
        GameObject* root = BusPrefab::Build(*model);
        if (!root) {
            std::fprintf(stderr, "citybus render-bus-photo: %s could not be built\n",
                         o.bus.c_str());
            return false;
        }
        root->transform().SetPosition({0.0f, 0.4f, 0.0f});
        auto* view = root->AddComponent<BusView>();
        if (!o.line.empty()) view->ShowDestination(o.line, o.terminus);
        // The view sizes the body at its start; then the camera frames it.
        engine.RunFrames(2, kFrameSeconds);
        AimCamera(*root->GetComponent<Vehicle>(), view->BodyLength(), o);
        return true;
    });
}

CommandRegistration registration{[](CLI::App& app, int& exitCode) {
    CLI::App* cmd = app.add_subcommand(
        "render-bus-photo",
        "Render a bus model three-quarters from the front into the picture the garage and the "
        "lines panel show (needs a display; under Xvfb without one)");
    BusPhotoOptions& o = Options();
    cmd->add_option("bus", o.bus, "The bus model (content path, \"buses/bus1\")")->required();
    cmd->add_option("output", o.output, "The PNG to write (content/VehicleRenders/<bus>.png)")
        ->required();
    cmd->add_option("--width", o.width, "Picture width in pixels")->check(CLI::Range(64, 4096));
    cmd->add_option("--height", o.height, "Picture height in pixels")->check(CLI::Range(64, 4096));
    cmd->add_option("--line", o.line, "Line number on the destination display");
    cmd->add_option("--terminus", o.terminus, "Terminus on the destination display");
    cmd->callback([&exitCode] { exitCode = RunBusPhoto(Options()); });
}};

}  // namespace
