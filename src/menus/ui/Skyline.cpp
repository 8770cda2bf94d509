/*
 * Follows the main camera's position, not its rotation; without a camera the object stays put.
 */
#include "menus/ui/Skyline.h"

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"

void Skyline::LateUpdate() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    transform().SetPosition(camera->transform().Position() + glm::vec3(0.0f, yOffset, 0.0f));
}
