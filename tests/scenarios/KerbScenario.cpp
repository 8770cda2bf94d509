// The kerbs of the fixture city "handstop" as the bus meets them, driven
// with the desktop keys: along its lane the bus never touches them; steered
// onto the pavement at speed it is held to a crawl there, whatever the
// throttle; a city with lanes tighter than drawn gets no kerbs.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/vehicle/CarDynamics.h"
#include "roads/KerbColliders.h"
#include "scenarios/DriveSceneTest.h"
#include "services/autopilot/DriveScene.h"
#include "vehicle/KerbDrag.h"

namespace {

class KerbScenario : public DriveSceneTest {
protected:
    std::unique_ptr<DriveScene> Build(const char* city, std::string& error) {
        return DriveScene::Build(Fixture(city, "", "1"), error);
    }

    static int Kerbs() {
        const GameObject* kerbs = GameObject::Find("Kerbs");
        return kerbs ? kerbs->ChildCount() : -1;
    }
};

TEST_F(KerbScenario, TheBusKeepsOffThePavementOrCrawlsOnIt) {
    Engine engine(EngineOptions{2});
    std::string error;
    std::unique_ptr<DriveScene> scene = Build("handstop.json", error);
    ASSERT_TRUE(scene) << error;
    EXPECT_GT(Kerbs(), 0);
    Vehicle& bus = *scene->bus;
    // The lines panel is open on the fixture's line: Enter starts it.
    engine.RunFrames(10, 0.02f);
    Input::SetKey(KeyCode::Return, true);
    engine.Frame(0.02f);
    Input::SetKey(KeyCode::Return, false);
    engine.RunFrames(5, 0.02f);
    ASSERT_TRUE(bus.hasLineSelected);
    const KerbDrag* drag = bus.GetComponent<KerbDrag>();
    ASSERT_NE(drag, nullptr);
    const CarDynamics* dynamics = bus.GetComponent<CarDynamics>();

    // Along the lane from the depot: up to speed, the wheels on the road.
    Input::SetKey(KeyCode::W, true);
    int onKerb = 0;
    for (int frame = 0; frame < 300; ++frame) {
        engine.Frame(0.02f);
        onKerb += drag->WheelsOnKerb();
    }
    EXPECT_EQ(onKerb, 0);
    EXPECT_GT(dynamics->ForwardSpeed(), 8.0f);

    // Hard right, the throttle held: onto the pavement, and held there.
    Input::SetKey(KeyCode::D, true);
    float fastestOnKerb = 0.0f;
    int framesOnKerb = 0;
    for (int frame = 0; frame < 400; ++frame) {
        engine.Frame(0.02f);
        if (drag->WheelsOnKerb() < 2) continue;
        // A second on the pavement, the bus has slowed to the kerb's crawl.
        if (++framesOnKerb > 50)
            fastestOnKerb = std::max(fastestOnKerb, std::fabs(dynamics->ForwardSpeed()));
    }
    Input::SetKey(KeyCode::D, false);
    Input::SetKey(KeyCode::W, false);
    EXPECT_GT(framesOnKerb, 50) << "the bus was steered onto the pavement";
    EXPECT_LT(fastestOnKerb, KerbDrag::kCrawlMps + 1.0f);
}

TEST_F(KerbScenario, ACityWithLanesTighterThanDrawnHasNoKerbs) {
    Engine engine(EngineOptions{2});
    std::string error;
    std::unique_ptr<DriveScene> scene = Build("lines.json", error);
    ASSERT_TRUE(scene) << error;
    EXPECT_EQ(Kerbs(), 0);
}

}  // namespace
