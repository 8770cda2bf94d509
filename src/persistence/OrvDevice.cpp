/*
 * Answers screen questions from Input and device questions from GameLinks, holding no state, so
 * each call asks afresh.
 */
#include "persistence/OrvDevice.h"

#include "persistence/GameLinks.h"
#include "platform/input/Input.h"

float OrvDevice::ppi() {
    return Input::Dpi();
}

glm::vec2 OrvDevice::res() {
    return Input::ScreenSize();
}

std::string OrvDevice::deviceModel() {
    return GameLinks::DeviceModel();
}

std::string OrvDevice::graphicsApi() {
    return GameLinks::GraphicsApi();
}
