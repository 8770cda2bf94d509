// The on-screen controls as a player finds them on the HUD: each scheme
// shows its own widgets and hides the others', and each widget, pressed
// with the pointer as a finger or the mouse presses it, does what it shows.
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/GameController.h"
#include "hubs/HudEvents.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/vehicle/CarController.h"
#include "scenes/DrivingControls.h"
#include "scenes/HudControlsTest.h"
#include "vehicle/GearShift.h"
#include "vehicle/MobileCarController.h"

namespace {

using Scheme = Controllers::controllerTypes;

// Builds the controls under the base fixture's HUD for each test. Shown, Widget and CentreOf look
// only in layouts that are active at the moment of the call, so a test picks its scheme with
// Controllers::setController before it asks for a widget.
class DrivingControlsTest : public HudControlsTest {
public:
    void SetUp() override {
        HudControlsTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only. Without this check
        // the next line would go on to use a HUD that may not have been made.
        if (HasFatalFailure()) return;
        controls = DrivingControls::Build(hud->transform());
        Frames(1);
    }

    /// The widgets of the layout shown, by name.
    std::set<std::string> Shown() const {
        // A set compares without regard to sibling order. It would also merge two layouts shown at
        // once, which is why the scheme test checks each layout's activeSelf as well.
        std::set<std::string> names;
        for (GameObject* layout : controls.layouts) {
            if (!layout->ActiveInHierarchy()) continue;
            for (int i = 0; i < layout->transform().ChildCount(); ++i) {
                const GameObject* widget = layout->transform().GetChild(i)->gameObject();
                if (widget->ActiveInHierarchy()) names.insert(widget->name);
            }
        }
        return names;
    }

    // Names such as "Throttle" occur in every layout, so hidden layouts are skipped to reach the
    // one a player could press. A name not found records a non-fatal failure and yields the root,
    // which keeps the reference valid while the test runs on.
    GameObject& Widget(const std::string& name) const {
        for (GameObject* layout : controls.layouts) {
            if (!layout->ActiveInHierarchy()) continue;
            if (Transform* found = layout->transform().Find(name)) return *found->gameObject();
        }
        ADD_FAILURE() << name << " is not shown";
        return *controls.root;
    }

    glm::vec2 CentreOf(const std::string& name) const { return ui->CenterOf(Widget(name)); }

    DrivingControls::Parts controls;
};

TEST_F(DrivingControlsTest, EachSchemeShowsItsOwnWidgets) {
    const std::map<Scheme, std::set<std::string>> cases = {
        {Scheme::LEFT, {"Brake", "Throttle", "SteerLeft", "SteerRight"}},
        {Scheme::RIGHT, {"Brake", "Throttle", "SteerLeft", "SteerRight"}},
        {Scheme::TILE, {"Brake", "Throttle", "TiltIcon", "TiltTrack"}},
        {Scheme::WHEEL, {"Brake", "Throttle", "SteeringWheel", "IndicatorStalk"}},
    };
    // Read before the loop, whose setController calls replace the default.
    EXPECT_EQ(Controllers::getActiveController(), Scheme::RIGHT) << "the scheme of a new player";
    for (const auto& [scheme, widgets] : cases) {
        // No frame runs between the switch and the checks, so the layouts must change within the
        // call.
        Controllers::setController(scheme);
        EXPECT_EQ(Shown(), widgets) << static_cast<int>(scheme);
        // The layouts are indexed by the scheme's enum value, so their order must follow the enum.
        for (std::size_t i = 0; i < controls.layouts.size(); ++i)
            EXPECT_EQ(controls.layouts[i]->activeSelf(),
                      static_cast<int>(i) == static_cast<int>(scheme));
    }
    // Left-handed is right-handed mirrored: the pedals come to the left.
    Controllers::setController(Scheme::LEFT);
    // Kept in a local because CentreOf answers for the layout shown, and the next line changes it.
    const float leftHandedThrottle = CentreOf("Throttle").x;
    Controllers::setController(Scheme::RIGHT);
    EXPECT_LT(leftHandedThrottle, 640.0f);
    EXPECT_GT(CentreOf("Throttle").x, 640.0f);
    EXPECT_LT(CentreOf("SteerLeft").x, 640.0f);

    EXPECT_TRUE(controls.gearLever->gameObject()->activeSelf()) << "a new player has the lever";
    Controllers::setGearShift(false);
    EXPECT_FALSE(controls.gearLever->gameObject()->activeSelf());
    Controllers::setGearShift(true);
    EXPECT_TRUE(controls.gearLever->gameObject()->activeSelf());
}

TEST_F(DrivingControlsTest, PedalsDriveAndTheFirstThrottleStartsTheLevel) {
    for (const Scheme scheme : {Scheme::LEFT, Scheme::RIGHT, Scheme::TILE, Scheme::WHEEL}) {
        Controllers::setController(scheme);
        // The previous pass leaves the game RUNNING. Without this reset the status check below
        // would pass even if the pedal did nothing.
        controller->changeStatus(GameController::status::START);
        ASSERT_TRUE(ui->Press(Widget("Throttle")));
        Frames(1);
        EXPECT_FLOAT_EQ(input->_throttleInput, 1.0f) << static_cast<int>(scheme);
        EXPECT_EQ(controller->getStatus(), GameController::status::RUNNING);
        ui->Release();
        Frames(1);
        EXPECT_FLOAT_EQ(input->_throttleInput, 0.0f);
        ASSERT_TRUE(ui->Press(Widget("Brake")));
        Frames(1);
        EXPECT_TRUE(bus->isBreaking);
        EXPECT_FLOAT_EQ(input->_handbrakeInput, 1.0f);
        ui->Release();
        Frames(1);
        EXPECT_FALSE(bus->isBreaking);
    }
    // The keys' throttle starts a waiting game as the on-screen pedal does.
    controller->changeStatus(GameController::status::START);
    // The status is checked with no frame in between, so the event's handlers must start the game
    // before the call returns.
    HudEvents::GetInstance()->PedalPressed(PedalTypes::THROTTLE);
    EXPECT_EQ(controller->getStatus(), GameController::status::RUNNING);
}

TEST_F(DrivingControlsTest, EverySteeringWidgetSteersAndLetsGo) {
    struct Case {
        Scheme scheme;
        const char* name;
        /// Presses (and drags) the widget as a player would.
        std::function<void(DrivingControlsTest&)> hold;
        // The expected direction, -1 for left and 1 for right. Multiplied in, it lets one
        // threshold serve both: a steer value of -0.8 with sign -1 gives 0.8 and passes, while 0.8
        // with sign -1 gives -0.8 and fails.
        float steerSign;
    };
    const Case cases[] = {
        {Scheme::RIGHT, "SteerLeft",
         [](DrivingControlsTest& t) { t.ui->Press(t.Widget("SteerLeft")); }, -1.0f},
        {Scheme::LEFT, "SteerRight",
         [](DrivingControlsTest& t) { t.ui->Press(t.Widget("SteerRight")); }, 1.0f},
        {Scheme::TILE, "TiltTrack",
         [](DrivingControlsTest& t) {
             // Near the left end of the level: tilted to the left.
             const glm::vec2 at = t.CentreOf("TiltTrack") - glm::vec2(80.0f, 0.0f);
             // Uses the helper pointer's id so that the loop's ui->Release() ends this hold too.
             t.ui->PointerDown(at, UIEventSystem::kHelperPointerId);
         },
         -1.0f},
        {Scheme::WHEEL, "SteeringWheel",
         [](DrivingControlsTest& t) {
             // From the top of the rim a quarter turn clockwise, held there.
             const glm::vec2 centre = t.CentreOf("SteeringWheel");
             t.ui->PointerDown(centre + glm::vec2(0.0f, 75.0f), UIEventSystem::kHelperPointerId);
             for (int step = 1; step <= 6; ++step) {
                 const float a = glm::radians(15.0f * static_cast<float>(step));
                 // Sine gives x and cosine y, so the angle runs clockwise from the top: step 2 is
                 // 30 degrees at about (37.5, 65), and step 6 is 90 degrees at (75, 0). The
                 // pointer thus follows the rim.
                 t.ui->PointerMove(centre + 75.0f * glm::vec2(std::sin(a), std::cos(a)),
                                   UIEventSystem::kHelperPointerId);
             }
         },
         1.0f},
    };
    for (const Case& c : cases) {
        Controllers::setController(c.scheme);
        Frames(1);
        c.hold(*this);
        Frames(30);
        EXPECT_GT(input->_steerValue * c.steerSign, 0.3f) << c.name;
        ui->Release();
        // The value must come to rest at zero within these frames; a return that only creeps
        // towards it would fail the exact comparison.
        Frames(100);
        EXPECT_FLOAT_EQ(input->_steerValue, 0.0f) << c.name << " springs back";
        // Let go at the centre, the widget leaves the keys' steering alone.
        input->_steerValue = 0.6f;
        Frames(5);
        EXPECT_FLOAT_EQ(input->_steerValue, 0.6f) << c.name;
        input->_steerValue = 0.0f;
    }
}

TEST_F(DrivingControlsTest, TheLeversSwitchTheGearAndTheIndicators) {
    EXPECT_TRUE(input->getDirection()) << "the lever stands in drive";
    ASSERT_TRUE(ui->Click(*controls.gearLever->gameObject()));
    EXPECT_FALSE(input->getDirection());
    ASSERT_TRUE(ui->Click(*controls.gearLever->gameObject()));
    EXPECT_TRUE(input->getDirection());

    // The stalk belongs to the wheel layout alone, so Widget would not find it under another
    // scheme.
    Controllers::setController(Scheme::WHEEL);
    Frames(1);
    std::vector<TurnDirections> clicked;
    auto token = HudEvents::OnTurnLightClickAction.AddListener(
        [&clicked](TurnDirections side) { clicked.push_back(side); });
    // Each drag is relative and starts from where the last one left the stalk: middle to up, up to
    // middle, middle to down.
    ASSERT_TRUE(ui->Drag(Widget("IndicatorStalk"), {0.0f, 40.0f}));
    Frames(1);
    ASSERT_TRUE(ui->Drag(Widget("IndicatorStalk"), {0.0f, -40.0f}));
    Frames(1);
    ASSERT_TRUE(ui->Drag(Widget("IndicatorStalk"), {0.0f, -40.0f}));
    // The event is static and outlives this test, while the listener holds a reference to the
    // local vector, so it must be removed before the vector goes.
    HudEvents::OnTurnLightClickAction.RemoveListener(token);
    // The event carries a side but no on or off, so the return to the middle shows as RIGHT a
    // second time.
    EXPECT_EQ(clicked, (std::vector<TurnDirections>{TurnDirections::RIGHT, TurnDirections::RIGHT,
                                                    TurnDirections::LEFT}))
        << "up sets the right, down back to the middle, down again the left";
}

}  // namespace
