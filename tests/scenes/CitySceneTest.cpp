// The city scene as the free drive, headless runs and tests build it: the
// first city of the catalogue, the bus on its lane or at the garage, the
// lines and passengers of a city with stops, and views that draw all of it
// without changing anything of the game.
#include <filesystem>
#include <fstream>

#include "busline/BusManager.h"
#include "busline/BusNPC.h"
#include "busline/BusStop.h"
#include "busline/LinesManager.h"
#include "busline/view/PassengerView.h"
#include "busline/view/StopBayView.h"
#include "platform/animation/Animator.h"
#include "platform/math/Rotations.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/FigureAnimator.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Scene.h"
#include "roads/OrvPedestrian.h"
#include "roads/OrvRoadManager.h"
#include "roads/TrafficCarLook.h"
#include "roads/view/CarView.h"
#include "roads/view/CityView.h"
#include "roads/view/PedestrianView.h"
#include "scenes/CityScene.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/KeyboardInput.h"
#include "vehicle/view/BusView.h"

namespace {

namespace fs = std::filesystem;

// Runs a game world with a headless renderer, so that views can be built and inspected without a
// window. The content folder, the resource cache, the input axes and the rendering globals outlive
// a single test, so whatever a test changes there has to be put back in TearDown.
class CitySceneTest : public BusGameTest {
protected:
    // One test calls TearDown and SetUp again in its middle to start a second game, so both must
    // leave the fixture usable when they are repeated.
    void SetUp() override {
        BusGameTest::SetUp();
        engine->AddSystem(RenderSystem::CreateHeadless());
        // Looked up on each SetUp: a pointer kept from before a TearDown would belong to the
        // earlier game.
        scene = SceneManager::GetActiveScene();
    }
    void TearDown() override {
        Input::SetAxis("Throttle", 0.0f);
        // The folder goes back before the cache is emptied. Resources are kept by name, so without
        // the clearing a later test could get this test's files under the names of the game's own.
        Resources::SetContentDir(contentDir);
        Resources::ClearCache();
        BusGameTest::TearDown();
        RenderSettings::Reset();
        Shader::ResetGlobals();
        MaterialLibrary::Clear();
    }

    /// A content folder of the game's own content with `cities/` of the
    /// test's making.
    fs::path OwnContent() {
        const fs::path folder = root_ / "content";
        fs::create_directories(folder / "cities");
        // The game's folders are linked, not copied: writing below one of these links would change
        // the game's real content. A test that wants its own version of such a folder has to
        // remove the link first.
        for (const fs::directory_entry& entry : fs::directory_iterator(contentDir)) {
            // `cities` is left out because it already exists here as a real, empty folder, which
            // the test fills itself.
            if (entry.path().filename() != "cities")
                fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
        }
        Resources::SetContentDir(folder.string());
        Resources::ClearCache();
        return folder;
    }

    /// The fixture city "lines", baked into `content`'s cities.
    void AddLinesCity(const fs::path& content) {
        // Throws if the file is already there, so it can be called once for a content folder.
        fs::copy_file(CITYBUS_TEST_FIXTURES_DIR "/cities/lines.json",
                      content / "cities/lines.json");
        CityFile::City city;
        std::string error, text;
        // A failed ASSERT leaves just this helper, not the test that called it; the caller then
        // goes on without a baked city.
        ASSERT_TRUE(CityFile::Load((content / "cities/lines.json").string(), city, error)) << error;
        ASSERT_TRUE(BusManager::GamePipeline().Run(city, text, error)) << error;
        // The stream is a temporary: it is closed at the end of this statement, so the file is
        // complete when the scene is built.
        std::ofstream(content / "cities/lines.baked.json", std::ios::binary) << text;
    }

    // A failed build is reported but does not end the test. The parts come back in whatever state
    // the build left them, so pointers need a check before use.
    CityScene::Parts Build(const std::string& city, bool views) {
        CityScene::Options options;
        options.city = city;
        options.views = views;
        CityScene::Parts parts;
        std::string error;
        EXPECT_TRUE(CityScene::Build(*scene, options, parts, error)) << error;
        return parts;
    }

    /// Drives the bus with the throttle held for `frames`.
    void Drive(Vehicle& bus, int frames) {
        // The bus is selected and given one frame before it is activated, and the component that
        // reads the throttle axis is added last. Each call creates another "Keys" object, so drive
        // once per scene.
        GameEvents::GetInstance()->VehicleSelected(&bus);
        Frames(1);
        bus.Activate();
        GameObject::Create("Keys")->AddComponent<KeyboardInput>();
        Input::SetAxis("Throttle", 1.0f);
        Frames(frames);
        // The axis keeps its value until it is set again; without this the bus would go on
        // accelerating in later frames.
        Input::SetAxis("Throttle", 0.0f);
    }

    // Walks down from the scene's root objects. The `true` takes in inactive objects as well,
    // which matters for cars waiting in the pool; callers that want the active ones filter them
    // out themselves.
    template <class T>
    std::vector<T*> AllOf() {
        std::vector<T*> all;
        for (int i = 0; i < scene->RootCount(); ++i) {
            for (T* found : scene->Root(i)->GetComponentsInChildren<T>(true))
                all.push_back(found);
        }
        return all;
    }

    // Read when the fixture is constructed, before a test can switch folders, so it holds the
    // folder that TearDown has to restore.
    std::string contentDir = Resources::ContentDir();
    // Not owned by the fixture; SetUp fills it in from the scene manager.
    Scene* scene = nullptr;
};

// The choice falls back to the test town when the catalogue leads to no city file. The steps go
// through the game's own content, a folder without cities, a catalogue naming a real city, and one
// naming a missing file.
TEST_F(CitySceneTest, TheFirstCityIsTheCataloguesFirstElseTheTestTown) {
    EXPECT_TRUE(Resources::Exists(CityScene::FirstCity() + ".json"));
    EXPECT_EQ(CityScene::FirstBus(), "buses/bus1");
    const fs::path content = OwnContent();
    // The new `cities` folder is still empty here, so the fallback is a fixed name, returned
    // without a matching file in that folder.
    EXPECT_EQ(CityScene::FirstCity(), "cities/testtown") << "no catalogue of cities";
    AddLinesCity(content);
    // Removes the link, not the folder it points to. If the link stayed, the files written below
    // would land in the game's own catalogue.
    fs::remove(content / "catalogue");
    fs::create_directories(content / "catalogue/cities");
    std::ofstream(content / "catalogue/citieslist.json")
        << R"({ "cities": ["catalogue/cities/lines"] })";
    std::ofstream(content / "catalogue/cities/lines.json") << R"({ "cityFile": "cities/lines" })";
    Resources::ClearCache();
    EXPECT_EQ(CityScene::FirstCity(), "cities/lines");
    std::ofstream(content / "catalogue/cities/lines.json") << R"({ "cityFile": "cities/gone" })";
    // The same file name now has other text, and the cached copy would still name "cities/lines".
    Resources::ClearCache();
    EXPECT_EQ(CityScene::FirstCity(), "cities/testtown") << "a city file that is not there";
}

TEST_F(CitySceneTest, TheBusStandsOnTheFirstLaneOnGroundItCanDriveOn) {
    const CityScene::Parts parts = Build("cities/testtown", false);
    ASSERT_NE(parts.roads, nullptr);
    ASSERT_NE(parts.bus, nullptr);
    EXPECT_EQ(parts.cityName, "testtown");
    EXPECT_EQ(parts.view, nullptr);
    EXPECT_NE(parts.lines, nullptr) << "testtown has its stops";
    EXPECT_EQ(parts.bus->GetComponent<BusView>(), nullptr);
    EXPECT_FALSE(parts.bus->garageSpawnPoint) << "testtown has no garage";
    const std::vector<int> near = parts.roads->GetNearestPoints(parts.spawnPosition, 1);
    ASSERT_FALSE(near.empty());
    // Compares the spawn position with the nearest lane point. The 15 leaves room for the spacing
    // of points along a lane, so this shows that the bus is near a lane rather than exactly on a
    // point.
    EXPECT_LT(glm::distance(parts.roads->Point(near[0]).position, parts.spawnPosition), 15.0f);
    const glm::vec3 start = parts.bus->transform().Position();
    Drive(*parts.bus, 150);
    const glm::vec3 end = parts.bus->transform().Position();
    EXPECT_NEAR(end.y, start.y, 0.3f) << "on the ground, not falling";
    // Turns the yaw into a direction: 0 degrees gives +z, 90 gives +x. The dot product below then
    // measures the distance along that direction alone, so sliding sideways adds nothing and
    // rolling backwards counts as negative.
    const glm::vec3 heading =
        Rotations::Euler(0.0f, parts.spawnYawDegrees, 0.0f) * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_GT(glm::dot(end - start, heading), 10.0f) << "driven off along the lane";
}

TEST_F(CitySceneTest, HousesAreSolidButTheDepotAndTheStreetsAreOpen) {
    const CityScene::Parts parts = Build("cities/harborcity", false);
    ASSERT_NE(parts.bus, nullptr);
    GameObject* colliders = GameObject::Find("SceneryColliders");
    ASSERT_NE(colliders, nullptr);
    EXPECT_GT(colliders->ChildCount(), 20);
    // No frame has run since the build, so the placed colliders are handed to the physics before
    // the queries below ask about them.
    Physics::SyncTransforms();
    const LayerMask buildings = LayerMask::Of(Layers::NameToLayer("Building"));
    // A sphere of radius 1 centred 1.5 above the ground reaches from 0.5 to 2.5, about where a
    // vehicle's body is, without touching the ground. The mask limits the query to buildings.
    EXPECT_FALSE(Physics::CheckSphere(parts.spawnPosition + glm::vec3(0, 1.5f, 0), 1.0f, buildings))
        << "the bus starts in the open depot";
    ASSERT_TRUE(parts.bus->garageSpawnPoint) << "and goes back there after a line";
    EXPECT_EQ(parts.bus->garageSpawnPoint->position, parts.spawnPosition);
    int blocked = 0;
    // Tests all lane points with the same sphere and counts the hits, so a failure shows how many
    // points are covered and not just that one is.
    for (int point = 0; point < parts.roads->PointCount(); ++point) {
        const glm::vec3 lane = parts.roads->Point(point).position + glm::vec3(0, 1.5f, 0);
        blocked += Physics::CheckSphere(lane, 1.0f, buildings) ? 1 : 0;
    }
    EXPECT_EQ(blocked, 0) << "lane points inside a house";
    const Transform& block = *colliders->transform().GetChild(0);
    RaycastHit hit;
    // Starts 100 above the block and reaches 200 down, well past its base. With the building mask
    // the ray cannot stop on anything else, so the height of the hit tells whether the block has a
    // raised, solid top.
    ASSERT_TRUE(Physics::Raycast(block.Position() + glm::vec3(0, 100, 0), glm::vec3(0, -1, 0), hit,
                                 200.0f, buildings));
    EXPECT_GT(hit.point.y, 1.0f) << "the ray stops on a roof, not on the ground";
}

TEST_F(CitySceneTest, WhatCannotBeBuiltIsNamed) {
    CityScene::Options options;
    CityScene::Parts parts;
    std::string error;
    options.city = "cities/nowhere";
    EXPECT_FALSE(CityScene::Build(*scene, options, parts, error));
    EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
    options.city = "cities/testtown";
    options.bus = "buses/nobus";
    // Emptied so that the message checked next can come only from the second build.
    error.clear();
    EXPECT_FALSE(CityScene::Build(*scene, options, parts, error));
    EXPECT_NE(error.find("nobus"), std::string::npos) << error;
}

// Plays the same 120 frames with and without views and compares the results exactly, without a
// tolerance. This holds only if both runs begin from the same state and the views touch neither
// the physics nor the shared random sequence.
TEST_F(CitySceneTest, DrawingTheCityChangesNothingOfTheGame) {
    struct Run {
        glm::vec3 position;
        glm::quat rotation;
        float nextRandom;
    };
    const auto run = [this](bool views) {
        const CityScene::Parts parts = Build("cities/testtown", views);
        EXPECT_EQ(parts.view != nullptr, views);
        Drive(*parts.bus, 120);
        // The next random number stands for the position in the sequence: had a view drawn even
        // one number, this value would differ between the runs.
        return Run{parts.bus->transform().Position(), parts.bus->transform().Rotation(),
                   Random::Value()};
    };
    const Run plain = run(false);
    // Ends the first game completely; otherwise the second run would share its scene with the
    // first bus.
    TearDown();
    SetUp();
    const Run drawn = run(true);
    EXPECT_EQ(plain.position, drawn.position);
    EXPECT_EQ(plain.rotation, drawn.rotation);
    EXPECT_EQ(plain.nextRandom, drawn.nextRandom) << "the views drew no random numbers";
}

TEST_F(CitySceneTest, StopsAndPassengersOfACityWithLinesAreDrawn) {
    AddLinesCity(OwnContent());
    const CityScene::Parts parts = Build("cities/lines", true);
    ASSERT_NE(parts.lines, nullptr);
    ASSERT_NE(parts.passengers, nullptr);
    // Gives the views time to make their child objects, which are looked up by name below.
    Frames(2);
    std::vector<BusStop*> stops = parts.lines->gameObject()->GetComponentsInChildren<BusStop>(true);
    ASSERT_EQ(stops.size(), 4u);
    BusStop* elm = nullptr;
    for (BusStop* stop : stops) {
        EXPECT_NE(stop->GetComponent<StopBayView>(), nullptr);
        EXPECT_EQ(stop->transform().Find("Shelter") != nullptr, !stop->isTerminal);
        EXPECT_NE(stop->transform().Find("StopSign"), nullptr);
        if (stop->busStopName == "Elm Street") elm = stop;
    }
    ASSERT_NE(elm, nullptr);
    GameObject* bay = elm->collider.Get();
    const Transform* marking = bay->transform().Find("BayMarking");
    ASSERT_NE(marking, nullptr);
    EXPECT_FALSE(bay->activeSelf()) << "the bay shows only when the stop is shown";
    elm->Show();
    Frames(1);
    // Kept by value, because the marking may be replaced when the bay changes size.
    const Bounds before = marking->gameObject()->GetComponent<MeshRenderer>()->WorldBounds();
    EXPECT_GT(before.Size().z, 12.0f) << "the bay runs along the road, north";
    // Fitted to another bus, the pieces move and the marking follows.
    Transform* top = bay->transform().Find("Top");
    // The bay's local x runs along the road, which is world z here. Moving the piece by 3 must
    // lengthen the marking by more than 2, leaving 1 for the way the marking is fitted to the
    // pieces.
    top->SetLocalPosition(top->LocalPosition() + glm::vec3(3.0f, 0.0f, 0.0f));
    Frames(1);
    // Looked up by name again, since the earlier pointer may belong to a marking that no longer
    // exists.
    const Transform* remade = bay->transform().Find("BayMarking");
    ASSERT_NE(remade, nullptr);
    EXPECT_GT(remade->gameObject()->GetComponent<MeshRenderer>()->WorldBounds().Size().z,
              before.Size().z + 2.0f);

    std::vector<BusNPC*> npcs = parts.passengers->GetComponentsInChildren<BusNPC>(true);
    ASSERT_FALSE(npcs.empty());
    for (BusNPC* npc : npcs)
        EXPECT_NE(npc->GetComponent<PassengerView>(), nullptr);
}

TEST_F(CitySceneTest, APassengersFigureFollowsItsAnimationState) {
    AddLinesCity(OwnContent());
    const CityScene::Parts parts = Build("cities/lines", true);
    ASSERT_NE(parts.passengers, nullptr);
    BusNPC* npc = parts.passengers->GetComponentsInChildren<BusNPC>(true).front();
    // Switched on by hand, so that the view updates whether or not the passenger has entered the
    // game yet.
    npc->gameObject()->SetActive(true);
    Frames(1);
    const Transform* figure = npc->transform().Find("PassengerView/Figure");
    ASSERT_NE(figure, nullptr);
    const FigureAnimator* pose = figure->gameObject()->GetComponent<FigureAnimator>();
    Animator* animator = npc->GetComponent<Animator>();
    struct Case {
        const char* state;
        FigureAnimator::Pose pose;
        bool lowered;
    };
    const Case cases[] = {{"Idle", FigureAnimator::Pose::Stand, false},
                          {"Walk", FigureAnimator::Pose::Walk, false},
                          {"Stairs", FigureAnimator::Pose::Climb, false},
                          {"SittingIdle", FigureAnimator::Pose::Sit, true}};
    for (const Case& c : cases) {
        animator->Play(c.state);
        Frames(1);
        EXPECT_EQ(pose->pose, c.pose) << c.state;
        // Sitting lowers the figure by more than 0.5 and the other states must not. The same
        // figure object is used through the whole loop, so this also covers coming from one pose
        // to the next.
        EXPECT_EQ(figure->LocalPosition().y < -0.5f, c.lowered) << "hips on the seat";
    }
}

}  // namespace

namespace {

TEST_F(CitySceneTest, TrafficRunsAndItsCarsAndPedestriansAreDrawn) {
    const CityScene::Parts parts = Build("cities/testtown", true);
    EXPECT_GT(parts.trafficCars, 0);
    EXPECT_GT(parts.pedestrians, 0);
    GameObject* camera = GameObject::Create("MainCamera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    // Stands 5 above and 12 back along world z, whichever way the bus faces, and looks at the
    // spawn position.
    camera->transform().SetPosition(parts.spawnPosition + glm::vec3(0.0f, 5.0f, -12.0f));
    camera->transform().LookAt(parts.spawnPosition);
    Frames(500);
    int driving = 0;
    for (TrafficCarLook* car : AllOf<TrafficCarLook>()) {
        ASSERT_NE(car->GetComponent<CarView>(), nullptr);
        // Cars waiting in the pool must have their view component, but the drawn parts are checked
        // only for cars that are out on the road.
        if (!car->gameObject()->ActiveInHierarchy()) continue;
        ++driving;
        const Transform* drawn = car->transform().Find("View");
        ASSERT_NE(drawn, nullptr);
        EXPECT_LT(glm::distance(drawn->Position(), car->transform().Position()), 1.0f);
        EXPECT_EQ(drawn->Find("Body")->gameObject()->GetComponent<MeshRenderer>()->mesh()->name,
                  "Car");
    }
    // Without this count the loop above would pass even if no car had ever been put on the road.
    EXPECT_GT(driving, 0) << "the spawn zone put cars on the roads";
    for (OrvPedestrian* walker : AllOf<OrvPedestrian>()) {
        EXPECT_NE(walker->GetComponent<PedestrianView>(), nullptr);
        EXPECT_NE(walker->transform().Find("Figure"), nullptr);
    }
}

// Needs no scene, since the shape follows from the model name alone. The limousine has no shape of
// its own here and is drawn as a sedan.
TEST(CarViewTest, ModelsNameTheirShapes) {
    struct Case {
        const char* model;
        CarShape shape;
    };
    const Case cases[] = {{"compact", CarShape::Hatchback},
                          {"sedan", CarShape::Sedan},
                          {"van", CarShape::Van},
                          {"taxi", CarShape::Taxi},
                          {"limousine", CarShape::Sedan}};
    for (const Case& c : cases)
        EXPECT_EQ(CarView::ShapeForModel(c.model), c.shape) << c.model;
}

}  // namespace
