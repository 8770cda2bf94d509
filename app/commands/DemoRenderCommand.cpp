// `citybus demo-render`: a procedurally generated block of city with a bus
// driving down its avenue, to look at the renderer. In a window it runs
// until closed (1/2/3/4 cameras, N day/night, R rain, L lights, O doors, H horn,
// K kneel, up/down speed, F3 statistics, F11 fullscreen, Esc quits); with
// --screenshot DIR it renders a fixed sequence of views and writes PNGs
// (chase, cab, bus stop, overview, night views); with --headless it builds
// the frames without drawing and prints what they would draw.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "../CommandRegistry.h"
#include "../QuitSignals.h"
#include "demo/LaneFollower.h"
#include "demo/SampleCity.h"
#include "demo/SampleHud.h"
#include "demo/SampleVehicles.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameSounds.h"
#include "platform/audio/SoundGroups.h"
#include "platform/input/Input.h"
#include "platform/math/Rotations.h"
#include "platform/render/Camera.h"
#include "platform/render/FigureAnimator.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Polyline.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/render/UISprites.h"
#include "platform/render/UIView.h"
#include "platform/render/VectorLine.h"
#include "platform/render/detail/FrameData.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace {

// The fixed step of the screenshot and headless runs, which makes the simulated time depend on the
// number of frames and not on the machine's speed.
constexpr float kFrameSeconds = 1.0f / 30.0f;
// The speed the bus leaves the stop with: 8 m/s is 28.8 km/h, which the HUD rounds to 29.
constexpr float kBusCruiseMps = 8.0f;

// The defaults hold for options that are not given. An empty screenshot folder means an
// interactive window, and headless wins over a screenshot folder when both are set.
struct DemoOptions {
    std::string screenshotDir;
    // At 1/30 s a frame, 24 frames let the scene run 0.8 s before each picture.
    int settleFrames = 24;
    int width = 1280;
    int height = 720;
    int quality = 2;
    bool headless = false;
    bool overlay = true;
    int superSize = 1;
    int headlessFrames = 120;
    std::uint32_t seed = 7;
};

enum class View { Chase, Cab, Stop, Overview };

/// Puts the main camera where the chosen view wants it, after the bus moved.
class DemoCamera : public Component {
public:
    View view = View::Chase;
    // Borrowed from the Demo and used unchecked, so it must be set before the first frame.
    SampleBus* bus = nullptr;
    glm::vec3 stopLook{0.0f};
    // Sets lens and pose afresh in each frame, so a change of view takes effect at the next update
    // and leaves nothing of the old view behind. The Camera must sit on the same object.
    void LateUpdate() override {
        Camera* camera = GetComponent<Camera>();
        const Transform& b = bus->root->transform();
        // In the cab the nearest parts are close to the eye, and a near plane at 0.3 would cut
        // them away.
        camera->nearClipPlane = view == View::Cab ? 0.08f : 0.3f;
        camera->fieldOfView = view == View::Cab ? 65.0f : 60.0f;
        switch (view) {
            case View::Chase: {
                // 16 m behind the bus, 5.5 m up and 1.5 m to its left, looking at a point 10 m
                // ahead of it.
                const glm::vec3 eye =
                    b.Position() - b.Forward() * 16.0f + glm::vec3(0, 5.5f, 0) - b.Right() * 1.5f;
                transform().SetPosition(eye);
                transform().LookAt(b.Position() + b.Forward() * 10.0f + glm::vec3(0, 1.5f, 0));
                break;
            }
            case View::Cab:
                transform().SetPosition(bus->cabEye->Position());
                // The tilt is multiplied on the right, so it is applied in the bus's own frame and
                // the view turns with the bus.
                transform().SetRotation(b.Rotation() * Rotations::Euler(15.0f, 4.0f, 0.0f));
                break;
            case View::Stop:
                // On the pavement ahead of the stop, looking back at the doors.
                transform().SetPosition(stopLook + glm::vec3(15.0f, 1.8f, -3.7f));
                transform().LookAt(stopLook + glm::vec3(-1.0f, 1.4f, 0.0f));
                break;
            case View::Overview:
                // These offsets follow the world's axes, so unlike the chase view this one does
                // not swing round when the bus turns.
                transform().SetPosition(b.Position() + glm::vec3(-70.0f, 70.0f, -90.0f));
                transform().LookAt(b.Position() + glm::vec3(40.0f, 0.0f, 40.0f));
                break;
        }
    }
};

/// Follows the bus from high above, heading up, for the map picture.
class MapFollow : public Component {
public:
    // The four pointers are borrowed from the Demo and the scene; BuildMap sets them all before a
    // frame runs.
    const Transform* target = nullptr;
    VectorLine* route = nullptr;
    const Polyline* lane = nullptr;
    LaneFollower* driver = nullptr;
    // Besides moving the camera, this refills the route line in each frame with the next 140 m of
    // lane: at 100 m along, the line covers 100 to 240.
    void LateUpdate() override {
        const glm::vec3 p = target->Position();
        transform().SetPosition(glm::vec3(p.x, 600.0f, p.z));
        // A pitch of 90 degrees looks straight down, and the bus's yaw keeps its heading at the
        // top of the picture.
        transform().SetRotation(Rotations::Euler(90.0f, target->EulerAngles().y, 0.0f));
        route->points3 = lane->Slice(driver->distance, driver->distance + 140.0f);
        // Lifted to 220 m, the line lies between the camera at 600 m and the streets, so nothing
        // lower than that can cover it.
        for (glm::vec3& q : route->points3)
            q.y = 220.0f;
    }
};

// The state shared by the builders, the key and HUD handlers and the run loops. Components and
// callbacks keep the addresses of its bus, lane and route and of the struct itself, so it must not
// be copied or moved once built.
struct Demo {
    SampleCity city;
    SampleBus bus;
    Polyline lane;
    LaneFollower* driver = nullptr;
    DemoCamera* camera = nullptr;
    Light* sun = nullptr;
    ParticleSystem* rain = nullptr;
    std::vector<GameObject*> cars;
    std::vector<GameObject*> passengers;
    std::unique_ptr<VectorLine> route;
    AudioSource* engineSound = nullptr;
    SampleHud hud;
    bool night = false;
    // Runs 0, 1, 2 and back to 0 as the lights are switched.
    int lights = 0;
};

// Each child has a layer of its own, so setting the root alone would leave the parts on their old
// layer and visible to cameras meant to skip them.
void SetLayer(GameObject& object, int layer) {
    object.layer = layer;
    for (int i = 0; i < object.ChildCount(); ++i)
        SetLayer(*object.Child(i), layer);
}

// A negative answer means the name is unknown; the fallback slot is then given that name, so a
// second call finds it. The fallback should be a number no other name uses, as its name is
// replaced.
int LayerNamed(const char* name, int fallback) {
    int layer = Layers::NameToLayer(name);
    if (layer < 0) {
        layer = fallback;
        Layers::SetLayerName(layer, name);
    }
    return layer;
}

// Switches sky, sun, lamps, ambience and flares together. It needs the sun, the skybox, the bus
// and the cars, so it can run only after they are built.
void SetNight(Demo& d, bool night) {
    d.night = night;
    Shader::SetGlobalFloat("_IS_DAY", night ? 0.0f : 1.0f);
    RenderSettings::Current().skybox->SetColor(night ? glm::vec4(0.1f, 0.1f, 0.1f, 1)
                                                     : glm::vec4(1.0f));
    // A pitch of -50 turns the sun to shine upwards, from below the horizon.
    d.sun->transform().SetRotation(Rotations::Euler(night ? -50.0f : 50.0f, -35.0f, 0.0f));
    d.sun->color.w = night ? 0.0f : 1.0f;
    // This overrides whatever light setting was chosen by hand before.
    d.lights = night ? 1 : 0;
    SampleVehicles::SetBusLights(d.bus, d.lights);
    MaterialLibrary::Get("CarLamp")->SetFloat("_LightSwitch", night ? 1.0f : 0.0f);
    // The new ambience starts before the old one is faded, so the two overlap instead of leaving a
    // gap.
    SoundGroups::PlaySound(night ? "CityNight" : "CityDay", 1.0f);
    SoundGroups::FadeOutAllOfSound(night ? "CityDay" : "CityNight", 0.5f);
    for (GameObject* car : d.cars) {
        for (LensFlare* flare : car->GetComponentsInChildren<LensFlare>())
            flare->brightness = night ? 0.6f : 0.0f;
    }
}

void BuildSun(Demo& d) {
    GameObject* sun = GameObject::Create("Sun");
    d.sun = sun->AddComponent<Light>();
    d.sun->type = LightType::Directional;
    d.sun->color = glm::vec4(1.0f, 0.95f, 0.86f, 1.0f);
    d.sun->intensity = 2.4f;
    d.sun->shadows = true;
    RenderSettings::Current().sun = d.sun;
    // A copy, because SetNight recolours the skybox and would otherwise change the library's own
    // Sky material.
    RenderSettings::Current().skybox = MaterialLibrary::Copy("Sky");
}

// Puts two cars on each traffic lane, 70 m apart and with the same speed; shape and colour are
// worked out from the lane and car numbers, so they come out alike in each run.
void BuildTraffic(Demo& d) {
    for (std::size_t k = 0; k < d.city.trafficLanes.size(); ++k) {
        for (int n = 0; n < 2; ++n) {
            CarStyle style;
            style.shape = static_cast<CarShape>((k + static_cast<std::size_t>(n)) % 4);
            // The indexes run on from car to car: 3 and 4 on lane 0, 5 and 6 on lane 1.
            style.bodyColor = CarGeometry::PaletteColor(static_cast<int>(k * 2) + n + 3);
            GameObject* car = SampleVehicles::SpawnCar(style);
            auto* drive = car->AddComponent<LaneFollower>();
            drive->lane = Polyline(d.city.trafficLanes[k]);
            // The second car of lane 2 starts at 40 + 70 + 50 = 160 m and drives at 9 m/s.
            drive->distance = 40.0f + 70.0f * static_cast<float>(n) + 25.0f * static_cast<float>(k);
            drive->speedMps = 7.0f + static_cast<float>(k);
            drive->wheelRadiusMetres = style.wheelRadiusMetres;
            for (int w = 0; w < car->ChildCount(); ++w) {
                // Wheels are recognised by the name of the child object, so renaming them in the
                // car builder would leave this list empty.
                if (car->Child(w)->name == "Wheel")
                    drive->wheels.push_back(&car->Child(w)->transform());
            }
            // Comes after the lane and distance are set, so the car stands in its place before the
            // first frame.
            drive->Place();
            d.cars.push_back(car);
        }
    }
}

// Five people in a row at the waiting area, 1.7 m apart from -4.0 to 2.8 m, every second one 0.3 m
// out of line. Heights rise from 1.60 to 1.84 m.
void BuildPassengers(Demo& d) {
    const glm::vec4 shirts[] = {{0.8f, 0.2f, 0.2f, 1},
                                {0.2f, 0.5f, 0.3f, 1},
                                {0.9f, 0.8f, 0.3f, 1},
                                {0.3f, 0.3f, 0.6f, 1},
                                {0.6f, 0.4f, 0.7f, 1}};
    // The count must not exceed the number of shirts above.
    for (int i = 0; i < 5; ++i) {
        FigureStyle style;
        style.shirtColor = shirts[i];
        style.heightMetres = 1.6f + 0.06f * static_cast<float>(i);
        GameObject* p = SampleVehicles::SpawnFigure(style);
        p->transform().SetPosition(
            d.city.waitingArea +
            glm::vec3(-4.0f + 1.7f * static_cast<float>(i), 0, 0.3f * static_cast<float>(i % 2)));
        p->transform().SetRotation(Rotations::Euler(0, 10.0f + 15.0f * static_cast<float>(i), 0));
        d.passengers.push_back(p);
    }
}

// Builds the rain switched off, with no emission; SetRain turns it on and UpdateRainPlace keeps it
// near the camera.
void BuildRain(Demo& d) {
    GameObject* rain = GameObject::Create("Rain");
    d.rain = rain->AddComponent<ParticleSystem>();
    d.rain->SetSharedMaterial(MaterialLibrary::Get("Rain"));
    d.rain->shapeBoxSize = glm::vec3(36.0f, 2.0f, 36.0f);
    d.rain->startVelocity = glm::vec3(1.0f, -15.0f, 0.5f);
    // At 15 m/s downwards a drop covers about 15 m in its one second, enough to pass eye level
    // from an emitter 12 m above it.
    d.rain->startLifetime = 1.0f;
    d.rain->startSize = 0.025f;
    d.rain->stretch = 0.05f;
    d.rain->emissionRate = 0.0f;
    d.rain->startColor = glm::vec4(0.8f, 0.85f, 0.95f, 0.6f);
}

// Sets up a second camera that draws the map into a texture, and the route line it shows. The bus
// and its driver must exist already, since their addresses are handed to MapFollow.
void BuildMap(Demo& d, int mapLayer, int vehicleLayer) {
    GameObject* mapCamera = GameObject::Create("MapCamera");
    auto* camera = mapCamera->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 90.0f;
    camera->farClipPlane = 1000.0f;
    camera->allowShadows = false;
    camera->allowFog = false;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = glm::vec4(0.2f, 0.3f, 0.2f, 1.0f);
    camera->targetTexture = RenderTexture::Create(320, 320);
    // Sets all bits but the vehicles' one, so this camera draws the other layers, the route's
    // among them.
    camera->cullingMask = ~(1u << vehicleLayer);
    // Set before the line is made and drawn in 3D, so that it is drawn for the map camera.
    VectorLine::SetCamera3D(camera);
    d.route = std::make_unique<VectorLine>("GPSTrack", std::vector<glm::vec3>{},
                                           ProceduralTextures::SoftLine(), 9.0f);
    d.route->layer = mapLayer;
    d.route->SetColor(glm::vec4(0.15f, 0.6f, 1.0f, 1.0f));
    d.route->Draw3D();
    auto* follow = mapCamera->AddComponent<MapFollow>();
    follow->target = &d.bus.root->transform();
    follow->route = d.route.get();
    follow->lane = &d.lane;
    follow->driver = d.driver;
    // BuildHud asks for the picture by this name, so the map has to be built first.
    UISprites::Register("DemoMap", camera->targetTexture);
}

// Builds the scene in order of need: the city gives the lane, the lane places the bus, and both
// cameras follow the bus. SetNight comes last because it touches nearly everything made before it.
void BuildDemo(Demo& d, const DemoOptions& options) {
    const int mapLayer = LayerNamed("Map", 20);
    const int vehicleLayer = LayerNamed("Vehicles", 21);
    BuildSun(d);
    SampleCityOptions cityOptions;
    cityOptions.seed = options.seed;
    d.city = SampleCityBuilder::Build(cityOptions);
    d.lane = Polyline(d.city.busLane);
    d.bus = SampleVehicles::SpawnBus(BusStyle{});
    d.driver = d.bus.root->AddComponent<LaneFollower>();
    // The driver gets its own copy, while MapFollow reads the Demo's lane; a change to one must be
    // made to the other or the route leaves the bus's path.
    d.driver->lane = d.lane;
    // Starts 60 m short of the stop, which also leaves the HUD's gauge half full.
    d.driver->distance = d.city.busStopMetres - 60.0f;
    d.driver->wheels = d.bus.wheels;
    // The centre of a wheel standing on the ground is one radius up, so its height serves as the
    // radius.
    d.driver->wheelRadiusMetres = d.bus.parts.wheelPositions[0].y;
    d.driver->Place();
    // Without an audio system the groups are simply not defined. With one, they are defined before
    // the first sound is played by name.
    if (AudioSystem* audio = AudioSystem::Current()) GameSounds::DefineGroups(*audio);
    d.engineSound = d.bus.root->AddComponent<AudioSource>();
    d.engineSound->clip = GameSounds::Clip("EngineHum");
    d.engineSound->loop = true;
    d.engineSound->volume = 0.5f;
    d.engineSound->Play();
    BuildTraffic(d);
    BuildPassengers(d);
    BuildRain(d);
    // Vehicles and people stay off the map.
    SetLayer(*d.bus.root, vehicleLayer);
    for (GameObject* car : d.cars)
        SetLayer(*car, vehicleLayer);
    for (GameObject* person : d.passengers)
        SetLayer(*person, vehicleLayer);
    GameObject* main = GameObject::Create("MainCamera");
    main->tag = "MainCamera";
    auto* camera = main->AddComponent<Camera>();
    // Leaves out the map layer, or the route line would hang in the sky of the normal views.
    camera->cullingMask = ~(1u << mapLayer);
    camera->farClipPlane = 900.0f;
    main->AddComponent<AudioListener>();
    d.camera = main->AddComponent<DemoCamera>();
    d.camera->bus = &d.bus;
    d.camera->stopLook = d.lane.PointAt(d.city.busStopMetres);
    BuildMap(d, mapLayer, vehicleLayer);
    SetNight(d, false);
}

/// Puts the bus at the stop: standing, doors open, kneeling, platform out.
void StopAtBusStop(Demo& d, bool stopped) {
    // Leaving sets the cruising speed, whatever the speed was before the stop.
    d.driver->speedMps = stopped ? 0.0f : kBusCruiseMps;
    if (stopped) SoundGroups::PlaySound("DoorOpen");
    if (stopped) {
        // The bus is moved here at once, not braked: its lane position jumps to 3 m past the
        // stop's mark. On leaving it drives on from there.
        d.driver->distance = d.city.busStopMetres + 3.0f;
        d.driver->Place();
    }
    SampleVehicles::SetBusDoors(d.bus, stopped ? 1.0f : 0.0f, stopped);
    SampleVehicles::SetBusKneel(d.bus, stopped ? 0.08f : 0.0f);
    // The middle one of the five steps forward while the bus stands; the others keep still.
    for (std::size_t i = 0; i < d.passengers.size(); ++i) {
        auto* animator = d.passengers[i]->GetComponentInChildren<FigureAnimator>();
        animator->pose =
            stopped && i == 2 ? FigureAnimator::Pose::Walk : FigureAnimator::Pose::Stand;
    }
}

void SetRain(Demo& d, bool raining) {
    d.rain->emissionRate = raining ? 1600.0f : 0.0f;
    // Drops already in the air would otherwise show in the next dry view.
    if (!raining) d.rain->Clear();
}

// Uses the camera's pose from the last frame, as the camera moves later in the update; the rain
// therefore trails a change of view by one frame.
void UpdateRainPlace(Demo& d) {
    const Transform& c = d.camera->transform();
    d.rain->transform().SetPosition(c.Position() + c.Forward() * 12.0f + glm::vec3(0, 12.0f, 0));
}

/// The HUD's controls act on the demo; its texts follow the bus.
void BuildHud(Demo& d) {
    d.hud = SampleHudBuilder::Build("DemoMap");
    // The listeners hold a reference to the Demo, so the buttons must not be pressed after it is
    // gone.
    d.hud.lights->onClick.AddListener(
        [&d] { SampleVehicles::SetBusLights(d.bus, d.lights = (d.lights + 1) % 3); });
    d.hud.horn->onClick.AddListener([] { SoundGroups::PlaySound("Horn"); });
    // A moving bus is stopped and a standing one sent off, the same rule as for the O key.
    d.hud.doors->onClick.AddListener([&d] { StopAtBusStop(d, d.driver->speedMps > 0.0f); });
}

void UpdateHud(Demo& d) {
    d.hud.speed->SetText(std::to_string(static_cast<int>(std::lround(d.driver->speedMps * 3.6f))) +
                         " km/h");
    // Turns negative once the stop is passed; the text then drops the distance.
    const float toStop = d.city.busStopMetres - d.driver->distance;
    d.hud.nextStop->SetText(toStop > 0.0f ? "Next stop: <b>Park Avenue</b>  " +
                                                std::to_string(static_cast<int>(toStop)) + " m"
                                          : "Next stop: <b>Park Avenue</b>");
    // The gauge is full from 120 m away, half full at 60 m, and empty at the stop and beyond.
    d.hud.timer->SetFillAmount(std::clamp(toStop / 120.0f, 0.0f, 1.0f));
}

// One row of the picture list; the name becomes the file name.
struct Shot {
    const char* name;
    View view;
    bool night;
    bool stopped;
    bool rain;
};

// Takes the pictures one after another from the same running scene, so each shot sets view, light,
// doors and rain anew. Status 1 means the folder could not be made or a picture failed.
int RunScreenshots(Engine& engine, Demo& d, RenderSystem& render, const DemoOptions& options) {
    const Shot shots[] = {
        {"chase_day", View::Chase, false, false, false},
        {"cab_day", View::Cab, false, false, false},
        {"stop_day", View::Stop, false, true, false},
        {"overview_day", View::Overview, false, false, false},
        {"night_chase", View::Chase, true, false, true},
        {"night_cab", View::Cab, true, false, false},
        {"night_stop", View::Stop, true, true, false},
    };
    std::error_code made;
    std::filesystem::create_directories(options.screenshotDir, made);
    // An existing folder is fine, so the error code is tested and not the return value; the second
    // test refuses a path that is not a folder.
    if (made || !std::filesystem::is_directory(options.screenshotDir, made)) {
        std::fprintf(stderr, "demo-render: cannot make the screenshot folder %s\n",
                     options.screenshotDir.c_str());
        return 1;
    }
    int failures = 0;
    // The listener writes to a local counter by reference, which is why it is removed before the
    // function returns.
    auto token =
        ScreenCapture::screenshotTaken.AddListener([&failures](const std::string& path, bool ok) {
            std::printf("demo-render: %s %s\n", ok ? "wrote" : "FAILED", path.c_str());
            if (!ok) ++failures;
        });
    render.SetOverlayVisible(options.overlay);
    for (const Shot& shot : shots) {
        d.camera->view = shot.view;
        SetNight(d, shot.night);
        StopAtBusStop(d, shot.stopped);
        SetRain(d, shot.rain);
        for (int i = 0; i < options.settleFrames; ++i) {
            UpdateRainPlace(d);
            UpdateHud(d);
            engine.Frame(kFrameSeconds);
        }
        render.OverlayLines() = {std::string("View: ") + shot.name};
        // Asked for before one more frame is run, so that the frame which follows provides the
        // picture and the figures printed for it.
        ScreenCapture::CaptureScreenshot(
            (std::filesystem::path(options.screenshotDir) / (std::string(shot.name) + ".png"))
                .string(),
            options.superSize);
        engine.Frame(kFrameSeconds);
        const RenderStats& s = render.LastFrameStats();
        std::printf("demo-render: %-13s draw calls %d (shadows %d), triangles %d\n", shot.name,
                    s.drawCalls, s.shadowDrawCalls, s.triangles);
    }
    ScreenCapture::screenshotTaken.RemoveListener(token);
    return failures == 0 ? 0 : 1;
}

// Runs before the engine's frame, so what the keys change shows in the same pass of the loop.
void HandleKeys(Demo& d, RenderSystem& render) {
    if (Input::GetKeyDown(KeyCode::Alpha1)) d.camera->view = View::Chase;
    if (Input::GetKeyDown(KeyCode::Alpha2)) d.camera->view = View::Cab;
    if (Input::GetKeyDown(KeyCode::Alpha3)) d.camera->view = View::Stop;
    if (Input::GetKeyDown(KeyCode::Alpha4)) d.camera->view = View::Overview;
    if (Input::GetKeyDown(KeyCode::N)) SetNight(d, !d.night);
    if (Input::GetKeyDown(KeyCode::R)) SetRain(d, d.rain->emissionRate <= 0.0f);
    if (Input::GetKeyDown(KeyCode::L))
        SampleVehicles::SetBusLights(d.bus, d.lights = (d.lights + 1) % 3);
    if (Input::GetKeyDown(KeyCode::O)) StopAtBusStop(d, d.driver->speedMps > 0.0f);
    // This key only lowers the bus; it is raised again when StopAtBusStop sends it off.
    if (Input::GetKeyDown(KeyCode::K)) {
        SampleVehicles::SetBusKneel(d.bus, 0.08f);
        SoundGroups::PlaySound("Kneel");
    }
    if (Input::GetKeyDown(KeyCode::H)) SoundGroups::PlaySound("Horn");
    // The engine note rises with the bus's speed.
    d.engineSound->pitch = 0.8f + d.driver->speedMps / 12.0f;
    // Holding the key changes the speed by 6 m/s each second, so one second takes the bus from 8
    // to 14; it stays between 0 and 16.
    const float v = Input::GetAxis("Vertical");
    if (v != 0.0f)
        d.driver->speedMps =
            std::clamp(d.driver->speedMps + v * 6.0f * Time::DeltaTime(), 0.0f, 16.0f);
    render.OverlayLines() = {
        "1-4 views, N night, R rain, L lights, O stop, K kneel, H horn, up/down speed"};
    UpdateRainPlace(d);
    UpdateHud(d);
}

int RunWindowed(Engine& engine, Demo& d, RenderSystem& render) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!engine.QuitRequested() && !QuitSignals::Requested()) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        HandleKeys(d, render);
        // The frame below is still played before the loop sees the request and ends.
        if (Input::GetKeyDown(KeyCode::Escape)) engine.RequestQuit();
        // The lower bound keeps the step above zero, the upper one stops a long pause from
        // becoming one big jump.
        engine.Frame(std::clamp(dt, 0.001f, 0.1f));
    }
    return 0;
}

// Runs the frames at the fixed step, 120 of them being 4 s of driving. The figures are those of
// the last frame, not totals.
int RunHeadlessDemo(Engine& engine, RenderSystem& render, const DemoOptions& options) {
    engine.RunFrames(options.headlessFrames, kFrameSeconds);
    const RenderStats& s = render.LastFrameStats();
    std::printf(
        "demo-render (headless): %d frames, draw calls %d (shadows %d), triangles %d, %d renderers "
        "drawn, %d culled\n",
        options.headlessFrames, s.drawCalls, s.shadowDrawCalls, s.triangles, s.visibleRenderers,
        s.culledRenderers);
    // Each entry points to its camera in the scene, so the list is read while the engine is still
    // alive.
    for (const CameraFrame& view : render.LastFrame().cameras) {
        std::printf(
            "  camera %-10s opaque %zu, transparent %zu, sprites %zu, shadow casters %zu, lights "
            "%zu\n",
            view.camera->gameObject()->name.c_str(), view.opaque.size(), view.transparent.size(),
            view.sprites.size(), view.shadowCasters.size(), view.lights.size());
    }
    return 0;
}

// Sets up the engine with or without a window, builds the scene once and hands it to one of the
// three run loops.
int RunDemo(const DemoOptions& options) {
    QualitySettings::SetQualityLevel(options.quality);
    // The window outlives the engine: the renderer lets go of GL at shutdown.
    std::unique_ptr<Window> window;
    Engine engine;
    SceneManager::CreateScene("DemoRender");
    WindowSystem* windowSystem = nullptr;
    RenderSystem* render = nullptr;
    if (options.headless) {
        // There is no window to tell the screen's size, so it is given by hand.
        Input::SetScreen(
            glm::vec2(static_cast<float>(options.width), static_cast<float>(options.height)),
            96.0f);
        render = engine.AddSystem(RenderSystem::CreateHeadless());
        engine.AddSystem(AudioSystem::CreateHeadless());
    } else {
        engine.AddSystem(AudioSystem::Create());
        WindowOptions windowOptions;
        windowOptions.title = "citybus - render demo";
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        // Pictures need not wait for the display, so vertical sync is kept for interactive use.
        windowOptions.vsync = options.screenshotDir.empty();
        window = Window::Create(windowOptions);
        if (!window) return 1;
        windowSystem = engine.AddSystem(std::make_unique<WindowSystem>(*window));
        std::unique_ptr<RenderSystem> windowed = RenderSystem::CreateForWindow(*windowSystem);
        if (!windowed) return 1;
        render = engine.AddSystem(std::move(windowed));
        engine.AddSystem(std::make_unique<UIEventSystem>());
        engine.AddSystem(std::make_unique<UIView>(*windowSystem, *render));
    }
    // Declared after the engine and so destroyed before it, which lets the route line go while the
    // systems still exist.
    Demo demo;
    BuildDemo(demo, options);
    BuildHud(demo);
    int result = 0;
    if (options.headless) {
        result = RunHeadlessDemo(engine, *render, options);
    } else if (!options.screenshotDir.empty()) {
        result = RunScreenshots(engine, demo, *render, options);
    } else {
        result = RunWindowed(engine, demo, *render);
    }
    // These stores are shared by the whole process and hold things of this scene, the sun among
    // them, so they are emptied before the engine and the window go.
    RenderSettings::Reset();
    MaterialLibrary::Clear();
    UISprites::Clear();
    return result;
}

CommandRegistration registration{[](CLI::App& app, int& exitCode) {
    // The callback keeps a share of the options, so the fields the parser writes to live on after
    // this lambda returns.
    auto options = std::make_shared<DemoOptions>();
    CLI::App* cmd = app.add_subcommand("demo-render",
                                       "Show a generated block of city with a bus (renderer demo)");
    cmd->add_option("--screenshot", options->screenshotDir,
                    "Render a fixed set of views and write PNGs into this folder");
    cmd->add_option("--frames", options->settleFrames, "Frames rendered before each screenshot")
        ->check(CLI::Range(1, 600));
    cmd->add_option("--width", options->width, "Window width in pixels")
        ->check(CLI::Range(320, 7680));
    cmd->add_option("--height", options->height, "Window height in pixels")
        ->check(CLI::Range(240, 4320));
    cmd->add_option("--quality", options->quality,
                    "Quality level 0-3 (Very Low, Low, Medium, High)")
        ->check(CLI::Range(0, 3));
    cmd->add_option("--seed", options->seed, "Seed of the generated city");
    cmd->add_option("--super-size", options->superSize,
                    "Screenshots at this many times the window's resolution")
        ->check(CLI::Range(1, 4));
    // The exclamation mark makes this a negated flag: giving --no-overlay stores false.
    cmd->add_flag("!--no-overlay", options->overlay, "Screenshots without the F3 statistics panel");
    cmd->add_flag("--headless", options->headless,
                  "No window: build the frames and print what they would draw");
    cmd->add_option("--headless-frames", options->headlessFrames, "Frames to run headless")
        ->check(CLI::Range(1, 100000));
    // Runs after parsing, when the values have passed their range checks.
    cmd->callback([options, &exitCode] { exitCode = RunDemo(*options); });
}};

}  // namespace
