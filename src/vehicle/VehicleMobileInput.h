#pragma once
#include <string>

#include "platform/runtime/ObjectPtr.h"
#include "platform/vehicle/CarController.h"

/// The mobile layout's input for a vehicle driven through target values
/// (steer, signed throttle, brake), an alternative to `MobileCarController`
/// for HUD layouts bound to its setters. Every physics step, when `target`
/// is set, it answers the input query: steering from the steering value, or
/// from the tilt × 4 × the sensitivity setting (dead zone as the bus's);
/// throttle forward, or backwards in the reverse gear; the brake; never the
/// handbrake.
class VehicleMobileInput : public CarController {
public:
    /// The vehicle driven; its own object's when enabled without one.
    ObjectPtr<CarDynamics> target;
    float iOsMinimumSteerValue = 0.06f;
    float othersMinimumSteerValue = 0.06f;
    std::string steerAxis = "Horizontal";
    std::string throttleAndBrakeAxis = "Vertical";
    std::string handbrakeAxis = "Jump";
    float _throttleInput = 0.0f;
    float _brakeInput = 0.0f;
    float _steerLeftInput = 0.0f;
    float _steerRightInput = 0.0f;
    float _steerValue = 0.0f;
    float _handbrakeInput = 0.0f;
    /// true = forward.
    bool _direction = true;

    CarDynamics::ControllerMode Mode() const override {
        return CarDynamics::ControllerMode::Mobile;
    }
    void OnEnable() override;
    void GetInput(Input& input) override;

    void setThrottle() { _throttleInput = 1.0f; }
    void unsetThrottle() { _throttleInput = 0.0f; }
    void setBrake() { _brakeInput = 1.0f; }
    void unsetBrake() { _brakeInput = 0.0f; }
    void setHandBrake() { _handbrakeInput = 1.0f; }
    void unsetHandBrake() { _handbrakeInput = 0.0f; }
    void setSteerLeft() { _steerValue = -1.0f; }
    void setSteerRight() { _steerValue = 1.0f; }
    void unsetSteerLeft() { _steerValue = 0.0f; }
    void unsetSteerRight() { _steerValue = 0.0f; }
    void setSteerLeft(float value) { _steerLeftInput = value; }
    void setSteerValue(float value) { _steerValue = value; }
    float getSteerValue() const { return _steerValue; }
    void setDirection(bool forward) { _direction = forward; }
    bool getDirection() const { return _direction; }
};
