/*
 * Forwards each query to the platform's input or device service at the moment of the call and
 * keeps no copy.
 */
#include "persistence/OrvDevice.h"

#include "platform/input/Input.h"
#include "platform/services/MachineServices.h"

float OrvDevice::ppi() {
    return Input::Dpi();
}

glm::vec2 OrvDevice::res() {
    return Input::ScreenSize();
}

std::string OrvDevice::deviceModel() {
    return MachineServices::Device().Model();
}

std::string OrvDevice::graphicsApi() {
    return MachineServices::Device().GraphicsApi();
}
