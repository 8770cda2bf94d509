/*
 * Finds the vehicle's drivetrain and body through its CarDynamics, or by searching the parents
 * when there is none; callers must expect null.
 */
#include "platform/vehicle/CarController.h"

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/vehicle/Drivetrain.h"

Drivetrain* CarController::GetDrivetrain() const {
    const CarDynamics* dynamics = Dynamics();
    return dynamics ? dynamics->GetDrivetrain() : GetComponentInParent<Drivetrain>();
}

Rigidbody* CarController::Body() const {
    const CarDynamics* dynamics = Dynamics();
    return dynamics ? dynamics->Body() : GetComponentInParent<Rigidbody>();
}
