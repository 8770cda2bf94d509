/*
 * Checks the camera's conversions between world, viewport and screen space, and how a target
 * texture changes its pixel size. RenderTestScene supplies a 1280 x 720 screen, and AddCamera
 * takes a position and a point to look at. Screen coordinates start at the bottom left, with z
 * holding the distance in front, which is what lets a screen point be turned back into a world
 * point.
 */
#include <gtest/gtest.h>

#include "support/RenderTestScene.h"

namespace {

class CameraTest : public RenderTestScene {};

TEST_F(CameraTest, ScreenPointsFollowTheLeftHandedFrame) {
    Camera* camera = AddCamera({0, 0, 0}, {0, 0, 10});
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f) << "z is the distance in front";
    EXPECT_GT(camera->WorldToScreenPoint({3, 0, 10}).x, 640.0f) << "+x is to the right";
    EXPECT_GT(camera->WorldToScreenPoint({0, 3, 10}).y, 360.0f) << "+y is up, from the bottom";
    // The top edge of a 60 degree view at 10 m.
    const float top = 10.0f * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(camera->WorldToViewportPoint({0, top, 10}).y, 1.0f, 1e-4f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    struct Case {
        bool orthographic;
        glm::vec3 world;
    };
    Camera* camera = AddCamera({5, 20, -3}, {30, 0, 40});
    for (const Case& c :
         {Case{false, {12, 3, 25}}, Case{true, {12, 3, 25}}, Case{false, {-4, 0, 8}}}) {
        camera->orthographic = c.orthographic;
        camera->orthographicSize = 30.0f;
        const glm::vec3 screen = camera->WorldToScreenPoint(c.world);
        const glm::vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, c.world), 0.0f, 1e-3f)
            << (c.orthographic ? "orthographic" : "perspective");
        const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
        const glm::vec3 toPoint = c.world - ray.origin;
        // With a unit direction, the length of this cross product is the point's distance from the
        // line of the ray, wherever the ray starts.
        EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0.0f, 1e-2f)
            << "the ray passes the point";
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    // The small z offset keeps the view from being exactly vertical, where world up could not fix
    // the camera's own up direction.
    Camera* camera = AddCamera({0, 100, 0}, {0, 0, 0.001f});
    camera->orthographic = true;
    camera->orthographicSize = 50.0f;
    const glm::vec3 edge = camera->WorldToViewportPoint(camera->transform().Position() +
                                                        camera->transform().Up() * 50.0f +
                                                        camera->transform().Forward() * 10.0f);
    EXPECT_NEAR(edge.y, 1.0f, 1e-4f);
}

TEST_F(CameraTest, TargetTextureSetsThePixelSize) {
    Camera* camera = AddCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(camera->pixelWidth(), 1280);
    // The size comes from the texture times the rect's width and height: 300 * 0.5 = 150 and 200 *
    // 1.0 = 200.
    camera->targetTexture = RenderTexture::Create(300, 200);
    camera->rect = glm::vec4(0, 0, 0.5f, 1.0f);
    EXPECT_EQ(camera->pixelWidth(), 150);
    EXPECT_EQ(camera->pixelHeight(), 200);
    EXPECT_EQ(Camera::main(), nullptr) << "a camera drawing into a texture is not the main one";
}

}  // namespace
