/*
 * Tests traffic lights at three levels: the road manager's timed colours on network points, signal
 * heads that show lamps and ticket a bus running a red, and an older pair of light sets swapped by
 * a controller. The manager announces its switches through a static event, and heads step their
 * own current and next colour on it instead of copying the road. Heads take their starting colour
 * from nearby points, so the crossroads must exist before a head is created. Time advances by
 * engine frames of fixed length.
 */
#include <functional>

#include "hubs/GameEvents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "roads/LightController.h"
#include "roads/LightLamp.h"
#include "roads/LightTrigger.h"
#include "roads/LightsManager.h"
#include "roads/OrvLights.h"
#include "roads/RoadTestSupport.h"
#include "roads/TrafficLight.h"
#include "vehicle/Vehicle.h"

namespace {

using Color = OrvNode::RoadLightColor;
// Seconds of game time per frame, so 50 frames to a second; the time tolerances are counted in
// these.
constexpr float kFrame = 0.02f;

class TrafficLightsTest : public RoadTest {
protected:
    /// A manager "RoadManager" with a main-axis point, a cross-axis point and
    /// a point without lights.
    OrvRoadManager& Crossroads(bool lightsActive) {
        NetworkBuilder b;
        main = b.Point({0, 0, -10});
        cross = b.Point({-10, 0, 0});
        plain = b.Point({100, 0, 0});
        b.At(main).hasLights = true;
        b.At(cross).hasLights = true;
        b.At(cross).lightColor = Color::RED;
        // Awake is held back until this goes out of scope, so the manager wakes with lightsActive
        // already set.
        AwakeDeferral deferral;
        OrvRoadManager& roads = ManagerWith(b.Build());
        roads.lightsActive = lightsActive;
        return roads;
    }
    /// Game time at the first frame after which `done` holds.
    float RunUntil(const std::function<bool()>& done, float limitSeconds = 100.0f) {
        // The condition is tested before a frame runs, so one that already holds costs no time.
        // The limit is a point in game time, not a span from the call, and reaching it isn't
        // reported: callers check the returned time or the state.
        while (!done() && Time::GameTime() < limitSeconds)
            engine.Frame(kFrame);
        return Time::GameTime();
    }
    Color ColorOf(const OrvRoadManager& roads, int point) const {
        return roads.Point(point).lightColor;
    }

    /// A head with one lamp per colour and a trigger facing -z.
    OrvLights& Head(const glm::vec3& connection, int searchNearestPoints = 3) {
        // The head must wake after its lamps, trigger volume and connection position are filled
        // in, so the deferral spans the whole function.
        AwakeDeferral deferral;
        GameObject* object = GameObject::Create("Head");
        OrvLights* head = object->AddComponent<OrvLights>();
        for (auto* lamps : {&head->greenLights, &head->yellowLights, &head->redLights}) {
            lamps->emplace_back(
                GameObject::Create("Lamp", object->transform())->AddComponent<LightLamp>());
        }
        GameObject* trigger = GameObject::Create("BusTrigger", object->transform());
        // The forward axis points against the traffic the head watches: a bus driving +z meets it
        // head on.
        trigger->transform().SetForward(glm::vec3(0, 0, -1));
        BoxCollider* volume = trigger->AddComponent<BoxCollider>();
        volume->SetSize(glm::vec3(6, 3, 1));
        volume->SetTrigger(true);
        trigger->AddComponent<LightTrigger>();
        head->busTrigger = volume;
        head->connectionPosition = connection;
        head->searchNearestPoints = searchNearestPoints;
        return *head;
    }
    static Color Lit(const OrvLights& head) {
        // Red is tested before yellow, and green is the fallback, so it is also returned when no
        // lamp is lit.
        if (head.redLights[0]->IsEnabled()) return Color::RED;
        if (head.yellowLights[0]->IsEnabled()) return Color::YELLOW;
        return Color::GREEN;
    }

    int main = 0, cross = 0, plain = 0;
};

TEST_F(TrafficLightsTest, TheCityCycleSwitchesAtTenThirteenTwentyThreeAndTwentySix) {
    OrvRoadManager& roads = Crossroads(true);
    std::vector<std::pair<bool, float>> announced;
    const auto token = OrvRoadManager::OnChangeLights.AddListener(
        [&](bool toYellow) { announced.emplace_back(toYellow, Time::GameTime()); });
    const float yellow = RunUntil([&] { return ColorOf(roads, main) == Color::YELLOW; });
    EXPECT_NEAR(yellow, 10.0f, 2 * kFrame);
    EXPECT_EQ(ColorOf(roads, cross), Color::RED);
    const float red = RunUntil([&] { return ColorOf(roads, main) == Color::RED; });
    EXPECT_NEAR(red, 13.0f, 2 * kFrame);
    EXPECT_EQ(ColorOf(roads, cross), Color::GREEN) << "no all-red interval";
    // Cross has 10 s of green after 13 and then 3 s of yellow, giving 23 and 26. The tolerance is
    // wider here, as frame rounding adds up over the switches.
    EXPECT_NEAR(RunUntil([&] { return ColorOf(roads, cross) == Color::YELLOW; }), 23.0f,
                3 * kFrame);
    EXPECT_NEAR(RunUntil([&] { return ColorOf(roads, main) == Color::GREEN; }), 26.0f, 3 * kFrame);
    EXPECT_EQ(ColorOf(roads, cross), Color::RED);
    EXPECT_EQ(ColorOf(roads, plain), Color::GREEN) << "a point without lights stays green";
    ASSERT_EQ(announced.size(), 4u);
    EXPECT_TRUE(announced[0].first);
    EXPECT_FALSE(announced[1].first);
    OrvRoadManager::OnChangeLights.RemoveListener(token);
}

TEST_F(TrafficLightsTest, WithoutTheCycleSignalsKeepTheirBakedColours) {
    OrvRoadManager& roads = Crossroads(false);
    // A condition that stays false runs the clock to 60 s, more than two full cycles of 26 s.
    RunUntil([] { return false; }, 60.0f);
    EXPECT_EQ(ColorOf(roads, main), Color::GREEN);
    EXPECT_EQ(ColorOf(roads, cross), Color::RED);
}

TEST_F(TrafficLightsTest, HeadsStartFromTheirApproachAndFollowTheAnnouncements) {
    Crossroads(true);
    OrvLights& green = Head({0, 0, -11});
    OrvLights& red = Head({-11, 0, 0});
    OrvLights& unlit = Head({200, 0, 0}, 1);  // its nearest point has no light
    EXPECT_EQ(green.currentColor, Color::GREEN);
    EXPECT_EQ(red.currentColor, Color::RED);
    EXPECT_EQ(Lit(red), Color::RED);
    EXPECT_EQ(unlit.currentColor, Color::GREEN);
    EXPECT_EQ(unlit.nextColor, Color::YELLOW);

    RunUntil([&] { return green.currentColor == Color::YELLOW; });
    EXPECT_EQ(Lit(green), Color::YELLOW);
    EXPECT_EQ(red.currentColor, Color::RED);
    EXPECT_EQ(unlit.currentColor, Color::YELLOW);
    RunUntil([&] { return green.currentColor == Color::RED; });
    EXPECT_EQ(red.currentColor, Color::GREEN);
    EXPECT_EQ(unlit.currentColor, Color::RED) << "out of step with the road";
}

TEST_F(TrafficLightsTest, ChangeLightToFollowsItsTable) {
    Crossroads(false);
    OrvLights& head = Head({500, 0, 500});
    // before is set as the head's pending colour; shows is what the call lights, and after is the
    // colour left pending.
    struct Case {
        bool toYellow;
        Color before, shows, after;
    };
    // A pending green waits through an announcement of yellow: the head shows red and green
    // remains pending, which is how the red axis sits out the other axis's yellow. In the other
    // rows the pending colour is shown and the next one in the cycle follows it.
    const Case cases[] = {
        {true, Color::YELLOW, Color::YELLOW, Color::RED},
        {true, Color::RED, Color::RED, Color::GREEN},
        {true, Color::GREEN, Color::RED, Color::GREEN},
        {false, Color::RED, Color::RED, Color::GREEN},
        {false, Color::YELLOW, Color::YELLOW, Color::RED},
        {false, Color::GREEN, Color::GREEN, Color::YELLOW},
    };
    for (const Case& c : cases) {
        head.nextColor = c.before;
        head.ChangeLightTo(c.toYellow);
        EXPECT_EQ(Lit(head), c.shows);
        EXPECT_EQ(head.currentColor, c.shows);
        EXPECT_EQ(head.nextColor, c.after);
    }
}

TEST_F(TrafficLightsTest, LampsDimWithTheCameraDistance) {
    Crossroads(false);
    OrvLights& head = Head({500, 0, 500});
    struct Case {
        float distance, brightness;
    };
    // The expected brightness falls in a straight line from 0.4 at the head to 0 at 30 m and stays
    // there: at 15 m, 0.4 × (1 - 15/30) = 0.2.
    for (const Case& c : {Case{0, 0.4f}, Case{15, 0.2f}, Case{30, 0}, Case{90, 0}}) {
        head.RefreshBrightness(c.distance);
        EXPECT_FLOAT_EQ(head.greenLights[0]->brightness, c.brightness);
        EXPECT_FLOAT_EQ(head.redLights[0]->brightness, c.brightness);
    }
    // Refreshed every half second from the main camera.
    GameObject* camera = GameObject::Create("Camera");
    camera->tag = "MainCamera";
    // The camera is 7.5 m from the head's object at the origin, not from its connection position,
    // so 0.4 × (1 - 7.5/30) = 0.3 is expected. The last direct call left 0, so the value must come
    // from the timed refresh.
    camera->transform().SetPosition(glm::vec3(7.5f, 0, 0));
    RunUntil([] { return Time::GameTime() > 0.6f; });
    EXPECT_FLOAT_EQ(head.yellowLights[0]->brightness, 0.3f);
}

class RedLightTicketTest : public TrafficLightsTest {
protected:
    void SetUp() override {
        Crossroads(false);
        GameObject::Create("GameEvents")->AddComponent<GameEvents>();
        token = GameEvents::OnVehicleLightTicket.AddListener([this](Vehicle*) { ++tickets; });
        bus = GameObject::Create("Bus");
        bus->AddComponent<Vehicle>();
        // The tests hand this child to the head, while the Vehicle sits on its parent, so the head
        // has to find the vehicle up the hierarchy.
        body = GameObject::Create("Body", bus->transform());
    }
    void TearDown() override { GameEvents::OnVehicleLightTicket.RemoveListener(token); }

    GameObject* bus = nullptr;
    GameObject* body = nullptr;
    int tickets = 0;
    Event<Vehicle*>::ListenerToken token = 0;
};

TEST_F(RedLightTicketTest, RunningARedHeadCostsOneTicketPerTenSeconds) {
    OrvLights& head = Head({500, 0, 500});
    head.ChangeLightTo(false);  // green → shows green
    // Overrides the yellow that the first call left pending, so the next call turns the head red.
    head.nextColor = Color::RED;
    head.ChangeLightTo(false);
    ASSERT_EQ(head.currentColor, Color::RED);
    head.HandleTriggerEnter(*body);  // the bus drives +z, against the trigger
    EXPECT_EQ(tickets, 1);
    head.HandleTriggerEnter(*body);
    EXPECT_EQ(tickets, 1) << "cooling down";
    // The first ticket falls before any frame has run. Entries during the cool-down don't restart
    // it: despite the one at 9.5 s, the entry at 10.2 s gives a second ticket.
    RunUntil([] { return Time::GameTime() > 9.5f; });
    head.HandleTriggerEnter(*body);
    EXPECT_EQ(tickets, 1);
    RunUntil([] { return Time::GameTime() > 10.2f; });
    head.HandleTriggerEnter(*body);
    EXPECT_EQ(tickets, 2);
}

TEST_F(RedLightTicketTest, YellowTheOtherWayOrSomethingElseGivesNoTicket) {
    OrvLights& head = Head({500, 0, 500});
    head.nextColor = Color::RED;
    head.ChangeLightTo(false);
    GameObject* car = GameObject::Create("Car");
    head.HandleTriggerEnter(*car);
    EXPECT_EQ(tickets, 0) << "not the bus";
    bus->transform().SetForward(glm::vec3(0, 0, -1));
    head.HandleTriggerEnter(*body);
    EXPECT_EQ(tickets, 0) << "driving along the trigger's forward axis";
    // Turned back to +z so that the colour alone can prevent the ticket.
    bus->transform().SetForward(glm::vec3(0, 0, 1));
    head.nextColor = Color::YELLOW;
    head.ChangeLightTo(true);
    ASSERT_EQ(head.currentColor, Color::YELLOW);
    head.HandleTriggerEnter(*body);
    EXPECT_EQ(tickets, 0) << "yellow never tickets";
}

TEST_F(RedLightTicketTest, ABusDrivingThroughTheTriggerVolumeIsTicketedOnce) {
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    OrvLights& head = Head({500, 0, 500});
    head.nextColor = Color::RED;
    head.ChangeLightTo(false);
    bus->transform().SetPosition(glm::vec3(0, 1, -15));
    body->AddComponent<BoxCollider>()->SetSize(glm::vec3(2.5f, 3, 12));
    bus->AddComponent<Rigidbody>()->SetKinematic(true);
    // 150 steps of 0.2 m carry the bus from z = -15 to 15. Its 12 m body overlaps the 1 m deep
    // trigger from about step 43 to 107, and all those frames of contact must yield one ticket.
    for (int frame = 0; frame < 150; ++frame) {
        bus->transform().Translate(glm::vec3(0, 0, 0.2f), Space::World);
        engine.Frame(kFrame);
    }
    EXPECT_GT(bus->transform().Position().z, 14.0f);
    EXPECT_EQ(tickets, 1);
}

TEST_F(TrafficLightsTest, OlderLightsSwapSetsAfterASecondOfYellow) {
    // Allocated by hand so it can end in the middle of the test, once both light sets are filled
    // in.
    AwakeDeferral* deferral = new AwakeDeferral;
    GameObject* managerObject = GameObject::Create("LightsManager");
    LightsManager* manager = managerObject->AddComponent<LightsManager>();
    GameObject* controllerObject = GameObject::Create("Controller", managerObject->transform());
    LightController* controller = controllerObject->AddComponent<LightController>();
    auto makeLight = [&](const char* name) {
        GameObject* object = GameObject::Create(name, controllerObject->transform());
        TrafficLight* light = object->AddComponent<TrafficLight>();
        for (const char* lamp : {"Red", "Yellow", "Green"}) {
            // The order fixes the lamp indices used below: 0 red, 1 yellow, 2 green.
            light->lights1.emplace_back(GameObject::Create(lamp, object->transform()));
        }
        // The block closes the lane: it is active while the light is red and switched off when it
        // turns green.
        GameObject* block = GameObject::Create("Block", object->transform());
        block->AddComponent<BoxCollider>();
        light->colliders.emplace_back(block);
        return light;
    };
    TrafficLight* one = makeLight("One");
    TrafficLight* two = makeLight("Two");
    controller->lightSet1.emplace_back(one);
    controller->lightSet2.emplace_back(two);
    delete deferral;
    engine.Frame(kFrame);
    EXPECT_EQ(manager->lights.size(), 1u);
    auto lit = [](const TrafficLight* light, int lamp) {
        return light->lights1[static_cast<std::size_t>(lamp)]->activeSelf();
    };
    EXPECT_TRUE(lit(one, 0) && !lit(one, 2) && one->colliders[0]->activeSelf());
    EXPECT_TRUE(lit(two, 2) && !lit(two, 0) && !two->colliders[0]->activeSelf());

    RunUntil([&] { return lit(one, 1); });
    EXPECT_NEAR(Time::GameTime(), 5.0f, 2 * kFrame);
    EXPECT_TRUE(lit(two, 1));
    EXPECT_EQ(one->currentLight, TrafficLight::LightColors::RED) << "yellow keeps the colour";
    RunUntil([&] { return !lit(one, 1); });
    EXPECT_NEAR(Time::GameTime(), 6.0f, 2 * kFrame);
    EXPECT_EQ(one->currentLight, TrafficLight::LightColors::GREEN);
    EXPECT_FALSE(one->colliders[0]->activeSelf());
    EXPECT_FALSE(one->colliders[0]->GetComponent<BoxCollider>()->IsRegistered())
        << "the lane is open";
    EXPECT_EQ(two->currentLight, TrafficLight::LightColors::RED);
    EXPECT_TRUE(two->colliders[0]->GetComponent<BoxCollider>()->IsRegistered());
    EXPECT_TRUE(two->colliders[0]->activeSelf());

    // Restart puts both sets back to their starting colours at once, without a frame.
    LightsManager::getInstance()->Restart();
    EXPECT_EQ(one->currentLight, TrafficLight::LightColors::RED);
    EXPECT_EQ(two->currentLight, TrafficLight::LightColors::GREEN);
}

}  // namespace
