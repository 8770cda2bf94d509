/*
 * Shows or hides the big map's page and changes the map camera's zoom with it; the page's own
 * active state is the only record of being open.
 */
#include "busline/MapScreen.h"

#include "busline/MapCameraControl.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/DesktopBindings.h"

bool MapScreen::IsOpen() const {
    const GameObject* shown = page.Get();
    return shown && shown->activeSelf();
}

void MapScreen::Open(bool open) {
    if (GameObject* shown = page.Get()) shown->SetActive(open);
    // Closing puts the zoom back to 1.
    if (MapCameraControl* camera = map.Get()) camera->zoom = open ? kZoom : 1.0f;
}

void MapScreen::OnEnable() {
    close_.Bind(closeButton.Get(), this, &MapScreen::Close);
}

void MapScreen::OnDisable() {
    close_.Unbind();
}

void MapScreen::Update() {
    if (DesktopBindings::ActionDown(DesktopBindings::Action::Map)) Toggle();
}
