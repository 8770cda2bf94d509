// The main camera's driving views of a drawn bus: stepping through the bus's
// cameras with their near planes, what the cab shows, the stop camera coming
// and going with the stop, the chase lagging behind a turn and kept out of
// walls, the look-around's limits, drags that coast out, pinches, the garage
// and the cab's turn round in reverse.
#include <cmath>

#include "busline/BusStop.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/math/Rotations.h"
#include "platform/render/Camera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/vehicle/Drivetrain.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/CameraConfiguration.h"
#include "vehicle/CameraMove.h"
#include "vehicle/ChangeCamera.h"
#include "vehicle/DesktopControls.h"
#include "vehicle/PinchRectangle.h"
#include "vehicle/VehicleCameraController.h"
#include "vehicle/detail/CameraMath.h"
#include "vehicle/view/BusView.h"

namespace {

using Mode = CameraConfiguration::Mode;

/// The bus models' cameras: the orbit chase the player turns and zooms, the
/// cab, the smooth chase that swings after the bus.
constexpr int kOrbit = 0;
// These are positions in bus->cameras, not modes: the cab's configuration has Mode::Orbit, while
// the one at kOrbit has Mode::SmoothFollowOrbit. The first test below pins that order.
constexpr int kCab = 1;
constexpr int kFollow = 2;

// A spawned bus with its view, a headless renderer and a main camera under the controller being
// tested. Tests drive the controller through game events or its handlers, run frames to let the
// view settle, and read the camera's transform or the controller's orbit values.
class VehicleCameraControllerTest : public BusGameTest {
protected:
    void SetUp() override {
        BusGameTest::SetUp();
        engine->AddSystem(RenderSystem::CreateHeadless());
        // The 96 dots per inch come back in the drag test's expected turn, and the pinch test
        // places its fingers around the middle of this 1280 × 720 screen.
        Input::SetScreen({1280.0f, 720.0f}, 96.0f);
        auto profile = std::make_shared<GameProfiles::GameProfile>();
        // The reverse test's preference key, "RevCam_1", ends in this number.
        profile->profileNumber = 1;
        controller->currentProfile = profile;
        bus = SpawnBus("bus1");
        ASSERT_NE(bus, nullptr);
        view = bus->gameObject()->AddComponent<BusView>();
        GameObject* main = GameObject::Create("MainCamera");
        main->tag = "MainCamera";
        camera = main->AddComponent<Camera>();
        cameras = main->AddComponent<VehicleCameraController>();
        cameras->isInGarage = false;
        GameObject* map = GameObject::Create("OnboardMap");
        bus->onboardMap = map->AddComponent<Canvas>();
        // The listener captures the fixture and the event is static, so the token is kept for
        // TearDown to remove it; left in place, it would be called on a destroyed fixture.
        changes = GameEvents::OnVehicleCameraChange.AddListener(
            [this](bool inside) { announced.push_back(inside); });
        // Raised last, once the camera, the map and the listener exist, so that all of them take
        // part in the selection.
        GameEvents::GetInstance()->VehicleSelected(bus);
        Frames(2);
    }
    void TearDown() override {
        GameEvents::OnVehicleCameraChange.RemoveListener(changes);
        BusGameTest::TearDown();
        // Render settings and materials are static and would otherwise carry over into the next
        // test.
        RenderSettings::Reset();
        MaterialLibrary::Clear();
    }

    // Steps with ChangeCamera() until the index matches, so it passes through the views in between
    // and does nothing if the view is already shown. The index must be one of the bus's cameras,
    // or the loop has no end.
    void ShowCamera(int index) {
        while (cameras->GetCurrentCameraIndex() != index)
            cameras->ChangeCamera();
    }
    /// The camera's place in the drawn bus's frame.
    glm::vec3 InBusFrame() const {
        // Here x runs across the bus and z along it, with positive z ahead, so the checks do not
        // depend on where the bus stands or which way it faces.
        return view->ViewRoot()->InverseTransformPoint(camera->transform().Position());
    }
    // In degrees. Differences between two yaws need std::remainder, because the angle jumps where
    // the circle closes.
    float Yaw() const { return camera->transform().EulerAngles().y; }

    Vehicle* bus = nullptr;
    BusView* view = nullptr;
    Camera* camera = nullptr;
    VehicleCameraController* cameras = nullptr;
    // What each camera change announced, oldest first: true for a view from inside the bus.
    std::vector<bool> announced;
    Event<bool>::ListenerToken changes = 0;
};

TEST_F(VehicleCameraControllerTest, TheCameraKeyStepsThroughTheBusCamerasAndWrapsToTheFirst) {
    const std::vector<ObjectPtr<CameraConfiguration>>& list = bus->cameras;
    // An ASSERT, because the loop below indexes the first five entries.
    ASSERT_GE(list.size(), 5u) << "orbit chase, cab, smooth chase, door view, high view";
    const Mode modes[] = {Mode::SmoothFollowOrbit, Mode::Orbit, Mode::SmoothFollow, Mode::Fixed,
                          Mode::SmoothFollow};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(list[i]->mode, modes[i]) << list[i]->gameObject()->name;
    EXPECT_EQ(cameras->GetCurrentCameraIndex(), kOrbit);
    // Runs one step past the last camera to catch the wrap: with five cameras, i = 5 expects 5 % 5
    // = 0. The index, profile and lens are checked before the frame runs, so the switch has to set
    // them at once.
    for (std::size_t i = 1; i <= list.size(); ++i) {
        DesktopControls::OnNextCameraAction.Invoke();
        const int expected = static_cast<int>(i % list.size());
        ASSERT_EQ(cameras->GetCurrentCameraIndex(), expected);
        EXPECT_EQ(controller->currentProfile->cameraView, expected) << "the profile keeps it";
        EXPECT_FLOAT_EQ(camera->nearClipPlane, list[i % list.size()]->cameraNearClippingPlane);
        EXPECT_FLOAT_EQ(camera->fieldOfView, expected == kCab ? 65.0f : 60.0f);
        Frames(1);
    }
    // The last chosen view comes back when the bus is selected again.
    ShowCamera(kFollow);
    // The index has to come from the profile's cameraView, which the switching above kept up to
    // date.
    GameEvents::GetInstance()->VehicleSelected(bus);
    EXPECT_EQ(cameras->GetCurrentCameraIndex(), kFollow);
}

TEST_F(VehicleCameraControllerTest, TheCabShowsTheArmsAndTheMapAndTheOtherViewsTheDriver) {
    const int player = Layers::NameToLayer("Player");
    const int invisible = Layers::NameToLayer("Invisible");
    // The mask has one bit per layer, so a zero here means that the camera skips that layer.
    EXPECT_EQ(camera->cullingMask & (1u << invisible), 0u) << "nothing invisible is drawn";
    EXPECT_EQ(camera->cullingMask & Layers::GetMask({"Map"}), 0u) << "the map is the map's";
    // Drops what the selection in SetUp announced, leaving only the changes made by this test.
    announced.clear();
    ShowCamera(kCab);
    Frames(2);
    EXPECT_TRUE(cameras->isInside);
    EXPECT_TRUE(bus->handsVisible);
    // Arms and driver are shown and hidden by swapping layers: whatever sits on "Invisible" falls
    // outside the camera's mask. The map and the mirror are switched on and off as objects
    // instead.
    EXPECT_EQ(bus->driverArms->layer, player);
    EXPECT_EQ(bus->driverModel->layer, invisible);
    EXPECT_TRUE(bus->onboardMap->gameObject()->activeSelf());
    EXPECT_TRUE(bus->mirror->activeSelf()) << "the mirror shows in the cab";
    ASSERT_FALSE(announced.empty());
    EXPECT_TRUE(announced.back());
    const glm::vec3 eye = InBusFrame();
    EXPECT_LT(std::fabs(eye.x), view->style().widthMetres * 0.5f) << "inside the cab";
    EXPECT_GT(eye.z, 0.0f);
    // A dot product of two unit vectors above 0.9 keeps the view within about 26 degrees of
    // straight ahead.
    EXPECT_GT(glm::dot(camera->transform().Forward(), view->ViewRoot()->Forward()), 0.9f);

    ShowCamera(kFollow);
    Frames(1);
    EXPECT_FALSE(cameras->isInside);
    EXPECT_FALSE(bus->handsVisible);
    EXPECT_EQ(bus->driverArms->layer, invisible);
    EXPECT_EQ(bus->driverModel->layer, player);
    EXPECT_FALSE(bus->onboardMap->gameObject()->activeSelf());
    EXPECT_FALSE(bus->mirror->activeSelf());
    EXPECT_FALSE(announced.back());
}

TEST_F(VehicleCameraControllerTest, TheStopCameraComesInWithTheStopAndGoesWithItsPanel) {
    ShowCamera(kCab);
    // The button and the key do nothing while the stop is shown.
    GameObject* button = GameObject::Create("CameraButton");
    ChangeCamera* hudButton = button->AddComponent<ChangeCamera>();
    GameEvents::GetInstance()->VehicleEnterBusStop(bus);
    ASSERT_NE(cameras->Active(), nullptr);
    EXPECT_EQ(cameras->Active()->mode, Mode::BusStopCam);
    // The view to return to is remembered when the stop camera comes in.
    EXPECT_EQ(cameras->lastCamera, kCab);
    hudButton->Click();
    DesktopControls::OnNextCameraAction.Invoke();
    EXPECT_EQ(cameras->Active()->mode, Mode::BusStopCam);
    // Drifting out of the bay and back in announces the stop again.
    GameEvents::GetInstance()->VehicleEnterBusStop(bus);
    // The second announcement must not store the stop camera as the view to return to, or leaving
    // the stop would never bring the cab back.
    EXPECT_EQ(cameras->lastCamera, kCab);
    // Gives the stop camera time to settle before its place is measured.
    Frames(250);
    const glm::vec3 at = InBusFrame();
    const glm::vec3 door = bus->transform().Find("Doors/FrontDoor")->LocalPosition();
    EXPECT_GT(at.x, door.x) << "on the doors' side";
    EXPECT_GT(at.z, door.z) << "ahead of the front door";
    // Below -0.5 means turned more than 120 degrees away from the bus's heading.
    EXPECT_LT(glm::dot(camera->transform().Forward(), view->ViewRoot()->Forward()), -0.5f)
        << "looking back along the doors";

    GameEvents::GetInstance()->BusStopCameraChange();
    EXPECT_EQ(cameras->GetCurrentCameraIndex(), kCab);
    EXPECT_EQ(cameras->Active()->mode, Mode::Orbit);
    // Once back, the stop panel's call changes nothing.
    GameEvents::GetInstance()->BusStopCameraChange();
    EXPECT_EQ(cameras->GetCurrentCameraIndex(), kCab);
}

TEST_F(VehicleCameraControllerTest, TheChaseLagsBehindATurnAndKeepsItsDistance) {
    ShowCamera(kFollow);
    Frames(150);
    // Measures along the ground only; the camera's height above the bus would otherwise add to the
    // chase distance.
    const auto behind = [this] {
        const glm::vec3 d = view->ViewRoot()->Position() - camera->transform().Position();
        return glm::length(glm::vec2(d.x, d.z));
    };
    EXPECT_NEAR(behind(), VehicleCameraController::kDrivingChaseDistance, 0.5f);
    cameras->isInGarage = true;
    // Two frames are enough here: a new chase distance takes hold almost at once, unlike the turn
    // tested below.
    Frames(2);
    EXPECT_NEAR(behind(), VehicleCameraController::kGarageChaseDistance, 0.5f);
    cameras->isInGarage = false;
    Frames(2);

    const float before = Yaw();
    // Multiplying from the left turns the bus about the world's vertical axis, whatever its
    // rotation was before.
    bus->transform().SetRotation(Rotations::Euler(0.0f, 90.0f, 0.0f) * bus->transform().Rotation());
    Frames(1);
    // The remainder folds the difference into -180 to 180, so a yaw going from 10 to 350 counts as
    // 20 degrees, not 340.
    const float turned = std::fabs(std::remainder(Yaw() - before, 360.0f));
    EXPECT_GT(turned, 1.0f) << "it swings round";
    EXPECT_LT(turned, 20.0f) << "but not at once";
    Frames(200);
    EXPECT_NEAR(std::fabs(std::remainder(Yaw() - before, 360.0f)), 90.0f, 2.0f);
}

TEST_F(VehicleCameraControllerTest, TheChasePullsInBeforeAWallAndEasesOutOnceItIsGone) {
    ShowCamera(kFollow);
    Frames(150);
    const glm::vec3 free = camera->transform().Position();
    // The direction includes the camera's height, so the wall's centre lies on the line from the
    // bus to the camera.
    const glm::vec3 behind = glm::normalize(free - view->ViewRoot()->Position());
    GameObject* house = GameObject::Create("House");
    house->layer = Layers::NameToLayer("Building");
    house->transform().SetPosition(view->ViewRoot()->Position() + behind * 9.0f);
    // Leaving out the height keeps the wall upright while it faces the bus. At 2 deep and centred
    // 9 away, its near side is about 8 from the bus, and its 20 × 20 face is too large to see
    // round.
    house->transform().SetRotation(Rotations::LookRotation(glm::vec3(behind.x, 0, behind.z)));
    house->AddComponent<BoxCollider>()->SetSize(glm::vec3(20, 20, 2));
    // One frame only: pulling in may not be smoothed, or the camera would spend frames inside the
    // wall.
    Frames(1);
    EXPECT_TRUE(cameras->cameraBlocked);
    EXPECT_LT(glm::distance(camera->transform().Position(), view->ViewRoot()->Position()), 9.0f)
        << "before the wall at once";
    GameObject::Destroy(house);
    // After two frames the camera must still be well short of its free place; the 200 frames
    // further on let it arrive and clear the blocked flag.
    Frames(2);
    EXPECT_GT(glm::distance(camera->transform().Position(), free), 2.0f) << "it eases out";
    Frames(200);
    EXPECT_LT(glm::distance(camera->transform().Position(), free), 0.2f);
    EXPECT_FALSE(cameras->cameraBlocked);
}

TEST_F(VehicleCameraControllerTest, TheLookAroundIsHeldToItsLimitsUnlessItWraps) {
    ShowCamera(kCab);
    CameraConfiguration& cab = *bus->cameras[kCab];
    // With the limit on, a yaw of 150 is cut to maxYaw. With it off, the yaw wraps instead, so 370
    // becomes 10.
    cab.noYrotLimit = false;
    cameras->m_orbitX = 150.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(cameras->m_orbitX, cab.maxYaw);
    cab.noYrotLimit = true;
    cameras->m_orbitX = 370.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(cameras->m_orbitX, 10.0f);
    // The pitch is still held to maxPitch although noYrotLimit is set; that flag frees the yaw
    // alone.
    cameras->m_orbitY = 80.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(cameras->m_orbitY, cab.maxPitch);
    // The camera turns where the player looks, in place.
    cameras->m_orbitX = 90.0f;
    cameras->m_orbitY = 0.0f;
    const glm::vec3 eye = InBusFrame();
    Frames(3);
    EXPECT_LT(glm::distance(InBusFrame(), eye), 1e-3f);
    // A yaw of 90 looks out to the bus's right, while the eye stays within a thousandth of where
    // it was.
    EXPECT_GT(glm::dot(camera->transform().Forward(), view->ViewRoot()->Right()), 0.95f);
}

TEST_F(VehicleCameraControllerTest, ADragTurnsTheViewAndItsReleaseCoastsOut) {
    ShowCamera(kOrbit);
    // Run with an explicit 0.02 seconds, the same frame time that DragTurn gets below.
    engine->Frame(0.02f);
    const float start = cameras->m_orbitX;
    cameras->HandleTouchMoved({10.0f, 4.0f});
    // Only the 10 across goes into the yaw; the 4 upwards plays no part in it.
    const float step = CameraMath::DragTurn(10.0f, 100.0f, 1.0f, 0.02f, 96.0f, false);
    EXPECT_FLOAT_EQ(cameras->m_orbitX - start, step);
    cameras->HandleTouchEnded();
    // More than the 30 coasting steps, so the view has come to rest when it is read.
    Frames(40);
    // Half the last step, fading out over 30 steps: 0.5 × (30 − 14.5) steps.
    EXPECT_NEAR(cameras->m_orbitX - start, step + step * 0.5f * 15.5f, 0.01f);
}

TEST_F(VehicleCameraControllerTest, APinchZoomsOnlyWithTwoFingersOnTheLookAroundArea) {
    ShowCamera(kOrbit);
    Frames(1);
    GameObject* surface = GameObject::Create("CameraMove");
    PinchRectangle* area = surface->AddComponent<PinchRectangle>();
    Frames(1);
    const float start = cameras->orbitSettings.distance;
    // Places fingers alternately left and right of the middle, each moving 8 inwards: two fingers
    // start at 540 and 740, and their gap of 200 closes by 16. A third one lands on the first.
    const auto fingers = [](int count) {
        std::vector<Touch> touches;
        for (int i = 0; i < count; ++i) {
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            touches.push_back(
                {i, {640.0f + side * 100.0f, 360.0f}, {-side * 8.0f, 0.0f}, TouchPhase::Moved});
        }
        return touches;
    };
    for (int count : {1, 3}) {
        area->touchCount = count;
        // With the pointer down and over the area, the number of fingers is the one thing left
        // that can stop the zoom. Both flags stay set for the two-finger case.
        area->isOverBox = area->isPointerDown = true;
        Input::SetTouches(fingers(count));
        Frames(3);
        EXPECT_FLOAT_EQ(cameras->orbitSettings.distance, start) << count << " fingers";
    }
    area->touchCount = 2;
    Input::SetTouches(fingers(2));
    Frames(3);
    EXPECT_GT(cameras->orbitSettings.distance, start) << "closing fingers: farther";
    // Touches are static input state, so they are lifted before the next test.
    Input::SetTouches({});
}

TEST_F(VehicleCameraControllerTest, TheWheelAndThePadZoomTheOrbitWithinItsLimits) {
    ShowCamera(kOrbit);
    Frames(1);
    const CameraConfiguration& orbit = *bus->cameras[kOrbit];
    const float start = cameras->orbitSettings.distance;
    cameras->HandleWheel(2.0f);
    EXPECT_LT(cameras->orbitSettings.distance, start);
    // Far more than the range allows, so the distance has to stop at maxDistance.
    cameras->HandleWheel(-200.0f);
    EXPECT_FLOAT_EQ(cameras->orbitSettings.distance, orbit.maxDistance);
    Input::SetAxis(VehicleCameraController::kPadZoomAxis, 1.0f);
    Input::SetAxis(VehicleCameraController::kPadYawAxis, 1.0f);
    // Both axes are held for the whole run: long enough to zoom from the farthest to the nearest
    // distance and to turn past 90 degrees.
    Frames(100);
    EXPECT_FLOAT_EQ(cameras->orbitSettings.distance, orbit.minDistance);
    EXPECT_GT(cameras->m_orbitX, 90.0f) << "the stick turns the view";
    // Axis values are static too and go back to rest here.
    Input::SetAxis(VehicleCameraController::kPadZoomAxis, 0.0f);
    Input::SetAxis(VehicleCameraController::kPadYawAxis, 0.0f);
}

TEST_F(VehicleCameraControllerTest, TheGarageShowsTheBusWithItsEngineOffFromNearer) {
    // Set before the event, so the bus is chosen as a garage bus.
    cameras->isInGarage = true;
    GameEvents::GetInstance()->VehicleSelectStart(bus);
    ASSERT_NE(cameras->Active(), nullptr);
    EXPECT_EQ(cameras->Active()->gameObject()->name, "GarageCamera");
    EXPECT_FALSE(bus->GetComponent<Drivetrain>()->EngineStarted());
    Frames(2);
    EXPECT_FLOAT_EQ(cameras->orbitSettings.distance, VehicleCameraController::kGarageOrbitDistance);
    cameras->isInGarage = false;
    Frames(2);
    // Clearing the flag alone gives the distance back to the garage camera's own setting; the
    // engine starts only with the selection that follows.
    EXPECT_FLOAT_EQ(cameras->orbitSettings.distance, bus->garageCamera->distance);
    GameEvents::GetInstance()->VehicleSelected(bus);
    EXPECT_TRUE(bus->GetComponent<Drivetrain>()->EngineStarted());
}

TEST_F(VehicleCameraControllerTest, ReverseTurnsTheCabRoundOnlyWhenTheProfileAsks) {
    ShowCamera(kCab);
    Frames(1);
    // Sends the gear lever's event directly, without a lever in the scene.
    const auto shift = [](GearShift::GearStates state) {
        HudEvents::OnDirectionChangeAction.Invoke(state);
    };
    // The lever's own switch at creation is not the player's.
    EXPECT_TRUE(cameras->firstTime);
    shift(GearShift::GearStates::REVERS);
    EXPECT_FALSE(cameras->firstTime);
    EXPECT_FALSE(cameras->touchBlocked);
    // "RevCam_1" unset: reverse never turns the view.
    shift(GearShift::GearStates::REVERS);
    // Longer than a whole turn of 40 steps, so a turn that had wrongly begun would show.
    Frames(60);
    EXPECT_FLOAT_EQ(cameras->m_orbitX, 0.0f);

    OrvPlayerPrefs::SetInt("RevCam_1", 1);
    cameras->m_orbitX = 5.0f;
    shift(GearShift::GearStates::REVERS);
    // Inside the tolerance: snapped straight ahead, then the first of 40 steps.
    EXPECT_FLOAT_EQ(cameras->m_orbitX, 180.0f / VehicleCameraController::kTurnSteps);
    Frames(1);
    EXPECT_TRUE(cameras->touchBlocked);
    const float during = cameras->m_orbitX;
    // A drag this wide would clearly move the yaw if it were let through.
    cameras->HandleTouchMoved({100.0f, 0.0f});
    EXPECT_FLOAT_EQ(cameras->m_orbitX, during) << "drags wait for the turn";
    EXPECT_GT(during, 0.0f);
    EXPECT_LT(during, 180.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(cameras->m_orbitX, 180.0f);
    EXPECT_FALSE(cameras->touchBlocked);
    shift(GearShift::GearStates::FORWARD);
    Frames(60);
    // The way back may end on 0 or on 360; the remainder makes both count as ahead.
    EXPECT_NEAR(std::remainder(cameras->m_orbitX, 360.0f), 0.0f, 1e-3f) << "ahead again";

    // A camera that turns the other way on drags keeps its view.
    bus->cameras[kCab]->reverseControll = true;
    shift(GearShift::GearStates::REVERS);
    Frames(60);
    // The view was ahead before the shift, so a turn would have left 180 here.
    EXPECT_NEAR(std::remainder(cameras->m_orbitX, 360.0f), 0.0f, 1e-3f);
}

TEST_F(VehicleCameraControllerTest, ADragOnTheSurfaceTurnsTheViewAndTheWheelZooms) {
    ShowCamera(kOrbit);
    auto* events = engine->AddSystem(std::make_unique<UIEventSystem>());
    // Keeps real input out, so only the test's own Drag and Scroll calls move the pointer.
    events->readsInput = false;
    GameObject* canvas = GameObject::Create("CameraCanvas");
    canvas->AddComponent<Canvas>();
    GameObject* surface = GameObject::Create("CameraMove", canvas->transform());
    // Anchored from corner to corner with no offsets, the surface fills the canvas, so the points
    // used below fall on it.
    surface->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0, 0}, {0, 0});
    surface->AddComponent<Image>();
    surface->AddComponent<CameraMove>();
    Frames(1);
    const float start = cameras->m_orbitX;
    // Goes through the surface and its CameraMove to the controller, where the tests above call
    // the handlers directly.
    events->Drag({300.0f, 300.0f}, {500.0f, 300.0f});
    EXPECT_GT(cameras->m_orbitX, start);
    const float distance = cameras->orbitSettings.distance;
    events->Scroll({640.0f, 360.0f}, {0.0f, 1.0f});
    EXPECT_LT(cameras->orbitSettings.distance, distance);
}

}  // namespace
