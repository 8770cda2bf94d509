/*
 * Takes two pictures of the level being played: the start through the driving camera, then the
 * course from above. CourseBox measures the course, and its middle and diagonal place the second
 * camera. Each picture lets the game settle undrawn before it is captured, and a listener counts
 * the failed writes that decide the exit code.
 */
#include "LevelShots.h"

#include <cstdio>
#include <filesystem>

#include <glm/glm.hpp>

#include "busline/LevelCheckpoint.h"
#include "busline/LevelFinish.h"
#include "busline/LevelPlay.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenCapture.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/VehicleCameraController.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 50.0f;
// 120 frames are 2.4 s of game time before each picture.
constexpr int kSettleFrames = 120;
/// The overview camera's height over the course, and how far it stands
/// back from the course's middle, as shares of the course's size.
constexpr float kOverviewHeightShare = 0.35f;
constexpr float kOverviewBackShare = 0.55f;
// The least size a course is taken to have: even a tiny one is seen from 14 m up and 22 m back.
constexpr float kOverviewLeastMetres = 40.0f;

void Frames(Engine& engine, int count) {
    for (int i = 0; i < count; ++i)
        engine.Frame(kFrameSeconds);
}

/// The corners of the box round the course's gates and bay.
std::pair<glm::vec3, glm::vec3> CourseBox(GameObject& course) {
    // The box starts inside out, so the first point sets both corners. It needs at least one point
    // to become a real box.
    glm::vec3 min(1e9f), max(-1e9f);
    auto grow = [&](const glm::vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    };
    for (LevelCheckpoint* gate : course.GetComponentsInChildren<LevelCheckpoint>(true))
        grow(gate->transform().Position());
    for (LevelFinish* bay : course.GetComponentsInChildren<LevelFinish>(true))
        grow(bay->transform().Position());
    if (Transform* start = course.transform().Find(LevelPlay::kStartName)) grow(start->Position());
    return {min, max};
}

}  // namespace

int RunLevelShots(Engine& engine, FreeDrive::Parts& d, RenderSystem& render,
                  const std::string& folder) {
    LevelPlay* play = d.level.play;
    GameObject* course = play ? play->course.Get() : nullptr;
    if (!course) {
        std::fprintf(stderr, "citybus level: no level is being played (give --level MODE:N)\n");
        return 1;
    }
    int failures = 0;
    const auto token =
        ScreenCapture::screenshotTaken.AddListener([&failures](const std::string& path, bool ok) {
            std::printf("citybus level: %s %s\n", ok ? "wrote" : "FAILED to write", path.c_str());
            if (!ok) ++failures;
        });
    auto shot = [&](const char* name) {
        render.SetDrawing(false);
        Frames(engine, kSettleFrames);
        render.SetDrawing(true);
        Frames(engine, 1);
        // Asked for before the last frame, so that frame runs with drawing on and the camera still
        // in place.
        ScreenCapture::CaptureScreenshot((std::filesystem::path(folder) / name).string());
        Frames(engine, 1);
    };
    shot("level_start.png");
    const auto [min, max] = CourseBox(*course);
    const glm::vec3 centre = (min + max) * 0.5f;
    // A flat course of 300 by 400 m has a diagonal of 500 m, which puts the camera 175 m up and
    // 275 m back.
    const float size = std::max(kOverviewLeastMetres, glm::length(max - min));
    // Switched off so that it does not move the main camera away from the place set below.
    d.cameras->SetEnabled(false);
    // The small z part keeps the vector from being zero, which cannot be normalized, when all
    // points share one spot on the ground.
    const glm::vec3 along = glm::normalize(glm::vec3(max.x - min.x, 0.0f, max.z - min.z) +
                                           glm::vec3(0.0f, 0.0f, 1e-3f));
    d.main->transform().SetPosition(centre - along * size * kOverviewBackShare +
                                    glm::vec3(0.0f, size * kOverviewHeightShare, 0.0f));
    d.main->transform().LookAt(centre);
    shot("level_course.png");
    // The listener refers to the local `failures`, so it has to go before the function returns.
    ScreenCapture::screenshotTaken.RemoveListener(token);
    return failures == 0 ? 0 : 1;
}
