// The player's bus on a flat test road, driven through its HUD as a player
// would: the pedals, the gear lever and the stop toggles are pressed with
// the pointer, and everything reaches the bus through the HUD events.
#include <cmath>
#include <cstring>

#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/Wheel.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/GearShift.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/Pedal.h"
#include "vehicle/UIButtonFunction.h"

namespace {

using BusAction = UIButtonFunction::BusAction;

/// What one drive ends with, to compare two runs.
struct DriveRecord {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float topSpeedKmh = 0.0f;
    float reverseSpeedKmh = 0.0f;
    // Compares the bytes, with no tolerance: a difference in the last bit of one float makes two
    // drives unequal, and so would 0.0 against -0.0.
    bool operator==(const DriveRecord& other) const {
        return std::memcmp(this, &other, sizeof(DriveRecord)) == 0;
    }
};

// SetUp builds the game, the bus and a small HUD; Drive then works the controls through the UI
// event system and checks the bus after each step. The pointers below own nothing and are all set
// again by SetUp, which lets a test tear the game down and start afresh halfway through.
class BusDrivingScenario : public BusGameTest {
protected:
    void SetUp() override {
        BusGameTest::SetUp();
        Input::SetScreen(Canvas::kReferenceResolution, 96.0f);
        ui = engine->AddSystem(std::make_unique<UIEventSystem>());
        // The tests call Press, Release and Click themselves, so the system is not to read the
        // pointer as well.
        ui->readsInput = false;
        ASSERT_EQ(BusPrefab::RegisterAll(), 5);
        GameObject* root = Resources::Instantiate("TrucksPrefabs/CityLowFloor");
        ASSERT_NE(root, nullptr);
        bus = root->GetComponent<Vehicle>();
        Frames(25);
        SelectBusAndLine(bus, MakeLine());
        BuildHud();
        Frames(1);
    }

    // Controls are 120 wide. The pedals and lever have their centres 140 apart (900, 1040, 1180),
    // which leaves 20 between neighbours, so they do not overlap.
    GameObject* Control(const char* name, glm::vec2 center) {
        GameObject* object = GameObject::Create(name, hud->transform());
        object->AddComponent<RectTransform>()->Set({0, 0}, {0, 0}, center, {120, 120});
        object->AddComponent<Image>();
        return object;
    }

    // The toggle carries one action for switching on and one for switching off. They may be the
    // same, as for kneeling; the door toggle needs two different ones.
    GameObject* StopToggle(const char* name, glm::vec2 center, BusAction on, BusAction off,
                           int door) {
        GameObject* object = Control(name, center);
        object->AddComponent<Toggle>();
        auto* function = object->AddComponent<UIButtonFunction>();
        function->action = on;
        function->revaction = off;
        function->doorIndex = door;
        return object;
    }

    void BuildHud() {
        // As a scene builder does: the controls wake once they are authored.
        AwakeDeferral deferral;
        // The deferral lives until this function returns, so fields set after AddComponent, such
        // as a pedal's type or a toggle's actions, are already in place when the controls wake.
        hud = GameObject::Create("GameHUD")->AddComponent<Canvas>()->gameObject();
        throttle = Control("Throttle", {1180, 100});
        throttle->AddComponent<Pedal>()->type = Pedal::PedalTypes::THROTTLE;
        brake = Control("Brake", {1040, 100});
        brake->AddComponent<Pedal>()->type = Pedal::PedalTypes::BREAK;
        lever = Control("GearLever", {900, 100});
        lever->AddComponent<Button>();
        // Authored in reverse: the lever switches once when it is made.
        lever->AddComponent<GearShift>()->state = GearShift::GearStates::REVERS;
        // Kneeling concerns no single door, hence -1; the front door is index 0, the one
        // KneelAndOpen looks at.
        kneel = StopToggle("Kneel", {100, 600}, BusAction::SUSPENSION, BusAction::SUSPENSION, -1);
        frontDoor =
            StopToggle("FrontDoor", {250, 600}, BusAction::DOOROPEN, BusAction::DOORCLOSE, 0);
    }

    // Signed: negative when rolling backwards. 10 m/s gives 36 km/h.
    float SpeedKmh() const { return bus->GetComponent<CarDynamics>()->ForwardSpeed() * 3.6f; }

    /// Holds a pedal for `seconds`, remembering the fastest speed either way.
    void Hold(GameObject* pedal, float seconds, float& fastest) {
        ASSERT_TRUE(ui->Press(*pedal));
        for (int i = 0; i * kStep < seconds; ++i) {
            Frames(1);
            // Compares magnitudes but keeps the sign, so in reverse -8 replaces -5 and the caller
            // gets a negative speed. The caller's starting value takes part, so it should be 0.
            if (std::fabs(SpeedKmh()) > std::fabs(fastest)) fastest = SpeedKmh();
        }
        ui->Release();
        // One more frame lets the game run with the pedal released before the caller goes on.
        Frames(1);
    }

    // Leaves the bus standing, as Drive needs before it moves the lever.
    void StopTheBus() {
        float ignored = 0.0f;
        Hold(brake, 6.0f, ignored);
        EXPECT_NEAR(SpeedKmh(), 0.0f, 0.5f);
    }

    // Goes forward, stops, reverses, stops, then serves a stop. Both speeds are kept for comparing
    // runs.
    DriveRecord Drive() {
        DriveRecord record;
        const float startZ = bus->transform().Position().z;
        Hold(throttle, 8.0f, record.topSpeedKmh);
        EXPECT_GT(record.topSpeedKmh, 20.0f);
        EXPECT_GT(bus->transform().Position().z, startZ + 20.0f) << "forward is +z";
        StopTheBus();

        // Having switched once from reverse when it was made, the lever stands in forward, so this
        // click selects reverse.
        EXPECT_TRUE(ui->Click(*lever));
        EXPECT_FALSE(bus->vehicleCtrl->getDirection());
        EXPECT_TRUE(bus->revLights->activeSelf());
        const float reverseFrom = bus->transform().Position().z;
        Hold(throttle, 4.0f, record.reverseSpeedKmh);
        EXPECT_LT(record.reverseSpeedKmh, -5.0f);
        EXPECT_LT(bus->transform().Position().z, reverseFrom - 3.0f);
        StopTheBus();
        // Back to forward, so the throttle pressed against the open door later pushes ahead.
        EXPECT_TRUE(ui->Click(*lever));
        EXPECT_TRUE(bus->vehicleCtrl->getDirection());

        KneelAndOpen();
        // Taken after the stop, so that a difference in kneeling or at the doors shows in the
        // record too.
        record.position = bus->transform().Position();
        record.rotation = bus->transform().Rotation();
        return record;
    }

    void KneelAndOpen() {
        // At a stop: both stop sensors in its bay (kneeling and the doors
        // belong there).
        bus->ActivateTrigger();
        bus->ActivateTrigger();
        // The height of the front door before kneeling, to measure the drop against; it has to be
        // read before the click.
        const float doorSide = bus->doors[0]->transform().Position().y;
        EXPECT_TRUE(ui->Click(*kneel));
        Frames(50);
        EXPECT_TRUE(bus->_down);
        EXPECT_TRUE(bus->GetComponent<Rigidbody>()->IsKinematic()) << "kneeled, it stands";
        for (const auto& wheel : bus->movableWheels)
            EXPECT_FLOAT_EQ(wheel->suspensionTravel, Vehicle::kKneelTravel);
        EXPECT_LT(bus->doors[0]->transform().Position().y, doorSide - 0.03f) << "kerb side down";

        EXPECT_TRUE(ui->Click(*frontDoor));
        // The flag changes with the click, while the animation needs time; its state is therefore
        // checked only 70 frames later.
        EXPECT_TRUE(bus->doors[0]->isOpen);
        EXPECT_TRUE(bus->goBreak) << "an open door holds the bus";
        Frames(70);
        EXPECT_EQ(bus->doors[0]->animator->CurrentStateName(), "Open");
        const glm::vec3 held = bus->transform().Position();
        float fastest = 0.0f;
        // Full throttle for two seconds may move the bus less than 1 cm. It is still kneeled here,
        // so the body is kinematic besides being held by the door.
        Hold(throttle, 2.0f, fastest);
        EXPECT_LT(glm::distance(held, bus->transform().Position()), 0.01f);

        EXPECT_TRUE(ui->Click(*frontDoor));
        EXPECT_FALSE(bus->doors[0]->isOpen);
        EXPECT_TRUE(ui->Click(*kneel));
        Frames(50);
        EXPECT_FALSE(bus->_down);
        EXPECT_FALSE(bus->GetComponent<Rigidbody>()->IsKinematic());
        // With both toggles switched off again, the count is back at zero.
        EXPECT_EQ(bus->buttonPressed, 0);
    }

    UIEventSystem* ui = nullptr;
    Vehicle* bus = nullptr;
    GameObject* hud = nullptr;
    GameObject* throttle = nullptr;
    GameObject* brake = nullptr;
    GameObject* lever = nullptr;
    GameObject* kneel = nullptr;
    GameObject* frontDoor = nullptr;
};

TEST_F(BusDrivingScenario, DrivesBrakesReversesKneelsAndOpensItsDoorsFromTheHud) {
    const DriveRecord record = Drive();
    // The bus drives along z, so x shows only sideways drift, gathered over the forward and the
    // reverse leg.
    EXPECT_LT(std::fabs(record.position.x), 1.0f) << "straight ahead, no drift";
}

TEST_F(BusDrivingScenario, TheSameDriveEndsTheSameWay) {
    const DriveRecord first = Drive();
    // Replaces the whole game by hand between the drives. gtest's own SetUp came before and its
    // TearDown follows, so the calls stay paired.
    TearDown();
    SetUp();
    const DriveRecord second = Drive();
    EXPECT_TRUE(first == second) << "deterministic: " << first.position.z << " vs "
                                 << second.position.z;
}

}  // namespace
