/*
 * Builds small scenes, runs them through the renderer and checks the frame description it
 * produces, with no window needed. A test places cameras, cubes, lights or lines, calls Draw, then
 * reads the per-camera lists and totals in FrameData or the visibility flag on each renderer.
 * Quality level, layer, camera mode and light settings are changed between draws, and a later Draw
 * shows their effect. Several tests carry such settings from one step to the next, so the order of
 * their steps matters.
 */
#include <gtest/gtest.h>

#include "demo/SampleCity.h"
#include "demo/SampleVehicles.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/StaticBatching.h"
#include "platform/render/VectorLine.h"
#include "platform/runtime/Layers.h"
#include "support/RenderTestScene.h"

namespace {

class RenderSystemTest : public RenderTestScene {};

TEST_F(RenderSystemTest, CullingByMaskDistanceAndView) {
    struct Case {
        const char* what;
        glm::vec3 position;
        int layer;
        bool drawn;
    };
    Camera* camera = AddCamera({0, 2, 0}, {0, 2, 10});
    // This mask holds every layer but 9. Layer 8 alone gets a shorter limit of 40 m, so the same
    // layer passes at 30 m and fails at 60 m.
    camera->cullingMask = ~(1u << 9);
    camera->layerCullDistances[8] = 40.0f;
    const Case cases[] = {
        {"ahead", {0, 2, 20}, 0, true},
        {"behind the camera", {0, 2, -20}, 0, false},
        {"far off to the side", {200, 2, 20}, 0, false},
        {"layer outside the mask", {0, 2, 20}, 9, false},
        {"within its layer's cull distance", {0, 2, 30}, 8, true},
        {"beyond its layer's cull distance", {0, 2, 60}, 8, false},
        {"beyond the far plane", {0, 2, 1200}, 0, false},
    };
    std::vector<MeshRenderer*> cubes;
    // Cubes are added in the order of the table, so cubes[i] belongs to cases[i] below.
    for (const Case& c : cases)
        cubes.push_back(AddCube(c.position, nullptr, c.layer));
    const FrameData& frame = Draw();
    ASSERT_EQ(frame.cameras.size(), 1u);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cubes[i]->isVisible(), cases[i].drawn) << cases[i].what;
    }
    // Two of the seven cases expect a drawn cube, and the other five must be counted as culled. A
    // new case has to change these totals too.
    EXPECT_EQ(frame.cameras[0].opaque.size(), 2u);
    EXPECT_EQ(frame.stats.visibleRenderers, 2);
    EXPECT_EQ(frame.stats.culledRenderers, 5);
}

TEST_F(RenderSystemTest, TheQualityLevelSetsHowFarTheCityIsDrawn) {
    // The far plane (1000 m) and a layer's cull distance (100 m) shrink to the
    // level's share of them; a map's orthographic camera always sees all.
    Camera* camera = AddCamera({0, 2, 0}, {0, 2, 10});
    camera->layerCullDistances[8] = 100.0f;
    MeshRenderer* building = AddCube({0, 2, 10});
    // At 20 m a side the building spans about 19 pixels even at 1150 m, far above the smallest
    // size any level draws. Without this scale the size rule could hide it and the distance rule
    // would not be what is tested.
    building->transform().SetLocalScale(glm::vec3(20.0f));
    struct Case {
        int quality;
        float distance;
        int layer;
        bool drawn;
    };
    // Pairs of distances bracket each limit: level 0 draws at 450 m but not at 600, level 1 at 600
    // but not at 700. Level 3 reaches past the camera's own values, drawing at 1150 m with a 1000
    // m far plane and at 115 m with a 100 m layer limit.
    const Case cases[] = {
        {0, 450, 0, true}, {0, 600, 0, false}, {1, 600, 0, true}, {1, 700, 0, false},
        {2, 950, 0, true}, {3, 1150, 0, true}, {0, 45, 8, true},  {0, 55, 8, false},
        {3, 115, 8, true}, {2, 115, 8, false},
    };
    for (const Case& c : cases) {
        QualitySettings::SetQualityLevel(c.quality);
        building->gameObject()->layer = c.layer;
        building->transform().SetPosition({0, 2, c.distance});
        Draw();
        EXPECT_EQ(building->isVisible(), c.drawn)
            << "quality " << c.quality << " at " << c.distance << " m on layer " << c.layer;
    }
    // The last case leaves level 2 set, which makes this the medium fog. A case added at the end
    // with another level would shift the baseline.
    const float fogAtMedium = Draw().fogDensity;
    QualitySettings::SetQualityLevel(0);
    EXPECT_GT(Draw().fogDensity, fogAtMedium) << "a shorter view thickens the fog";
    QualitySettings::SetQualityLevel(0);
    camera->orthographic = true;
    camera->orthographicSize = 50.0f;
    // The last case left the building on layer 8 with its 100 m limit. Layer 0 has none, so only
    // the far plane is tested at 700 m, a distance beyond what level 0 drew in perspective.
    building->gameObject()->layer = 0;
    building->transform().SetPosition({0, 2, 700});
    Draw();
    EXPECT_TRUE(building->isVisible()) << "the map draws to its far plane";
}

TEST_F(RenderSystemTest, MeshesTooSmallToSeeAreNotDrawn) {
    // A 10 cm cube spans 0.173 m corner to corner; at 60 degrees of view on
    // 720 rows that is 108 / distance pixels. The quality levels draw
    // nothing smaller than 3, 2, 1.5 and 1 pixels.
    Camera* camera = AddCamera({0, 2, 0}, {0, 2, 10});
    MeshRenderer* cube = AddCube({0, 2, 10});
    struct Case {
        int quality;
        float scale;
        float distance;
        bool drawn;
    };
    // Each pair straddles its level's threshold. At level 0, 108 / 30 = 3.6 pixels passes the
    // limit of 3 and 108 / 40 = 2.7 does not; at level 2, 108 / 70 = 1.54 passes 1.5 and 108 / 80
    // = 1.35 does not.
    const Case cases[] = {
        {0, 0.1f, 30, true},   {0, 0.1f, 40, false}, {1, 0.1f, 50, true},  {1, 0.1f, 60, false},
        {2, 0.1f, 70, true},   {2, 0.1f, 80, false}, {3, 0.1f, 100, true}, {3, 0.1f, 120, false},
        {0, 10.0f, 450, true},  // a building down the road: 24 pixels
    };
    for (const Case& c : cases) {
        QualitySettings::SetQualityLevel(c.quality);
        cube->transform().SetLocalScale(glm::vec3(c.scale));
        cube->transform().SetPosition({0, 2, c.distance});
        Draw();
        EXPECT_EQ(cube->isVisible(), c.drawn)
            << "quality " << c.quality << ", " << c.scale << " m at " << c.distance << " m";
    }
    cube->transform().SetLocalScale(glm::vec3(0.1f));
    // Seen from above on a map 1 km across, the cube is a tenth of a pixel.
    QualitySettings::SetQualityLevel(2);
    camera->orthographic = true;
    // The size is half the height of the view, so 1000 m fall on 720 rows, or 0.72 pixels per
    // metre whatever the distance. The small cube gets 0.173 * 0.72 = 0.12 pixels and the 2 m cube
    // 3.46 * 0.72 = 2.5, on either side of the medium limit of 1.5.
    camera->orthographicSize = 500.0f;
    camera->transform().SetPosition({0, 100, 40});
    // Aiming a centimetre ahead in z keeps the view from being exactly vertical, so its heading on
    // the map stays defined.
    camera->transform().LookAt({0, 2, 40.01f});
    cube->transform().SetPosition({0, 2, 40});
    Draw();
    EXPECT_FALSE(cube->isVisible());
    cube->transform().SetLocalScale(glm::vec3(2.0f));
    Draw();
    EXPECT_TRUE(cube->isVisible()) << "a 2 m cube spans two and a half";
}

TEST_F(RenderSystemTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    AddCamera({0, 2, 0}, {0, 2, 10});
    MeshRenderer* off = AddCube({0, 2, 10});
    MeshRenderer* hidden = AddCube({1, 2, 10});
    AddCube({-1, 2, 10});
    // The two ways of hiding are tested together: a disabled component on an active object, and an
    // enabled component on an inactive object. Undoing both must bring all three cubes back.
    off->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    EXPECT_EQ(Draw().cameras[0].opaque.size(), 1u);
    off->SetEnabled(true);
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(Draw().cameras[0].opaque.size(), 3u);
}

TEST_F(RenderSystemTest, CountsDrawCallsPerSubMeshAndSortsBlendedBackToFront) {
    AddCamera({0, 2, 0}, {0, 2, 10});
    auto glass = Material::Create(ShaderKind::Glass, "Glass");
    MeshRenderer* near = AddCube({0, 2, 8}, glass);
    MeshRenderer* far = AddCube({0, 2, 30}, glass);
    MeshBuilder b;
    b.AddBox(glm::vec3(0), glm::vec3(1));
    // Boxes added from here on go into sub-mesh 1. The two materials set below match the
    // sub-meshes by index, giving one opaque draw each.
    b.SetSubMesh(1);
    b.AddBox(glm::vec3(0, 1, 0), glm::vec3(0.5f));
    GameObject* twoParts = GameObject::Create("TwoParts");
    twoParts->transform().SetPosition({2, 2, 15});
    auto* r = twoParts->AddComponent<MeshRenderer>();
    r->SetMesh(b.Build("TwoParts"));
    r->SetSharedMaterials({Material::Create(ShaderKind::Lit), Material::Create(ShaderKind::Lit)});

    const FrameData& frame = Draw();
    const CameraFrame& view = frame.cameras[0];
    EXPECT_EQ(view.opaque.size(), 2u) << "one draw per sub-mesh";
    ASSERT_EQ(view.transparent.size(), 2u);
    EXPECT_EQ(view.transparent[0].mesh, far->mesh().get());
    EXPECT_EQ(view.transparent[1].mesh, near->mesh().get());
    EXPECT_EQ(frame.stats.drawCalls, 2 + 2 + 1) << "meshes plus the sky";
    // Four boxes of 12 triangles are drawn: two glass cubes and the two parts of the third object.
    // The sky counts as a draw call but adds no triangles here.
    EXPECT_EQ(frame.stats.triangles, 12 * 4);
}

// Front is added before Back but has the higher depth, so creation order and drawing order differ.
// The map camera has no depth set and still comes first, because it draws to a texture.
TEST_F(RenderSystemTest, TextureCamerasDrawFirstThenTheScreenByDepth) {
    Camera* front = AddCamera({0, 2, 0}, {0, 2, 10}, "Front");
    front->depth = 5;
    Camera* back = AddCamera({0, 2, 0}, {0, 2, 10}, "Back");
    back->depth = -1;
    Camera* map = AddCamera({0, 300, 0}, {0, 0, 0}, "Map");
    map->orthographic = true;
    map->targetTexture = RenderTexture::Create(256, 128);
    const FrameData& frame = Draw();
    ASSERT_EQ(frame.cameras.size(), 3u);
    EXPECT_EQ(frame.cameras[0].camera, map);
    // The viewport comes from the size of the target texture, not from the screen.
    EXPECT_EQ(frame.cameras[0].viewport, glm::ivec4(0, 0, 256, 128));
    EXPECT_EQ(frame.cameras[1].camera, back);
    EXPECT_EQ(frame.cameras[2].camera, front);
    // Being main does not depend on depth: Back draws earlier, yet Front was added first.
    EXPECT_EQ(Camera::main(), front) << "the first enabled main camera on the screen";
}

TEST_F(RenderSystemTest, PicksTheNearestLightsUpToTheQualityLevel) {
    AddCamera({0, 2, 0}, {0, 2, 10});
    for (int i = 0; i < 12; ++i) {
        GameObject* o = GameObject::Create("Lamp");
        // The lamps stand at z = 5, 15 and so on up to 115, twelve in all, more than the eight
        // this level allows.
        o->transform().SetPosition({0, 5, 5.0f + 10.0f * static_cast<float>(i)});
        auto* light = o->AddComponent<Light>();
        light->type = LightType::Point;
        light->range = 8.0f;
    }
    GameObject* dark = GameObject::Create("Off");
    // This lamp is nearer to the camera than the others. If zero intensity were not filtered out,
    // it would take the front place with z = 1 and use up one of the slots.
    dark->transform().SetPosition({0, 5, 1});
    auto* off = dark->AddComponent<Light>();
    off->type = LightType::Point;
    off->intensity = 0.0f;
    const FrameData& frame = Draw();
    ASSERT_EQ(frame.cameras[0].lights.size(), 8u);
    EXPECT_FLOAT_EQ(frame.cameras[0].lights.front().position.z, 5.0f)
        << "nearest first, unlit lamps skipped";
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(Draw().cameras[0].lights.size(), 2u);
}

TEST_F(RenderSystemTest, SunShadowsOnlyFromMediumQualityAndByDay) {
    AddCamera({0, 2, 0}, {0, 2, 10});
    AddCube({0, 2, 10});
    GameObject* sunObject = GameObject::Create("Sun");
    auto* sun = sunObject->AddComponent<Light>();
    sun->type = LightType::Directional;
    sunObject->transform().SetRotation(Rotations::Euler(50, 0, 0));
    EXPECT_TRUE(Draw().cameras[0].shadows);
    // The single cube is the only caster, so the shadow pass makes one draw call.
    EXPECT_EQ(render->LastFrameStats().shadowDrawCalls, 1);
    QualitySettings::SetQualityLevel(1);
    EXPECT_FALSE(Draw().cameras[0].shadows);
    // Shadows have to be possible again before the night check; at level 1 they would be missing
    // whatever the sun did.
    QualitySettings::SetQualityLevel(2);
    // Night the way the game makes it: the sun turned upwards, its alpha 0.
    sunObject->transform().SetRotation(Rotations::Euler(-50, 0, 0));
    sun->color.w = 0.0f;
    const FrameData& night = Draw();
    EXPECT_FALSE(night.cameras[0].shadows);
    EXPECT_EQ(night.sunRadiance, glm::vec3(0.0f));
}

TEST_F(RenderSystemTest, DayAndNightBlendTheSceneLightingByIsDay) {
    AddCamera({0, 2, 0}, {0, 2, 10});
    const RenderSettings& rs = RenderSettings::Current();
    // The global is 1 for full day and 0 for full night. At these two ends the blend must give the
    // scene's own colours exactly, hence the equality checks without a tolerance.
    Shader::SetGlobalFloat("_IS_DAY", 1.0f);
    EXPECT_EQ(Draw().ambientSky, rs.ambientSkyDay);
    Shader::SetGlobalFloat("_IS_DAY", 0.0f);
    const FrameData& night = Draw();
    EXPECT_EQ(night.ambientSky, rs.ambientSkyNight);
    EXPECT_EQ(night.fogColor, rs.fogColorNight);
    EXPECT_FLOAT_EQ(night.isDay, 0.0f);
}

TEST_F(RenderSystemTest, StaticBatchingMergesByMaterialAndKeepsEveryTriangle) {
    AddCamera({0, 40, -60}, {0, 0, 40});
    GameObject* root = GameObject::Create("Scenery");
    auto red = Material::Create(ShaderKind::Lit, "Red");
    auto blue = Material::Create(ShaderKind::Lit, "Blue");
    for (int i = 0; i < 40; ++i) {
        // Ten columns and four rows, 3 m apart, with alternating materials give 20 cubes of each
        // colour.
        MeshRenderer* r =
            AddCube({static_cast<float>(i % 10) * 3.0f, 0, static_cast<float>(i / 10) * 3.0f},
                    i % 2 ? red : blue);
        // Combine is given only the root, so the cubes have to hang below it to be merged.
        r->transform().SetParent(&root->transform());
    }
    const FrameData& before = Draw();
    // Both figures are copied out before the next Draw, so the comparison does not depend on
    // whether that call reuses the frame behind the reference.
    const int drawsBefore = static_cast<int>(before.cameras[0].opaque.size());
    const int trianglesBefore = before.stats.triangles;
    // All 40 cubes must be in view here; if some were culled, the triangle totals before and after
    // merging could not be compared.
    EXPECT_EQ(drawsBefore, 40);
    // The result is the number of merged renderers, one per material, and not the number of cubes
    // that went in.
    EXPECT_EQ(StaticBatching::Combine(*root), 2);
    const FrameData& after = Draw();
    EXPECT_EQ(after.cameras[0].opaque.size(), 2u);
    EXPECT_EQ(after.stats.triangles, trianglesBefore);
    EXPECT_EQ(StaticBatching::Combine(*root), 0) << "merged renderers are not merged twice";
}

TEST_F(RenderSystemTest, TheSampleCityDrawsInAtMostThreeHundredCalls) {
    GameObject* sunObject = GameObject::Create("Sun");
    sunObject->AddComponent<Light>()->type = LightType::Directional;
    sunObject->transform().SetRotation(Rotations::Euler(50, -35, 0));
    const SampleCity city = SampleCityBuilder::Build();
    EXPECT_GT(city.buildings, 20);
    SampleBus bus = SampleVehicles::SpawnBus(BusStyle{});
    // The fixed indices need a bus lane of at least 91 points: the bus stands at 40, the cars at
    // 60, 70, 80 and 90, and the views use 30 and 80.
    bus.root->transform().SetPosition(city.busLane[40]);
    for (int i = 0; i < 4; ++i)
        SampleVehicles::SpawnCar(CarStyle{})->transform().SetPosition(city.busLane[60 + i * 10]);
    Camera* camera = AddCamera({0, 0, 0}, {1, 0, 0});
    // The highest level sees farthest and drops the fewest small meshes, so it is the hardest case
    // for the limit on draw calls.
    QualitySettings::SetQualityLevel(3);
    // Street level along the avenue, and high above the whole city.
    const std::pair<glm::vec3, glm::vec3> views[] = {
        {city.busLane[30] + glm::vec3(0, 5, 0), city.busLane[80]},
        {glm::vec3(-80, 90, -100), glm::vec3(170, 0, 170)},
        {glm::vec3(165, 700, 165), glm::vec3(165, 0, 166)},
    };
    for (const auto& [eye, target] : views) {
        camera->transform().SetPosition(eye);
        camera->transform().LookAt(target);
        const RenderStats stats = Draw().stats;
        EXPECT_LE(stats.drawCalls, 300) << "from " << eye.x << ", " << eye.y << ", " << eye.z;
        // A lower bound as well, so that a view that missed the city could not pass with few
        // calls.
        EXPECT_GT(stats.triangles, 10000);
    }
}

TEST_F(RenderSystemTest, LinesParticlesAndFlaresBecomeOneBatchEach) {
    const int mapLayer = 20;
    Layers::SetLayerName(mapLayer, "Map");
    Camera* camera = AddCamera({0, 2, 0}, {0, 2, 10});
    // The two masks are complements: the street camera sees everything except layer 20 and the map
    // camera sees layer 20 alone. Each line must therefore turn up in just one of the views.
    camera->cullingMask = ~(1u << mapLayer);
    Camera* map = AddCamera({0, 300, 10}, {0, 0, 10}, "MapCamera");
    map->orthographic = true;
    map->targetTexture = RenderTexture::Create(128, 128);
    map->cullingMask = 1u << mapLayer;

    VectorLine route("GPSTrack", std::vector<glm::vec3>{{0, 200, 0}, {0, 200, 20}, {10, 200, 30}},
                     nullptr, 10.0f);
    route.layer = mapLayer;
    route.Draw3D();
    // Points in two dimensions make this a screen line. It ends up in the frame's canvasLines and
    // in no camera's sprite list.
    VectorLine hint("RectLine 0", std::vector<glm::vec2>{{10, 10}, {100, 10}, {100, 50}}, nullptr,
                    4.0f);
    hint.Draw();
    GameObject* lineObject = GameObject::Create("Line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    line->SetSharedMaterial(Material::Create(ShaderKind::Line));
    line->SetPositions({{-1, 1, 10}, {1, 1, 10}, {1, 3, 12}});
    GameObject* rainObject = GameObject::Create("Rain");
    rainObject->transform().SetPosition({0, 8, 12});
    auto* rain = rainObject->AddComponent<ParticleSystem>();
    rain->SetSharedMaterial(Material::Create(ShaderKind::Particle));
    rain->emissionRate = 500.0f;
    for (int i = 0; i < 2; ++i) {
        GameObject* lamp = GameObject::Create("Flare");
        lamp->transform().SetPosition({static_cast<float>(i), 4, 15});
        lamp->AddComponent<LensFlare>();
    }
    const FrameData& frame = Draw();
    ASSERT_EQ(frame.cameras.size(), 2u);
    const CameraFrame& mapView = frame.cameras[0];
    const CameraFrame& street = frame.cameras[1];
    ASSERT_EQ(mapView.sprites.size(), 1u) << "the map sees its route line only";
    // Three route points make two segments, each a quad of two triangles with six vertices, so 12
    // in all.
    EXPECT_EQ(mapView.sprites[0].vertices.size(), 2u * 6u);
    std::vector<ShaderKind> kinds;
    for (const SpriteBatch& batch : street.sprites)
        kinds.push_back(batch.kind);
    EXPECT_EQ(kinds.back(), ShaderKind::Flare) << "flares last, one batch for all";
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ShaderKind::Line), 1)
        << "the map line stays off the street view";
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ShaderKind::Particle), 1);
    ASSERT_EQ(frame.canvasLines.size(), 1u);
    EXPECT_EQ(frame.canvasLines[0].points.size(), 3u);
    // The route was handed over by one Draw3D call and would go on being drawn in later frames;
    // clearing active is what takes it out.
    route.active = false;
    EXPECT_TRUE(Draw().cameras[0].sprites.empty()) << "a hidden line is not drawn";
}

TEST_F(RenderSystemTest, ScreenshotsWithoutAWindowReportFailure) {
    AddCamera({0, 2, 0}, {0, 2, 10});
    std::vector<std::pair<std::string, bool>> taken;
    // The lambda writes to a local vector by reference, so the listener is removed again before
    // the vector goes away.
    auto token = ScreenCapture::screenshotTaken.AddListener(
        [&](const std::string& path, bool ok) { taken.emplace_back(path, ok); });
    ScreenCapture::CaptureScreenshot("/tmp/citybus-headless-shot");
    Draw();
    ScreenCapture::screenshotTaken.RemoveListener(token);
    // A request that cannot be met is still answered once, within the Draw that follows it, with
    // the full path and false. Callers waiting for the event are not left hanging.
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].first, "/tmp/citybus-headless-shot.png");
    EXPECT_FALSE(taken[0].second);
    EXPECT_TRUE(render->IsHeadless());
}

}  // namespace
