#pragma once
// Shared by the scenarios that drive a fixture city's DriveScene: a fresh
// data folder and game state, the console quiet, and the scene's options
// for a fixture city, baked into this test's own folder (the scenario tests
// run side by side and bake the same fixtures).
#include <string>

#include "platform/runtime/Debug.h"
#include "services/autopilot/DriveScene.h"
#include "vehicle/BusTestSupport.h"

class DriveSceneTest : public TempDataDirTest {
protected:
    void SetUp() override {
        TempDataDirTest::SetUp();
        ResetBusGameState();
        Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        ResetBusGameState();
        Debug::SetConsoleEnabled(true);
        TempDataDirTest::TearDown();
    }

    /// The options for `line` of the fixture city file `city` ("lines.json")
    /// with `bus` (a catalogue number).
    DriveScene::Options Fixture(const std::string& city, const std::string& line,
                                const std::string& bus) const {
        DriveScene::Options options;
        options.city = std::string(CITYBUS_TEST_FIXTURES_DIR) + "/cities/" + city;
        options.line = line;
        options.bus = bus;
        options.scratchFolder = root_.string();
        return options;
    }
};
