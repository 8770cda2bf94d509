/*
 * Turns the stored steering, throttle and brake values into controller input on each query. The
 * direction gives the throttle its sign, which then becomes a gear request and an unsigned
 * throttle.
 */
#include "vehicle/VehicleMobileInput.h"

#include <cmath>

#include <glm/glm.hpp>

#include "persistence/GameSettings.h"
#include "platform/input/Input.h"
#include "platform/vehicle/Drivetrain.h"
#include "vehicle/detail/SteeringInput.h"

namespace {

/// Tilt: device acceleration × this × the sensitivity setting.
constexpr float kTiltGain = 4.0f;

}  // namespace

void VehicleMobileInput::OnEnable() {
    if (!target) target = GetComponent<CarDynamics>();
}

void VehicleMobileInput::GetInput(Input& input) {
    if (!target) return;
    const GameSettings& settings = GameSettings::GetInstance();
    float steer = _steerValue;
    const glm::vec3 tilt = ::Input::Acceleration();
    // Without an accelerometer (no acceleration at all) the steering value steers.
    if (settings.GetSteeringValue() == 0 && tilt != glm::vec3(0.0f)) {
        // At sensitivity 1, a tilt of 0.1 gives 0.4, and the 0.06 dead zone leaves 0.34.
        const float gain = kTiltGain * settings.GetSensitvityValue();
        steer = citybus::vehicle::TiltSteer(tilt.x, gain, othersMinimumSteerValue);
    }
    input.steer = steer;
    const float throttle = _direction ? _throttleInput : -_throttleInput;
    input.throttle = std::fabs(throttle);
    // Zero throttle keeps the caller's targetGear, and forward throttle changes it only from
    // neutral or below, so higher gears survive.
    if (throttle < 0.0f) {
        input.targetGear = Drivetrain::kReverse;
    } else if (throttle > 0.0f && input.targetGear <= Drivetrain::kNeutral) {
        input.targetGear = Drivetrain::kFirst;
    }
    input.brake = _brakeInput;
    input.handbrake = 0.0f;
}
