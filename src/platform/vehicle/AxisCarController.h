#pragma once
#include <cstdint>
#include <string>

#include "platform/vehicle/CarController.h"

/// A car controller reading the named input axes and buttons (keyboard,
/// game pad). Serves the Axis mode of CarDynamics. Throttle, brake, steer,
/// handbrake and clutch are the raw axis values; the start button held
/// starts the engine; a press of the shift buttons asks for one gear up or
/// down.
class AxisCarController : public CarController {
public:
    std::string throttleAxis = "Throttle";
    std::string brakeAxis = "Brake";
    std::string steerAxis = "Horizontal";
    std::string handbrakeAxis = "Handbrake";
    std::string clutchAxis = "Clutch";
    std::string shiftUpButton = "ShiftUp";
    std::string shiftDownButton = "ShiftDown";
    std::string startEngineButton = "StartEngine";

    CarDynamics::ControllerMode Mode() const override { return CarDynamics::ControllerMode::Axis; }
    void GetInput(Input& input) override;

private:
    // A press is one shift, however many physics steps its frame runs.
    std::uint64_t lastShiftFrame_ = ~0ull;
};
