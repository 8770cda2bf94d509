#pragma once
// The HUD's controls as a player finds them: a bus on the test road chosen
// with a line, an empty HUD canvas "GameHUD" to build the controls on, and
// the UI event system driven by the tests' own pointer (mouse or finger).
#include <memory>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventSystem.h"
#include "vehicle/BusTestSupport.h"
#include "vehicle/MobileCarController.h"

class HudControlsTest : public BusGameTest {
public:
    void SetUp() override {
        BusGameTest::SetUp();
        ui = engine->AddSystem(std::make_unique<UIEventSystem>());
        ui->readsInput = false;
        Input::SetScreen(Canvas::kReferenceResolution, 96.0f);
        bus = SpawnBus("bus3");
        ASSERT_NE(bus, nullptr);
        SelectBusAndLine(bus, MakeLine());
        input = bus->vehicleCtrl.Get();
        hud = GameObject::Create("GameHUD");
        hud->AddComponent<Canvas>();
    }

    UIEventSystem* ui = nullptr;
    Vehicle* bus = nullptr;
    MobileCarController* input = nullptr;
    GameObject* hud = nullptr;
};
