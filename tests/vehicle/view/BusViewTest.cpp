// The bus as drawn: its body from its own boxes, doors and the platform
// following their animations, lamps following the bus, wheels where the
// physics puts them, the drawn body between physics steps; the overlay that
// follows it.
#include <cmath>

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "busline/view/DrivingOverlay.h"
#include "platform/animation/Animator.h"
#include "platform/math/Rotations.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/Wheel.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/KeyboardInput.h"
#include "vehicle/view/BusGeometry.h"
#include "vehicle/view/BusView.h"

namespace {

// Fixture for a bus and its drawn counterpart. Tests change the bus or the controller, run a frame
// so the view catches up, then read the result back from the view's tree: parts by path under
// ViewRoot(), lamps by the _LightSwitch value of their material. The plain TEST on door fractions
// does without it.
class BusViewTest : public BusGameTest {
protected:
    void SetUp() override {
        BusGameTest::SetUp();
        engine->AddSystem(RenderSystem::CreateHeadless());
    }
    void TearDown() override {
        BusGameTest::TearDown();
        // Render settings and the material library are reached through static calls, not through
        // the fixture, so they are put back here; otherwise one test's materials could carry into
        // the next.
        RenderSettings::Reset();
        MaterialLibrary::Clear();
    }

    /// A bus of `file` with its view, selected and awake.
    BusView* DrawnBus(const char* file) {
        bus = SpawnBus(file);
        // Null when the bus can't be spawned, so callers assert on the view before using it.
        if (!bus) return nullptr;
        BusView* view = bus->gameObject()->AddComponent<BusView>();
        GameEvents::GetInstance()->VehicleSelected(bus);
        Frames(2);
        return view;
    }

    // Null both when the path doesn't exist and when the object there has no MeshRenderer.
    const MeshRenderer* Part(const BusView& view, const char* path) const {
        const Transform* found = view.ViewRoot()->Find(path);
        return found ? found->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    }

    // A missing lamp gives -1, which fails the "is 0" checks as well as the "above 0" ones, so a
    // lamp that was never built can't pass for one switched off.
    float Switch(const BusView& view, const char* lamps) const {
        const MeshRenderer* r = Part(view, lamps);
        return r ? r->sharedMaterial()->GetFloat("_LightSwitch") : -1.0f;
    }

    Vehicle* bus = nullptr;
};

TEST(BusViewOpenFractionTest, DoorAnimationStatesReadAsHowFarTheDoorIsOpen) {
    Engine engine;
    SceneManager::CreateScene("Doors");
    auto* animator = GameObject::Create("Door")->AddComponent<Animator>();
    std::optional<AnimatorController> door = BusPrefab::LoadAnimator("door");
    ASSERT_TRUE(door);
    animator->SetController(std::move(*door));
    struct Case {
        const char* state;
        float normalizedTime;
        float open;
    };
    // The resting states ignore the time: Closed at 0.3 is still 0 and Open at 0.2 is still 1. The
    // closing row at 0.25 shows that the movement is eased, not linear: 1 − (3 × 0.25² − 2 ×
    // 0.25³) = 0.84375, where a straight line would give 0.75. The halfway row can't tell the two
    // apart, since both give 0.5.
    const Case cases[] = {{"Closed", 0.3f, 0.0f},   {"DoorOpen", 0.0f, 0.0f},
                          {"DoorOpen", 0.5f, 0.5f}, {"DoorOpen", 1.0f, 1.0f},
                          {"Open", 0.2f, 1.0f},     {"DoorClose", 0.25f, 0.84375f},
                          {"DoorClose", 1.0f, 0.0f}};
    for (const Case& c : cases) {
        animator->Play(c.state, c.normalizedTime);
        EXPECT_NEAR(BusView::OpenFraction(*animator, "DoorOpen", "Open", "DoorClose"), c.open,
                    1e-5f)
            << c.state << " at " << c.normalizedTime;
    }
}

TEST_F(BusViewTest, TheBodyIsSizedFromTheBusAndEveryWheelAndDoorIsDrawn) {
    for (const char* file : {"bus1", "bus3", "bus5"}) {
        BusView* view = DrawnBus(file);
        ASSERT_NE(view, nullptr) << file;
        const Transform* boxes = bus->transform().Find("Colliders");
        ASSERT_NE(boxes, nullptr);
        // The extremes start beyond any real box, so the first box sets both. A box centred at z =
        // 1 and 10 long runs from −4 to 6. Each child of Colliders must carry a BoxCollider, as
        // the pointer is used unchecked.
        float front = -1e9f, back = 1e9f;
        for (int i = 0; i < boxes->ChildCount(); ++i) {
            const BoxCollider* box = boxes->GetChild(i)->gameObject()->GetComponent<BoxCollider>();
            const float z = boxes->GetChild(i)->LocalPosition().z;
            front = std::max(front, z + box->Size().z * 0.5f);
            back = std::min(back, z - box->Size().z * 0.5f);
        }
        EXPECT_NEAR(view->style().lengthMetres, front - back, 1e-4f) << file;
        int wheels = 0, leaves = 0;
        for (const MeshRenderer* r :
             view->ViewRoot()->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
            wheels += r->gameObject()->name == "Wheel" ? 1 : 0;
            leaves += r->gameObject()->name == "DoorLeaf" ? 1 : 0;
        }
        EXPECT_EQ(wheels, static_cast<int>(bus->GetComponentsInChildren<Wheel>(true).size()))
            << file;
        // Two leaves are drawn for each door of the bus.
        EXPECT_EQ(leaves, 2 * static_cast<int>(bus->doors.size())) << file;
        // Holds in both directions: a bus with a platform must have one drawn, and a bus without
        // must not.
        EXPECT_EQ(view->ViewRoot()->Find("Body/Platform") != nullptr,
                  bus->platform.Get() != nullptr)
            << file;
        // The frame after Destroy lets the removal go through before the next file's bus is
        // spawned.
        GameObject::Destroy(bus->gameObject());
        Frames(1);
    }
}

TEST_F(BusViewTest, DoorsSwingOpenWithTheirAnimationAndTheLampsFollowTheBus) {
    BusView* view = DrawnBus("bus3");
    ASSERT_NE(view, nullptr);
    const Transform* leaf = view->ViewRoot()->Find("Body/DoorLeaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_NEAR(leaf->LocalEulerAngles().y, 0.0f, 1e-3f);
    bus->doors[0]->Open();
    Frames(100);
    // Folds the angle into −180 to 180, so a leaf at 270° reads as −90°. The absolute value then
    // accepts a swing to either side.
    const float yaw = std::remainder(leaf->LocalEulerAngles().y, 360.0f);
    EXPECT_NEAR(std::fabs(yaw), 90.0f, 0.5f) << "the first leaf of the first door is open";

    EXPECT_FLOAT_EQ(Switch(*view, "Body/HeadLamps"), 0.0f);
    bus->SwitchLights();
    Frames(1);
    EXPECT_FLOAT_EQ(Switch(*view, "Body/HeadLamps"), 1.0f) << "low beam";
    EXPECT_GT(Switch(*view, "Body/RearLamps"), 0.0f);
    EXPECT_FLOAT_EQ(Switch(*view, "Body/BrakeLamps"), 0.0f);
    // The states are set straight on the bus, without driving it, and a single frame is enough for
    // the view to pick them up. The right indicators stay untouched, to show that the sides are
    // lit separately.
    bus->isBreaking = true;
    bus->revLights->SetActive(true);
    bus->leftTurnLights[0]->SetActive(true);
    Frames(1);
    EXPECT_GT(Switch(*view, "Body/BrakeLamps"), 0.0f);
    EXPECT_GT(Switch(*view, "Body/ReverseLamps"), 0.0f);
    EXPECT_GT(Switch(*view, "Body/IndicatorsLeft"), 0.0f);
    EXPECT_FLOAT_EQ(Switch(*view, "Body/IndicatorsRight"), 0.0f);
}

TEST_F(BusViewTest, WheelsAreDrawnWhereThePhysicsPutsThemAndTheBodyBetweenSteps) {
    BusView* view = DrawnBus("bus1");
    ASSERT_NE(view, nullptr);
    bus->Activate();
    Input::SetAxis("Throttle", 1.0f);
    GameObject::Create("Keys")->AddComponent<KeyboardInput>();
    Frames(150);
    for (const Wheel* wheel : bus->GetComponentsInChildren<Wheel>(true)) {
        // Compared in the bus's own space, because the drawn root trails the physics body while
        // the bus moves. World positions would differ by that lag even with each wheel in its
        // right place.
        const glm::vec3 local =
            bus->transform().InverseTransformPoint(wheel->transform().Position());
        // Any drawn wheel within a millimetre will do, so the order of the view's children doesn't
        // matter.
        bool found = false;
        const Transform* drawn = view->ViewRoot();
        for (int i = 0; i < drawn->ChildCount(); ++i) {
            const Transform* c = drawn->GetChild(i);
            found = found || (c->gameObject()->name == "Wheel" &&
                              glm::distance(c->LocalPosition(), local) < 1e-3f);
        }
        EXPECT_TRUE(found) << wheel->gameObject()->name;
    }
    // Half a physics step into the next one: drawn halfway between.
    const glm::vec3 before = bus->transform().Position();
    engine->Frame(0.02f);
    const glm::vec3 after = bus->transform().Position();
    // Too short for another physics step, so the body stays at "after" while the drawn root stands
    // midway: with steps at z = 10.0 and 10.1 it is drawn at 10.05.
    engine->Frame(0.01f);
    // Keeps the next check meaningful. With more than 0.05 between the steps, either end lies over
    // 0.025 from the middle, outside the 0.02 tolerance, so a body drawn without blending would
    // fail.
    ASSERT_GT(glm::distance(before, after), 0.05f) << "the bus moves";
    const glm::vec3 drawn = view->ViewRoot()->Position();
    EXPECT_NEAR(glm::distance(drawn, glm::mix(before, after, 0.5f)), 0.0f, 0.02f);
    // The axis is set through a static call and would otherwise stay pressed after this test.
    Input::SetAxis("Throttle", 0.0f);
}

TEST_F(BusViewTest, TheOverlayShowsSpeedGearAndStop) {
    struct Case {
        int gear;
        bool started;
        const char* label;
    };
    // Forward gears count from kFirst, so kFirst + 3 reads "4". With the engine off the gear is
    // ignored and a dash is shown.
    const Case cases[] = {{Drivetrain::kReverse, true, "R"},
                          {Drivetrain::kNeutral, true, "N"},
                          {Drivetrain::kFirst, true, "1"},
                          {Drivetrain::kFirst + 3, true, "4"},
                          {Drivetrain::kFirst, false, "-"}};
    for (const Case& c : cases)
        EXPECT_EQ(DrivingOverlay::GearLabel(c.gear, c.started), c.label) << c.gear;

    bus = SpawnBus("bus1");
    ASSERT_NE(bus, nullptr);
    GameObject* canvas = GameObject::Create("Overlay");
    canvas->AddComponent<Canvas>();
    auto* overlay = canvas->AddComponent<DrivingOverlay>();
    overlay->target = bus;
    Frames(1);
    EXPECT_EQ(overlay->speedText()->text(), "0 km/h");
    EXPECT_EQ(overlay->gearText()->text(), "Gear 1");
    EXPECT_EQ(overlay->stopText()->text(), overlay->noStopText);
    GameSettings::GetInstance().SetMetrics(1);
    auto* stop = GameObject::Create("Market")->AddComponent<BusStop>();
    stop->busStopName = "Market";
    // The stop comes from the controller, not from the overlay's target.
    controller->currentBusStop = stop;
    Frames(1);
    EXPECT_EQ(overlay->speedText()->text(), "0 mph");
    EXPECT_EQ(overlay->stopText()->text(), "Next stop: <b>Market</b>");
}

}  // namespace

namespace {

TEST_F(BusViewTest, TheDestinationDisplayShowsTheLineDrivenWithThisBusAndIsBlankOtherwise) {
    BusView* view = DrawnBus("bus1");
    ASSERT_NE(view, nullptr);
    const MeshRenderer* body = Part(*view, "Body");
    ASSERT_NE(body, nullptr);
    // Looked up afresh on each call, so a texture swapped in by a later frame is the one counted.
    const auto sign = [&] { return body->sharedMaterials()[kBusDisplaySubMesh]->mainTexture(); };
    // Samples every second pixel both ways, a quarter of the picture, and counts those with strong
    // red. Without a Texture2D the count is 0, so the lit case in the middle is what proves that
    // there is a picture.
    const auto lit = [&] {
        const auto* picture = dynamic_cast<const Texture2D*>(sign().get());
        int count = 0;
        for (int y = 0; picture && y < picture->height(); y += 2)
            for (int x = 0; x < picture->width(); x += 2)
                count += picture->GetPixel(x, y).x > 0.7f ? 1 : 0;
        return count;
    };
    EXPECT_EQ(lit(), 0) << "free drive: a blank sign";
    auto* line = GameObject::Create("Line 12")->AddComponent<BusLine>();
    line->busName = "12";
    controller->currentLine = line;
    controller->currentVehicle = bus;
    Frames(1);
    EXPECT_GT(lit(), 0) << "the line's number and terminus";
    // The line stays current and only the vehicle is cleared, so the sign must depend on both.
    controller->currentVehicle = nullptr;
    Frames(1);
    EXPECT_EQ(lit(), 0) << "another bus drives the line";
}

}  // namespace
